#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

// The short cover laid over every new puzzle frame: a full-screen picture
// with a tip and an animated "loading" caption that fade away, swallowing
// every touch while it is on stage; it starts the puzzle music when it
// removes itself, 3.5 s after it entered. Despite its name it is a node and
// nothing loads behind it. The scene switcher builds it once and lays it on
// every puzzle frame; its tip is drawn once per process.
class LoadingScene : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr const char* LOADING_BG = "img_loading_bg";
    static constexpr const char* LOADING_TEXT_INPUT = "img_loading_text_input";
    static constexpr const char* LOADING_TEXT = "img_loading_text";
    static constexpr const char* IMG_EXTENSION = ".png";
    static constexpr const char* FORMAT_LOADING_TEXT = "%s%d.png";
    static constexpr const char* LOADING_SCENE_PLIST = "loading_scene.plist";
    static constexpr const char* MSG_LOADING = "loading";
    static constexpr int kTouchPriority = -254;
    static constexpr int kTipCount = 9;
    static constexpr int kCaptionFrames = 5;
    static constexpr float kCaptionFrameDelay = 12;  // display frames
    static constexpr float kTipFontSize = 30;

    LoadingScene();
    ~LoadingScene() override;

    // Loads the atlas, builds the views and the actions.
    bool Init();

    // Claims every touch.
    bool onTouchBegan(engine::Touch* touch) override;
    // Each setter retains the new action and releases the old one.
    virtual engine::Action* back_animation() const { return back_animation_.get(); }
    virtual void set_back_animation(engine::Action* action) { back_animation_ = action; }
    virtual engine::Action* text_animation() const { return text_animation_.get(); }
    virtual void set_text_animation(engine::Action* action) { text_animation_ = action; }
    virtual engine::Action* loading_animation() const { return loading_animation_.get(); }
    virtual void set_loading_animation(engine::Action* action) { loading_animation_ = action; }
    virtual engine::Action* label_animation() const { return label_animation_.get(); }
    virtual void set_label_animation(engine::Action* action) { label_animation_ = action; }

    void RunAnimation();
    void ArrangeViews();
    void InitViews();
    void LoadAnimations();
    void LoadFadeAndRemoveAnimation();
    void LoadLoadingAnimation();
    void RemoveLoading();
    bool LoadFrames();
    void UnloadFrames();

    engine::Sprite* background() const { return background_.get(); }
    engine::Sprite* tip_frame() const { return tip_frame_.get(); }
    engine::Sprite* loading_caption() const { return loading_caption_.get(); }
    engine::LabelTTF* tip_label() const { return tip_label_.get(); }
    int tip_number() const { return tip_number_; }

    void onEnter() override;
    void onExit() override;

private:
    engine::RefPtr<engine::Action> back_animation_;
    engine::RefPtr<engine::Action> text_animation_;
    engine::RefPtr<engine::Action> loading_animation_;
    engine::RefPtr<engine::Action> label_animation_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> tip_frame_;
    engine::RefPtr<engine::Sprite> loading_caption_;
    engine::RefPtr<engine::LabelTTF> tip_label_;
    int tip_number_ = 0;
    bool frames_loaded_ = false;
};
