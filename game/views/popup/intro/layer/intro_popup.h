#pragma once

#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"

class BaseIntroScene;
class PopupDelegate;
class SpriteButton;
class TitleSubScene;

// The intro: nine short shots in a row between two dark letterbox bars,
// with captions in the lower bar and its own music. The main menu builds it
// and opens it when it first enters the stage; a tap anywhere, the back key
// or the end of the ninth shot ends it, and the main menu is told so that
// it never opens it again.
class IntroPopup : public BasePopup {
public:
    static constexpr int kShotCount = 9;
    static constexpr const char* kAtlases[] = {"intro_popup_01.plist", "intro_popup_02.plist"};
    static constexpr const char* kPictureFrame = "intro_bg.png";
    static constexpr const char* kBarFile = "block_bg_100.png";
    // The shots draw over the picture and under the bars.
    static constexpr int kPictureZOrder = 0;
    static constexpr int kShotZOrder = 1;
    static constexpr int kBarZOrder = 2;

    IntroPopup();
    ~IntroPopup() override;

    // The popup's set-up (a failure is reported and set-up goes on), the
    // main menu kept, the atlases, the picture, bars and shots; closable by
    // the back key. True.
    bool InitWithDelegate(PopupDelegate* delegate, TitleSubScene* sub_scene);
    void LoadFrames();
    void UnloadFrames();
    void LoadView();
    void LoadBg();
    void LoadUpperBlock();
    void LoadBelowBlock();
    void LoadScene(int shot);
    void ArrangeView();

    // The first entry runs shot 1 and starts the music. A later one (the
    // intro was covered by another popup and is shown again) starts
    // nothing new; a shot whose actions the cover stopped plays again from
    // its beginning.
    void onEnter() override;
    // A shot's ending action has run: the next shot runs, or, after the
    // last, the intro ends.
    void OnSceneEnd(int shot);
    // Ends the intro: the main menu forgets it, the music fades out, the
    // popup closes. The callback of the picture and both bars.
    void OnTouch(engine::Ref* sender);
    // The back key ends the intro as a tap does.
    void OnAndroidBackButton(engine::Ref* sender) override;

    // The shot now running (1 to 9), 0 before the first.
    int current_shot() const { return current_; }

    // Not retained.
    TitleSubScene* sub_scene() const { return sub_scene_; }
    void set_sub_scene(TitleSubScene* sub_scene) { sub_scene_ = sub_scene; }
    SpriteButton* bg() const { return bg_.get(); }
    void set_bg(SpriteButton* bg);
    // Shot 1 to 9; null outside that range or once the shot has ended.
    BaseIntroScene* scene(int shot) const;
    // Retains the new shot and releases the old one.
    void set_scene(int shot, BaseIntroScene* scene);
    SpriteButton* upper_block() const { return upper_block_.get(); }
    void set_upper_block(SpriteButton* block);
    SpriteButton* below_block() const { return below_block_.get(); }
    void set_below_block(SpriteButton* block);

private:
    SpriteButton* MakeBar(float anchor_y);
    void RunShot(int shot);

    TitleSubScene* sub_scene_ = nullptr;
    engine::RefPtr<SpriteButton> bg_;
    engine::RefPtr<BaseIntroScene> scenes_[kShotCount];
    engine::RefPtr<SpriteButton> upper_block_;
    engine::RefPtr<SpriteButton> below_block_;
    bool started_ = false;
    int current_ = 0;
    bool frames_loaded_ = false;
};
