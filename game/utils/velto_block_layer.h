#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
}
class SpriteButton;

// A layer that dims the screen with a picture and eats touches through a
// full-size empty menu, and can run a fade curtain around a callback. Each
// popup stack owns one as its blocker; screens use others as curtains and
// plain touch blockers.
//
// Block types pick the picture strength: 1 "block_bg_50.png", 2
// "block_bg_70.png", 3 "block_bg_100.png". A shown type-3 layer's picture
// is itself a button that claims and swallows the touches that fall on it.
class VeltoBlockLayer : public engine::Layer {
public:
    static constexpr int kTypeDim = 1;
    static constexpr int kTypeDark = 2;
    static constexpr int kTypeCurtain = 3;
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kMenuZOrder = 1;
    // The curtain fades away over this many seconds after its callback.
    static constexpr float kFadeOutSeconds = 1.3f;

    VeltoBlockLayer();
    ~VeltoBlockLayer() override;

    using engine::Layer::init;
    // A window-sized layer; a failure is reported. True.
    bool init(int block_type);
    // The engine's own layer set-up is not run. True.
    bool initWithSize(const engine::Size& size, int block_type);

    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual engine::Menu* menu() const { return menu_; }
    // Retains the new one and releases the old one.
    virtual void set_menu(engine::Menu* menu);
    SpriteButton* bg() const { return bg_; }
    void set_bg(SpriteButton* bg);

    void LoadView(const engine::Size& size, int block_type);
    void LoadBg(int block_type);
    void LoadBlockMenu(const engine::Size& size);

    // The picture shows (and, type 3, takes touches) and the menu eats
    // touches again.
    void Show();
    // The picture goes and touches pass; the layer itself stays visible.
    void Hide();
    void SetOpacity(std::uint8_t opacity);
    // The curtain: the picture fades in over the duration (opaque at once
    // for 0), target->callback(object) runs, the picture fades out over
    // 1.3 s and the layer hides.
    void Run(engine::Ref* target, engine::ObjectHandler callback, engine::Ref* object, float duration);

    // The background button's callback: nothing to do.
    void OnTouch(engine::Ref* sender);

private:
    int type_ = kTypeDim;
    engine::Menu* menu_ = nullptr;
    SpriteButton* bg_ = nullptr;
};
