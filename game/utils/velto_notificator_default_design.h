#pragma once

#include "utils/i_velto_notificator_design.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// The game's banner: the "notification_bg.png" picture with a title, a
// message and a 90 x 90 icon.
class VeltoNotificatorDefaultDesign : public IVeltoNotificatorDesign {
public:
    static constexpr const char* kBackgroundImage = "notification_bg.png";
    static constexpr float kIconSide = 90;

    VeltoNotificatorDefaultDesign();
    ~VeltoNotificatorDefaultDesign() override;

    void SetData(const char* title, const char* message, engine::Texture2D* texture) override;
    // False when the layer's set-up fails.
    virtual bool Init();

    // Claimed only inside the banner; a tap that ends inside tells the
    // delegate.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::Sprite* background() const { return background_; }
    engine::LabelTTF* title_label() const { return title_label_; }
    engine::LabelTTF* message_label() const { return message_label_; }
    engine::Sprite* icon() const { return icon_; }

private:
    // Children of the design.
    engine::Sprite* background_ = nullptr;
    engine::LabelTTF* title_label_ = nullptr;
    engine::LabelTTF* message_label_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
