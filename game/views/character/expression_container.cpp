/*
 * Shows a short animated mark for a feeling beside a portrait and can move the portrait with it.
 * Set-up builds the marks and actions once and files them in dictionaries under the same feel
 * number. ShowExpression looks that number up, clears the earlier mark, places the new one by the
 * portrait's base size and runs its action. Marks are reused, so what one showing changes on a
 * mark is still there when the next begins.
 */
#include "views/character/expression_container.h"

#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "utils/animation_util.h"
#include "utils/assert_util.h"
#include "views/character/character_entity.h"

namespace {

const char* const kSourcePath = "views/character/expression_container";
const char* const kFrameFormat = "%s_%02d.png";

// A count of display frames as seconds.
float F(float frames) {
    // The interval is read when the actions are built, so a later change of it leaves their
    // durations alone. At 1/60 s, 6 frames last 0.1 s.
    return static_cast<float>(engine::Director::shared().getAnimationInterval()) * frames;
}

// The surprise mark's shake of the portrait: four pixels either way.
constexpr float kShake = 4;
constexpr float kShakeFrames = 2;

// Every mark's action ends in the container's hook.
engine::FiniteTimeAction* RemoveCall(ExpressionContainer* container) {
    return engine::CallFunc::create(container, engine::voidHandler(&ExpressionContainer::Remove));
}

}  // namespace

ExpressionContainer::ExpressionContainer() = default;

ExpressionContainer::~ExpressionContainer() {
    UnloadFrames();
}

bool ExpressionContainer::init() {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kTexture);
    if (!texture || !initWithTexture(texture, 0)) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Node::init();
    }
    // Marks are made from frame names, so the atlas comes first; the dictionaries come next
    // because AddMark and AddAction drop what they are given without one.
    LoadFrames();
    LoadContainer();
    LoadEntities();
    LoadActions();
    LoadCharacterActions();
    // Only a missing dictionary fails the set-up. A single mark or action that could not be made
    // just leaves its feel without an entry.
    if (!entity_dic_ || !action_dic_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void ExpressionContainer::LoadFrames() {
    if (!frames_loaded_) frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void ExpressionContainer::UnloadFrames() {
    if (!frames_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
    frames_loaded_ = false;
}

void ExpressionContainer::LoadContainer() {
    if (!entity_dic_) set_entity_dic(engine::IntDictionary::create());
    if (!action_dic_) set_action_dic(engine::IntDictionary::create());
    if (!character_action_dic_) set_character_action_dic(engine::IntDictionary::create());
}

void ExpressionContainer::AddMark(int feel, const char* frame, const engine::Point& anchor, float scale) {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(frame);
    if (!mark || !entity_dic_) return;
    mark->setAnchorPoint(anchor);
    mark->setScale(scale);
    entity_dic_->setObject(mark, feel);
}

void ExpressionContainer::AddAction(engine::IntDictionary* dic, int feel, engine::Action* action) {
    if (dic && action) dic->setObject(action, feel);
}

void ExpressionContainer::LoadEntities() {
    LoadSurprise();
    LoadAnger();
    LoadMix();
    LoadShock();
    LoadWonder();
}

void ExpressionContainer::LoadSurprise() {
    AddMark(kFeelSurprise, "expression_surprise.png", engine::Point(1, 0), 1);
}

void ExpressionContainer::LoadAnger() {
    AddMark(kFeelAnger, "expression_anger_01.png", engine::Point(0.5f, 1), 1);
}

void ExpressionContainer::LoadMix() {
    AddMark(kFeelMix, "expression_mix_01.png", engine::Point(0, 1), 1);
}

void ExpressionContainer::LoadShock() {
    // Scale 0 keeps the mark unseen until its action sets a first size; the wonder mark starts the
    // same way.
    AddMark(kFeelShock, "expression_shock.png", engine::Point(1, 0), 0);
}

void ExpressionContainer::LoadWonder() {
    AddMark(kFeelWonder, "expression_wonder.png", engine::Point(0.5f, 0), 0);
}

void ExpressionContainer::LoadActions() {
    LoadSurpriseAction();
    LoadAngerAction();
    LoadMixAction();
    LoadShockAction();
    LoadWonderAction();
}

// The mark is made at scale 1, so what shows is the fade over the first 6 frames; with the hold of
// 28 and the last 6 it takes 40 display frames.
void ExpressionContainer::LoadSurpriseAction() {
    AddAction(
        action_dic_.get(), kFeelSurprise,
        engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(F(6), 1.0f), engine::FadeIn::create(F(6))),
            engine::DelayTime::create(F(28)),
            engine::Spawn::create(engine::ScaleTo::create(F(6), 1.0f), engine::FadeTo::create(F(6), 255)),
            RemoveCall(this)));
}

void ExpressionContainer::LoadAngerAction() {
    engine::Animation* anger = AnimationUtil::SharedUtil()->MakeAnimation(
        "expression_anger", kFrameFormat, kAngerFrames, kFrameDelay, false, false);
    // Without an action the mark is not shown either, since ShowExpression needs both.
    if (!anger) return;
    AddAction(action_dic_.get(), kFeelAnger,
              engine::Sequence::create(engine::Animate::create(anger), RemoveCall(this)));
    anger->release();
}

void ExpressionContainer::LoadMixAction() {
    engine::Animation* mix = AnimationUtil::SharedUtil()->MakeAnimation(
        "expression_mix", kFrameFormat, kMixFrames, kFrameDelay, false, false);
    if (!mix) return;
    AddAction(action_dic_.get(), kFeelMix,
              engine::Sequence::create(engine::Animate::create(mix), RemoveCall(this)));
    mix->release();
}

// The first step takes no time: it puts the reused mark back to a quarter of its size and fully
// transparent, where the last showing left it at 1.1 and opaque. It then grows through 0.48 to
// 1.2, holds for 8 frames and settles at 1.1, in 6 + 4 + 8 + 4 + 4 = 26 frames.
void ExpressionContainer::LoadShockAction() {
    AddAction(
        action_dic_.get(), kFeelShock,
        engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0, 0.25f), engine::FadeTo::create(0, 0)),
            engine::Spawn::create(engine::ScaleTo::create(F(6), 0.48f), engine::FadeTo::create(F(6), 96)),
            engine::Spawn::create(engine::ScaleTo::create(F(4), 1.2f), engine::FadeTo::create(F(4), 255)),
            engine::DelayTime::create(F(8)), engine::ScaleTo::create(F(4), 1.1f),
            engine::Spawn::create(engine::ScaleTo::create(F(4), 1.1f), engine::FadeTo::create(F(4), 255)),
            RemoveCall(this)));
}

// The instant first step flattens the mark to height 0 at 0.9 of its width. As its anchor is at
// the bottom, it then rises upward to 1.3, settles at 1.2 and holds, in 10 + 4 + 28 + 6 = 48
// frames.
void ExpressionContainer::LoadWonderAction() {
    AddAction(
        action_dic_.get(), kFeelWonder,
        engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0, 0.9f, 0), engine::FadeTo::create(0, 0)),
            engine::Spawn::create(engine::ScaleTo::create(F(10), 1.3f), engine::FadeTo::create(F(10), 255)),
            engine::ScaleTo::create(F(4), 1.2f), engine::DelayTime::create(F(28)),
            engine::Spawn::create(engine::ScaleTo::create(F(6), 1.2f), engine::FadeTo::create(F(6), 255)),
            RemoveCall(this)));
}

void ExpressionContainer::LoadCharacterActions() {
    LoadCharacterSurpriseAction();
}

void ExpressionContainer::LoadCharacterSurpriseAction() {
    const engine::Point left(-kShake, 0), right(kShake, 0);
    AddAction(character_action_dic_.get(), kFeelSurprise,
              engine::Sequence::create(engine::MoveBy::create(F(kShakeFrames), left),
                                       engine::MoveBy::create(F(kShakeFrames), right),
                                       engine::MoveBy::create(F(kShakeFrames), left),
                                       engine::MoveBy::create(F(kShakeFrames), right),
                                       engine::MoveBy::create(F(kShakeFrames), left)));
}

engine::Sprite* ExpressionContainer::Mark(int feel) const {
    return entity_dic_ ? engine::as<engine::Sprite>(entity_dic_->objectForKey(feel)) : nullptr;
}

void ExpressionContainer::ShowExpression(int feel, CharacterEntity* entity) {
    if (!entity_dic_ || !action_dic_) PM_FAILED_CHECK(kSourcePath);
    // Comes first so that a mark shown twice in a row has no parent when it is added again; the
    // dictionary still holds it.
    removeAllChildrenWithCleanup(true);
    ArrangeEntities(feel, entity ? entity->GetBaseSize() : engine::Size());
    engine::Sprite* mark = Mark(feel);
    auto* action = action_dic_ ? engine::as<engine::Action>(action_dic_->objectForKey(feel)) : nullptr;
    if (mark && action) {
        addChild(mark);
        mark->stopAllActions();
        mark->runAction(action);
    }
    auto* shake = character_action_dic_
                      ? engine::as<engine::Action>(character_action_dic_->objectForKey(feel))
                      : nullptr;
    if (entity && shake) {
        // This reaches only actions run on the portrait node itself; the blinking and talking
        // loops run on its child sprites and go on.
        entity->stopAllActions();
        entity->runAction(shake);
    }
}

void ExpressionContainer::ArrangeEntities(int feel, const engine::Size& base_size) {
    engine::Sprite* mark = Mark(feel);
    if (!mark) return;
    const engine::Size size = mark->getContentSize();
    const engine::Point anchor = mark->getAnchorPoint();
    float x = 0;
    switch (feel) {
        case kFeelSurprise:
        case kFeelMix:
        case kFeelShock:
        case kFeelWonder:
            // At scale 1 this puts the mark's left edge a quarter of its width left of x = 0,
            // whatever the anchor. A mark 40 wide gets x = 30 with anchor 1 and x = -10 with
            // anchor 0; both span -10 to 30.
            x = size.width * (anchor.x - 0.25f);
            break;
        case kFeelAnger:
            // Centres the mark on half the base's width, again whatever the anchor.
            x = base_size.width / 2 + (anchor.x - 0.5f) * size.width;
            break;
        default:
            break;
    }
    // The top edge of an unscaled mark meets the top of the base: for heights 300 and 60, anchor 0
    // gives y = 240 and anchor 1 gives 300.
    mark->setPosition(engine::Point(x, base_size.height - (1 - anchor.y) * size.height));
}

// Leaves the node tree as it is: a finished mark stays a child until the next ShowExpression
// clears the children.
void ExpressionContainer::Remove() {}
