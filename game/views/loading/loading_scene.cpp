/*
 * Builds a cover whose views and fades are made once and replayed on every entry. Init loads the
 * atlas into the shared frame cache before anything else, then makes the views and one stored
 * action for each fading node. Entering resets positions and opacities, starts taking touches and
 * runs the four actions side by side. The background's sequence is the longest and ends by calling
 * RemoveLoading, which takes the node off its parent; the actions stay in the members, so the same
 * object can enter again.
 */
#include "views/loading/loading_scene.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "manager/locale_manager/locale_manager.h"
#include "utils/animation_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/random_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

constexpr float kBackWait = 2;
constexpr float kBackFade = 1.5f;
constexpr float kFadeIn = 1;
constexpr float kShown = 1;
constexpr float kLabelFadeOut = 1.1f;
constexpr float kTextFadeOut = 1.2f;
constexpr float kCaptionFadeOut = 1;
constexpr float kTipFrameAt = 0.96f;        // of the window's top, from its bottom
constexpr float kCaptionRightShare = 1.7f;  // the caption's width over this from the right
constexpr float kCaptionAt = 0.04f;         // of the window's height, from its bottom

std::string FrameName(const char* name) {
    return std::string(name) + LoadingScene::IMG_EXTENSION;
}

}  // namespace

LoadingScene::LoadingScene() = default;

LoadingScene::~LoadingScene() {
    // Done here and not in onExit, so a cover that is entered again still has its frames in the
    // shared cache.
    UnloadFrames();
}

bool LoadingScene::Init() {
    // LoadAnimations reads this result, so the atlas comes first. A failed load does not fail
    // Init, which returns true either way.
    frames_loaded_ = LoadFrames();
    InitViews();
    LoadAnimations();
    return true;
}

bool LoadingScene::LoadFrames() {
    return engine::SpriteFrameCache::shared().addSpriteFramesWithFile(LOADING_SCENE_PLIST);
}

void LoadingScene::UnloadFrames() {
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(LOADING_SCENE_PLIST);
}

void LoadingScene::InitViews() {
    background_ = puzzle_ui::MakeFrameSprite(FrameName(LOADING_BG).c_str());
    background_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(background_.get());
    tip_frame_ = puzzle_ui::MakeFrameSprite(FrameName(LOADING_TEXT_INPUT).c_str());
    background_->addChild(tip_frame_.get());
    loading_caption_ = puzzle_ui::MakeFrameSprite((std::string(LOADING_TEXT) + "1" + IMG_EXTENSION).c_str());
    background_->addChild(loading_caption_.get());

    // A draw of 0 gives the key "loading_1" and a draw of 8 gives "loading_9".
    tip_number_ = RandomUtil::Random_0_Max(kTipCount - 1) + 1;
    const std::string key = std::string(MSG_LOADING) + "_" + std::to_string(tip_number_);
    tip_label_ = engine::LabelTTF::create(
        DataController::SharedController()->locale_manager()->LocaledStr(nullptr, key.c_str()), "Helvetica",
        kTipFontSize);
    tip_frame_->addChild(tip_label_.get());
}

void LoadingScene::LoadAnimations() {
    LoadFadeAndRemoveAnimation();
    LoadLoadingAnimation();
}

void LoadingScene::LoadFadeAndRemoveAnimation() {
    // The removal hangs on this sequence alone: if the background's actions are stopped early, the
    // cover stays and goes on claiming touches.
    set_back_animation(engine::Sequence::create(
        engine::DelayTime::create(kBackWait), engine::FadeTo::create(kBackFade, 0),
        engine::CallFunc::create(this, engine::voidHandler(&LoadingScene::RemoveLoading))));
    // The label and its frame get separate actions, because an action drives one node at a time.
    set_label_animation(engine::Sequence::create(engine::FadeTo::create(kFadeIn, 255),
                                                 engine::DelayTime::create(kShown),
                                                 engine::FadeTo::create(kLabelFadeOut, 0)));
    set_text_animation(engine::Sequence::create(engine::FadeTo::create(kFadeIn, 255),
                                                engine::DelayTime::create(kShown),
                                                engine::FadeTo::create(kTextFadeOut, 0)));
}

void LoadingScene::LoadLoadingAnimation() {
    engine::FiniteTimeAction* fade = engine::Sequence::create(engine::FadeTo::create(kFadeIn, 255),
                                                              engine::FadeTo::create(kCaptionFadeOut, 0));
    // Without the atlas (reported when it failed to load) the caption only
    // fades.
    engine::Animation* animation = frames_loaded_ ? AnimationUtil::SharedUtil()->MakeAnimation(
                                                        LOADING_TEXT, FORMAT_LOADING_TEXT, kCaptionFrames,
                                                        kCaptionFrameDelay, false, false)
                                                  : nullptr;
    if (animation) {
        set_loading_animation(engine::Spawn::create(engine::Animate::create(animation), fade));
        // Gives back the reference that came with the new animation; the Animate action holds its
        // own.
        animation->release();
    } else {
        set_loading_animation(fade);
    }
}

void LoadingScene::onEnter() {
    engine::Node::onEnter();
    // Must precede RunAnimation: FadeTo starts from the opacity the node has at that moment, and
    // an earlier run left the background at 0.
    ArrangeViews();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    RunAnimation();
}

void LoadingScene::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

void LoadingScene::ArrangeViews() {
    // Children of the background are placed from its lower left corner, not the window's. With a
    // picture 1136 high in a window 960 high, bottom is 88, and the top edge of the tip frame lies
    // at (960 + 88) * 0.96 = 1006.08.
    const engine::Size win = puzzle_ui::WinSize();
    // The window's bottom edge in the background's space.
    const float bottom = (background_->getContentSize().height - win.height) / 2;
    background_->setPosition(engine::Point(win.width / 2, win.height / 2));
    background_->setOpacity(255);
    tip_frame_->setAnchorPoint(engine::Point(0.5f, 1.0f));
    tip_frame_->setPosition(engine::Point(win.width / 2, (win.height + bottom) * kTipFrameAt));
    tip_frame_->setOpacity(0);
    const engine::Size tip = tip_frame_->getContentSize();
    tip_label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    tip_label_->setPosition(engine::Point(tip.width / 2, tip.height / 2));
    tip_label_->setOpacity(0);
    // The position is that of the caption's centre: one 170 wide has it 100 from the right, which
    // leaves 15 free beside it.
    loading_caption_->setPosition(
        engine::Point(win.width - loading_caption_->getContentSize().width / kCaptionRightShare,
                      bottom + win.height * kCaptionAt));
    loading_caption_->setOpacity(0);
}

void LoadingScene::RunAnimation() {
    const std::pair<engine::Node*, engine::Action*> runs[] = {
        {background_.get(), back_animation_.get()},
        {tip_label_.get(), label_animation_.get()},
        {tip_frame_.get(), text_animation_.get()},
        {loading_caption_.get(), loading_animation_.get()},
    };
    for (const auto& [node, action] : runs) {
        if (!node || !action) continue;
        // The stored actions are used again on each entry, so a run that is still going is ended
        // before the same action starts anew.
        node->stopAllActions();
        node->runAction(action);
    }
}

void LoadingScene::RemoveLoading() {
    // Leaving the parent can drop the last outside reference; this one keeps the object alive
    // until the function is done.
    engine::RefPtr<LoadingScene> keep(this);
    PMAudioEngine::SharedObject()->PlayPuzzleBGM();
    stopAllActions();
    removeFromParentAndCleanup(true);
}

bool LoadingScene::onTouchBegan(engine::Touch*) {
    return true;
}
