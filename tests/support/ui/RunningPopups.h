#pragma once

// The popup stack of the running game scene, as screen tests look at it.

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/base_popup.h"
#include "views/base/popup/popup_controller.h"

namespace testing_support {

// The popups of the running game scene, bottom first; null when the
// running scene is not a game scene.
inline engine::Array* RunningPopups() {
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::shared().getRunningScene());
    return scene && scene->popup_controller() ? scene->popup_controller()->popups() : nullptr;
}

// The top popup of the running game scene as T; null when there is none
// or it is another kind.
template <class T = BasePopup>
T* TopRunningPopup() {
    engine::Array* popups = RunningPopups();
    return popups && popups->count() ? engine::as<T>(popups->objectAtIndex(popups->count() - 1)) : nullptr;
}

}  // namespace testing_support
