#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Texture2D;
}
class VeltoNotificatorDelegate;

// The look of the achievement banner, replaceable as a whole. The banner
// registers the design's touch handling itself while the banner is fully
// shown; a design tells its delegate when it is tapped.
class IVeltoNotificatorDesign : public engine::Layer {
public:
    VeltoNotificatorDelegate* delegate() const { return delegate_; }
    // Not retained.
    void set_delegate(VeltoNotificatorDelegate* delegate) { delegate_ = delegate; }

    // The texts and, when given, the icon's picture.
    virtual void SetData(const char* title, const char* message, engine::Texture2D* texture) = 0;

private:
    VeltoNotificatorDelegate* delegate_ = nullptr;
};
