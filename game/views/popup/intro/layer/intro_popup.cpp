#include "views/popup/intro/layer/intro_popup.h"

#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/title/title_sub_scene.h"

namespace {

const char* const kSourcePath = "views/popup/intro/layer/intro_popup";

}  // namespace

IntroPopup::IntroPopup() = default;
IntroPopup::~IntroPopup() = default;

bool IntroPopup::InitWithDelegate(PopupDelegate* delegate, TitleSubScene* sub_scene) {
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    set_sub_scene(sub_scene);
    // The shots and their atlases are still to come.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    set_controlled_by_back(true);
    return true;
}

void IntroPopup::onEnter() {
    BasePopup::onEnter();
    PMAudioEngine::SharedObject()->PlayIntroBgm();
}

bool IntroPopup::onTouchBegan(engine::Touch*) {
    if (sub_scene_) sub_scene_->set_intro_popup(nullptr);
    PMAudioEngine::SharedObject()->StopBackgroundMusic(nullptr);
    ClosePopup();
    return true;
}
