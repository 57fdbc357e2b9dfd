/*
 * Gives the intro shots their shared set-up, frame timing and captions. InitWithPopup has to come
 * before MakeIntroLabel, which reaches the lower bar through the popup kept there. The labels are
 * children of that bar, not of the shot, so hiding the shot leaves them alone and RemoveFromIntro
 * has to take them down by itself.
 */
#include "views/popup/intro/entity/base_intro_scene.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "utils/assert_util.h"
#include "utils/sprite_button.h"
#include "views/popup/intro/layer/intro_popup.h"

namespace {

const char* const kSourcePath = "views/popup/intro/entity/base_intro_scene";
constexpr std::uint8_t kOpaque = 255;

}  // namespace

BaseIntroScene::BaseIntroScene() = default;

BaseIntroScene::~BaseIntroScene() {
    set_parent(nullptr);
}

bool BaseIntroScene::InitWithPopup(IntroPopup* popup) {
    set_parent(popup);
    setVisible(false);
    return true;
}

void BaseIntroScene::onEnter() {
    engine::Node::onEnter();
    if (arranged_) return;
    // Set before the call, so a second entry finds it true even if it comes while ArrangeView is
    // running.
    arranged_ = true;
    ArrangeView();
}

float BaseIntroScene::Seconds(float frames) {
    return static_cast<float>(frames * engine::Director::shared().getAnimationInterval());
}

engine::LabelTTF* BaseIntroScene::MakeIntroLabel(const char* text) {
    const float scale = engine::Director::shared().getContentScaleFactor();
    // Null text gives an empty caption. The size is divided by the content scale: at scale 2 the
    // font size 30 becomes 15.
    engine::LabelTTF* label =
        engine::LabelTTF::create(text ? text : "", kCaptionFont, kCaptionFontSize / scale, engine::Size(),
                                 engine::TextHAlignment::Center);
    label->setOpacity(0);
    // Anchored at the middle of its top edge, so a caption of more lines grows downwards from the
    // same height.
    label->setAnchorPoint(engine::Point(0.5f, 1));
    SpriteButton* bar = parent() ? parent()->below_block() : nullptr;
    if (!bar) {
        PM_FAILED_CHECK(kSourcePath);
        // The caller still gets a label, but one without a parent and not listed in captions_.
        return label;
    }
    const float w = engine::Director::shared().getWinSize().width;
    label->setPosition(engine::Point(w / 2, bar->getContentSize().height - kCaptionDrop));
    bar->addChild(label);
    captions_.emplace_back(label);
    return label;
}

engine::FiniteTimeAction* BaseIntroScene::MakeLabelAction(float wait, float hold) {
    return MakeLabelAction(wait, kCaptionFadeFrames, hold, kCaptionFadeFrames);
}

// The four spans follow one another: wait 156 and hold 60 with two fades of 60 last 336 frames.
engine::FiniteTimeAction* BaseIntroScene::MakeLabelAction(float wait, float fade_in, float hold,
                                                          float fade_out) {
    return engine::Sequence::create(
        engine::DelayTime::create(Seconds(wait)), engine::FadeTo::create(Seconds(fade_in), kOpaque),
        engine::DelayTime::create(Seconds(hold)), engine::FadeTo::create(Seconds(fade_out), 0));
}

void BaseIntroScene::RemoveFromIntro() {
    for (auto& caption : captions_)
        if (caption->getParent()) caption->removeFromParentAndCleanup(true);
    captions_.clear();
    // Last, because the popup may hold the final reference to the shot.
    if (getParent()) removeFromParentAndCleanup(true);
}
