/*
 * Builds one scene and starts it on the shared director, with background music when a sound
 * backend is set. The launch fixes the design size from the frame before the layer is built,
 * because the layer places everything from the window size. A tap on the menu item comes back to
 * the layer, which counts it and rewrites the label. Pausing stops the music and then the
 * director; resuming undoes this in the opposite order.
 */
#include "app/demo/DemoApplication.h"

#include "app/common/AppFactory.h"
#include "engine/actions/Animation.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr float kDesignWidth = 640;
constexpr int kStarFrames = 4;
// Four frames of 0.15 s make one turn of the animation last 0.6 s.
constexpr float kStarFrameSeconds = 0.15f;

class DemoLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        Size win = Director::shared().getWinSize();
        // A picture that cannot be made is left out and the layer still comes up. Each axis is
        // scaled on its own to fill the window: 320 wide in a 640 window gives 2.
        if (Sprite* splash = Sprite::create("Default2x.png")) {
            splash->setPosition(win.width / 2, win.height / 2);
            splash->setScaleX(win.width / splash->getContentSize().width);
            splash->setScaleY(win.height / splash->getContentSize().height);
            addChild(splash, -1);
        }
        label_ = LabelTTF::create("안녕하세요, 벨토의 세계입니다", "Helvetica-Bold", 36,
                                  Size(win.width - 80, 0), TextHAlignment::Center);
        label_->setPosition(win.width / 2, win.height * 0.72f);
        addChild(label_);

        SpriteFrameCache::shared().addSpriteFramesWithFile("demo_atlas.plist");
        if (Sprite* star = Sprite::createWithSpriteFrameName("demo_star_01.png")) {
            Array* frames = Array::create();
            for (int i = 1; i <= kStarFrames; ++i) {
                std::string name = formatString("demo_star_%02d.png", i);
                // Frames absent from the atlas are skipped, which shortens the animation.
                if (SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(name)) frames->addObject(f);
            }
            star->setPosition(win.width / 2, win.height / 2);
            star->runAction(RepeatForever::create(
                Animate::create(Animation::createWithSpriteFrames(frames, kStarFrameSeconds))));
            // Runs alongside the frame animation. The two moves cancel out, +60 then -60 over two
            // seconds, so the star does not drift as they repeat.
            star->runAction(RepeatForever::create(Sequence::create(
                EaseInOut::create(MoveBy::create(1.0f, Point(0, 60)), 2),
                EaseInOut::create(MoveBy::create(1.0f, Point(0, -60)), 2))));
            addChild(star);
        }

        MenuItemImage* button = MenuItemImage::create("demo_button.png", "demo_button.png", this,
                                                      objectHandler(&DemoLayer::onButton));
        if (button) {
            button->setPosition(0, -win.height * 0.25f);  // the menu stands at the window centre
            addChild(Menu::create(button));
        }
        return true;
    }

    // Relies on label_, which init() sets before the button exists.
    void onButton(Ref*) {
        ++taps_;
        log("demo: menu item clicked (%d)", taps_);
        if (AudioBackend* audio = sharedAudioBackend()) audio->playEffect("button_click1.wav", false);
        label_->setString(formatString("눌렀습니다: %d번", taps_));
    }

private:
    // Not released here: the label is a child of this layer, which keeps it alive.
    LabelTTF* label_ = nullptr;
    int taps_ = 0;
};

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director& director = Director::shared();
    const Size frame = director.getFrameSize();
    // The height follows the frame's shape, so ExactFit does not distort: a 720x1280 frame gives
    // 640 x 1137.8. The frame's width must not be zero.
    director.setDesignResolutionSize(kDesignWidth, kDesignWidth * frame.height / frame.width,
                                     ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    Scene* scene = Scene::create();
    auto* layer = new DemoLayer;
    if (!layer->init()) {
        // The layer starts with one reference, held here; releasing it frees the half-built layer.
        layer->release();
        return false;
    }
    scene->addChild(layer);
    // addChild took its own reference, so this one is given up and the scene alone keeps the
    // layer.
    layer->release();
    director.runWithScene(scene);
    if (AudioBackend* audio = sharedAudioBackend()) audio->playBackgroundMusic("title.mp3", true);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    if (AudioBackend* audio = sharedAudioBackend()) audio->pauseBackgroundMusic();
    Director::shared().stopAnimation();
    Director::shared().pause();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::shared().resume();
    Director::shared().startAnimation();
    if (AudioBackend* audio = sharedAudioBackend()) audio->resumeBackgroundMusic();
}

// The game's factory defines this same function, so a program links one or the other.
std::unique_ptr<engine::ApplicationDelegate> CreateApplication() { return std::make_unique<DemoApplication>(); }
