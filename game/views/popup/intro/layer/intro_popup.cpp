/*
 * Builds the picture, both bars and all the shots up front, then plays the shots strictly one at a
 * time. InitWithDelegate loads the atlases before any view and lays things out last; the first
 * onEnter starts shot 1. From there OnSceneEnd drives the chain: it discards the finished shot and
 * calls RunShot for the next, with current_ recording where the intro stands. Taps, the back key
 * and the last shot's end meet in OnTouch, the one way out that also tells the main menu and stops
 * the music.
 */
#include "views/popup/intro/layer/intro_popup.h"

#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/sprite_button.h"
#include "views/popup/intro/entity/intro_shot.h"
#include "views/popup/intro/entity/intro_shots.h"
#include "views/title/title_sub_scene.h"

namespace {

const char* const kSourcePath = "views/popup/intro/layer/intro_popup";
constexpr int kNoSound = 0;
constexpr int kClickSound = 1;
constexpr int kNoAnimation = 0;

}  // namespace

IntroPopup::IntroPopup() = default;

// The flag keeps a popup destroyed before its set-up from removing atlas frames it never added.
IntroPopup::~IntroPopup() {
    if (frames_loaded_) UnloadFrames();
}

bool IntroPopup::InitWithDelegate(PopupDelegate* delegate, TitleSubScene* sub_scene) {
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    set_sub_scene(sub_scene);
    // The order matters: LoadBg looks its picture up by frame name, so the atlases come first, and
    // ArrangeView measures that picture, so it comes after LoadView.
    LoadFrames();
    LoadView();
    ArrangeView();
    set_controlled_by_back(true);
    return true;
}

void IntroPopup::LoadFrames() {
    for (const char* atlas : kAtlases) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    frames_loaded_ = true;
}

void IntroPopup::UnloadFrames() {
    for (const char* atlas : kAtlases) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas);
    frames_loaded_ = false;
}

void IntroPopup::LoadView() {
    LoadBg();
    LoadUpperBlock();
    LoadBelowBlock();
    for (int shot = 1; shot <= kShotCount; ++shot) LoadScene(shot);
}

void IntroPopup::LoadBg() {
    auto* bg = new SpriteButton;
    bg->initBySpriteFrameByFunctions(kPictureFrame, kPictureFrame, this, nullptr, nullptr,
                                     engine::objectHandler(&IntroPopup::OnTouch),
                                     SpriteButton::kTypeReturnsToNormal, kNoAnimation, kNoSound, true);
    set_bg(bg);
    addChild(bg, kPictureZOrder);
    // Gives up the reference from new; bg_ and the child list keep the button alive.
    bg->release();
}

// anchor_y chooses which edge of the bar its position fixes: 0 is the bottom edge, so the upper
// bar extends upward from the picture, and 1 is the top edge, so the lower bar extends downward.
SpriteButton* IntroPopup::MakeBar(float anchor_y) {
    auto* bar = new SpriteButton;
    bar->initByFileByFunctions(
        kBarFile, kBarFile, this, nullptr, nullptr, engine::objectHandler(&IntroPopup::OnTouch),
        SpriteButton::kTypeReturnsToNormal, SpriteButton::kAnimationShrink, kClickSound, true);
    bar->setAnchorPoint(engine::Point(0.5f, anchor_y));
    addChild(bar, kBarZOrder);
    // The pointer stays valid for the caller because the popup already holds the bar as a child.
    bar->autorelease();
    return bar;
}

void IntroPopup::LoadUpperBlock() {
    set_upper_block(MakeBar(0));
}

void IntroPopup::LoadBelowBlock() {
    set_below_block(MakeBar(1));
}

void IntroPopup::LoadScene(int shot) {
    // Shot numbers start at 1 and the list at 0, so shot 9 reads element 8; the check keeps the
    // index within the list.
    if (shot < 1 || shot > kShotCount) return;
    auto* scene = new IntroShot(intro::Shots()[static_cast<std::size_t>(shot - 1)]);
    scene->InitWithPopup(this);
    set_scene(shot, scene);
    addChild(scene, kShotZOrder);
    scene->release();
}

// With a window 640 high and a picture 400 high, the picture spans 120 to 520: the upper bar sits
// at (640 + 400) / 2 = 520 and the lower at (640 - 400) / 2 = 120.
void IntroPopup::ArrangeView() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const float picture_height = bg_ ? bg_->getContentSize().height : 0;
    if (bg_) bg_->setPosition(engine::Point(win.width / 2, win.height / 2));
    // The bars' inner edges on the picture's top and bottom edges.
    if (upper_block_)
        upper_block_->setPosition(engine::Point(win.width / 2, (win.height + picture_height) / 2));
    if (below_block_)
        below_block_->setPosition(engine::Point(win.width / 2, (win.height - picture_height) / 2));
}

void IntroPopup::onEnter() {
    BasePopup::onEnter();
    if (!started_) {
        started_ = true;
        RunShot(1);
        PMAudioEngine::SharedObject()->PlayIntroBgm();
        return;
    }
    // Taken off the screen under a popup opened alone, the intro had its
    // actions stopped for good: the shot it was in plays again.
    BaseIntroScene* shot = scene(current_);
    // The shot is null before the first run and after the last shot has ended, and then nothing is
    // replayed. ArrangeView goes before Run so that the shot restarts from its opening layout.
    if (shot && !shot->IsPlaying()) {
        shot->ArrangeView();
        shot->Run();
    }
}

void IntroPopup::RunShot(int shot) {
    current_ = shot;
    if (BaseIntroScene* next = scene(shot)) next->Run();
}

void IntroPopup::OnSceneEnd(int shot) {
    if (shot < 1 || shot > kShotCount) {
        OnTouch(nullptr);
        return;
    }
    // Taken out of the intro while scenes_ still holds it; clearing the slot first could free the
    // shot before this call.
    if (BaseIntroScene* ended = scene(shot)) ended->RemoveFromIntro();
    set_scene(shot, nullptr);
    if (shot < kShotCount)
        RunShot(shot + 1);
    else
        OnTouch(nullptr);
}

void IntroPopup::OnTouch(engine::Ref*) {
    // The main menu is optional here, but when present it must drop its pointer before the popup
    // closes.
    if (sub_scene_) sub_scene_->set_intro_popup(nullptr);
    PMAudioEngine::SharedObject()->StopBackgroundMusic(nullptr, false);
    ClosePopup();
}

void IntroPopup::OnAndroidBackButton(engine::Ref* sender) {
    if (!controlled_by_back()) {
        BasePopup::OnAndroidBackButton(sender);
        return;
    }
    OnTouch(sender);
}

void IntroPopup::set_bg(SpriteButton* bg) {
    bg_ = bg;
}

// Maps shots 1 to 9 to slots 0 to 8. Zero gives null, which covers current_ before the first shot.
BaseIntroScene* IntroPopup::scene(int shot) const {
    return shot >= 1 && shot <= kShotCount ? scenes_[shot - 1].get() : nullptr;
}

void IntroPopup::set_scene(int shot, BaseIntroScene* scene) {
    if (shot >= 1 && shot <= kShotCount) scenes_[shot - 1] = scene;
}

void IntroPopup::set_upper_block(SpriteButton* block) {
    upper_block_ = block;
}

void IntroPopup::set_below_block(SpriteButton* block) {
    below_block_ = block;
}
