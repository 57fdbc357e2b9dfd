/*
 * Stages a timed reveal: pictures wait outside the screen, slide in while a white cover fades
 * away, and are hidden again when the cover returns. ResetByCharacterStatic has to come before the
 * popup enters, because onEnter decides from has_character_ whether to play or to finish at once.
 * onEnter resets the layout, then RunAction builds missing actions and starts them together. The
 * white cover's sequence is the clock: its last step calls ActionFinishCallBack, which closes the
 * popup and passes control to the stored callback.
 */
#include "views/popup/new_character_popup/layer/new_character_popup_layer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/static/character_static.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/popup/new_character_popup/entity/new_character_popup_info_icon.h"

namespace {

const char* const kSourcePath = "views/popup/new_character_popup/layer/new_character_popup_layer";

// z-orders of the reveal's pictures, back to front.
constexpr int kBgZ = 0;
// The shadow lies behind the character, and the bottom strip covers the lower part of both.
constexpr int kShadowZ = 1;
constexpr int kCharacterZ = 2;
constexpr int kBottomBgZ = 3;
constexpr int kLabelBgZ = 4;
constexpr int kLabelZ = 5;
constexpr int kInfoIconZ = 6;
// Topmost, so that at full opacity the white hides every other picture.
constexpr int kWhiteBgZ = 7;

// The caption sits this far under the top edge; the info panel at this
// height.
constexpr float kLabelTopGap = 14;
constexpr float kInfoIconY = 288;

// Turns a count of frames into seconds by the director's frame interval: at 1/60 second, 30 frames
// last 0.5 seconds.
float F(float frames) {
    return static_cast<float>(engine::Director::shared().getAnimationInterval()) * frames;
}

engine::Size WinSize() {
    return engine::Director::shared().getWinSize();
}

// A missing node counts as zero size, so distances can be computed without checking each picture.
engine::Size SizeOf(const engine::Node* node) {
    return node ? node->getContentSize() : engine::Size();
}

}  // namespace

NewCharacterPopupLayer::NewCharacterPopupLayer() = default;

NewCharacterPopupLayer::~NewCharacterPopupLayer() {
    set_target(nullptr);
    set_call_back(nullptr);
    UnloadFrames();
}

bool NewCharacterPopupLayer::initWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) PM_FAILED_CHECK(kSourcePath);
    // The atlas has to be in the cache before LoadView asks for its frames by name.
    LoadFrames();
    LoadView();
    return true;
}

void NewCharacterPopupLayer::set_info_icon(NewCharacterPopupInfoIcon* icon) {
    info_icon_ = icon;
}

void NewCharacterPopupLayer::LoadFrames() {
    // The flag takes the loader's result, so a failed load can be tried again and UnloadFrames
    // removes only what was added.
    if (!frames_loaded_) frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void NewCharacterPopupLayer::UnloadFrames() {
    if (!frames_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
    frames_loaded_ = false;
}

engine::Sprite* NewCharacterPopupLayer::AddFrameSprite(const char* frame, int z_order) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame still gives a node, so the layout and actions run.
    if (!sprite) sprite = engine::Sprite::create();
    addChild(sprite, z_order);
    return sprite;
}

void NewCharacterPopupLayer::LoadView() {
    set_bg(AddFrameSprite("new_character_popup_bg.png", kBgZ));
    set_bottom_bg(AddFrameSprite("new_character_popup_bottom_bg.png", kBottomBgZ));
    set_label_bg(AddFrameSprite("new_character_popup_label_bg.png", kLabelBgZ));
    set_label(AddFrameSprite("new_character_popup_label.png", kLabelZ));
    // adopt takes over the reference from new; after this function the child list and info_icon_
    // keep the panel.
    auto icon = engine::RefPtr<NewCharacterPopupInfoIcon>::adopt(new NewCharacterPopupInfoIcon);
    icon->init();
    addChild(icon.get(), kInfoIconZ);
    set_info_icon(icon.get());
    set_white_bg(AddFrameSprite("new_character_popup_white_bg.png", kWhiteBgZ));
}

void NewCharacterPopupLayer::LoadCharacterByCharacterStatic(CharacterStatic* character) {
    // The old picture leaves the screen before its pointer is cleared; otherwise it would stay as
    // a child that nothing here can reach, beside the new one.
    if (character_) character_->removeFromParentAndCleanup(true);
    set_character(nullptr);
    if (!character || !character->system_key()) return;
    engine::Sprite* sprite =
        engine::Sprite::create(engine::formatString("%s_new.png", character->system_key()));
    // A character without a picture leaves character_ null, and the rest of the reveal still
    // plays.
    if (!sprite) return;
    set_character(sprite);
    addChild(sprite, kCharacterZ);
}

void NewCharacterPopupLayer::LoadShadowByCharacterStatic(CharacterStatic* character) {
    if (shadow_) shadow_->removeFromParentAndCleanup(true);
    set_shadow(nullptr);
    if (!character || !character->system_key()) return;
    engine::Sprite* sprite =
        engine::Sprite::create(engine::formatString("%s_new_back.png", character->system_key()));
    if (!sprite) return;
    set_shadow(sprite);
    addChild(sprite, kShadowZ);
}

void NewCharacterPopupLayer::ResetByCharacterStatic(CharacterStatic* character, engine::Ref* target,
                                                    engine::VoidHandler callback) {
    // Depends on the record alone, not on its pictures, so a record with no artwork still gets a
    // full reveal.
    has_character_ = character != nullptr;
    LoadCharacterByCharacterStatic(character);
    LoadShadowByCharacterStatic(character);
    if (info_icon_) info_icon_->ResetByCharacterStatic(character);
    // Built again for each character: their distances are its picture's.
    set_character_action(nullptr);
    // The other four actions are kept, as their distances come from pictures that stay the same
    // from one character to the next.
    set_shadow_action(nullptr);
    set_target(target);
    set_call_back(callback);
}

void NewCharacterPopupLayer::onEnter() {
    BasePopup::onEnter();
    // Goes before RunAction because the slides are relative moves: started from where an earlier
    // run ended, they would carry the pictures too far.
    ArrangeView();
    if (!has_character_) {
        // Nothing to reveal: the dialogue goes on at once (after this
        // entry, so that the stack is not changed while it adds us).
        runAction(engine::CallFunc::create(
            this, engine::voidHandler(&NewCharacterPopupLayer::ActionFinishCallBack)));
        return;
    }
    RunAction();
}

// Stopping the white cover's sequence also stops the finish call at its end, so a reveal cut short
// does not report itself done. A later entry lays everything out and plays from the start.
void NewCharacterPopupLayer::onExit() {
    StopActions();
    BasePopup::onExit();
}

// Empty because the reveal's own sound is played by the first step of the white cover's sequence.
void NewCharacterPopupLayer::PlayOnPopupSound() {}

void NewCharacterPopupLayer::ArrangeView() {
    const engine::Size win = WinSize();
    const engine::Size bg = SizeOf(bg_.get());
    const engine::Point centre(win.width / 2, win.height / 2);
    if (bg_) bg_->setPosition(centre);
    if (white_bg_) {
        white_bg_->setPosition(centre);
        // Starts opaque, so the pictures are first seen as the cover fades out.
        white_bg_->setOpacity(255);
    }
    if (bottom_bg_)
        bottom_bg_->setPosition(engine::Point(win.width / 2, SizeOf(bottom_bg_.get()).height / 2));
    if (character_) {
        const engine::Size size = character_->getContentSize();
        // The right edge touches the screen's left side, just out of view, and the feet rest on
        // the background's bottom edge. With a window 640 high, a background of 480 and a picture
        // of 400, y is (640 - 480 + 400) / 2 = 280, which puts the lower edge at 80.
        character_->setPosition(engine::Point(-size.width / 2, (win.height - bg.height + size.height) / 2));
    }
    if (shadow_) {
        const engine::Size size = shadow_->getContentSize();
        shadow_->setPosition(
            engine::Point(win.width + size.width / 2, (win.height - bg.height + size.height) / 2));
    }
    if (label_) {
        const engine::Size size = label_->getContentSize();
        // For a caption 60 high in a window 640 high, y is 640 - (30 + 14) = 596, so its top edge
        // is at 626, 14 under the window's.
        label_->setPosition(engine::Point(-size.width / 2, win.height - (size.height / 2 + kLabelTopGap)));
    }
    if (label_bg_) {
        const engine::Size size = label_bg_->getContentSize();
        label_bg_->setPosition(engine::Point(-size.width / 2, win.height - size.height / 2));
    }
    if (info_icon_)
        info_icon_->setPosition(
            engine::Point(win.width + info_icon_->getContentSize().width / 2, kInfoIconY));
}

// Creates only the actions that are null, so repeated calls reuse the rest. Every sequence starts
// at the same moment, and the opening delays alone set the order in which the pictures arrive.
void NewCharacterPopupLayer::LoadActions() {
    // Sound, fade to clear, hold, fade back to white, finish. The popup closes behind full white,
    // and its length is two flashes plus the stand.
    if (!white_bg_action_)
        set_white_bg_action(engine::Sequence::create(
            engine::CallFunc::create(this,
                                     engine::voidHandler(&NewCharacterPopupLayer::PlayNewCharacterEffect)),
            engine::FadeOut::create(F(kFlashFrames)), engine::DelayTime::create(F(kStandFrames)),
            engine::FadeIn::create(F(kFlashFrames)),
            engine::CallFunc::create(this,
                                     engine::voidHandler(&NewCharacterPopupLayer::ActionFinishCallBack))));
    // After 32 frames a quick slide brings the character in, then a slow drift keeps it moving. A
    // picture 400 wide goes from centre -200 by 558 to 358, then by 34 to 392, ending at frame 32
    // + 18 + 150 = 200.
    if (!character_action_)
        set_character_action(engine::Sequence::create(
            engine::DelayTime::create(F(32)),
            engine::MoveBy::create(F(18), engine::Point(SizeOf(character_.get()).width + 158, 0)),
            engine::MoveBy::create(F(150), engine::Point(34, 0))));
    // Mirrors the character's timing from the right: the first move brings the shadow's right edge
    // flush with the screen's, and the drift takes it 32 further in.
    if (!shadow_action_)
        set_shadow_action(engine::Sequence::create(
            engine::DelayTime::create(F(32)),
            engine::MoveBy::create(F(18), engine::Point(-SizeOf(shadow_.get()).width, 0)),
            engine::MoveBy::create(F(150), engine::Point(-32, 0))));
    const float label_width = SizeOf(label_.get()).width;
    if (!label_action_)
        set_label_action(engine::Sequence::create(
            engine::DelayTime::create(F(28)), engine::MoveBy::create(F(12), engine::Point(label_width, 0)),
            engine::MoveBy::create(F(160), engine::Point(20, 0))));
    // Starts 4 frames ahead of the caption with a slide of equal length, so it is in place at
    // frame 36 and the caption at frame 40. It has no drift.
    if (!label_bg_action_)
        set_label_bg_action(engine::Sequence::create(
            engine::DelayTime::create(F(24)), engine::MoveBy::create(F(12), engine::Point(label_width, 0))));
    // Moves by its own width plus 32, which leaves a gap of 32 between the panel and the right
    // edge of the screen.
    if (!info_icon_action_)
        set_info_icon_action(engine::Sequence::create(
            engine::DelayTime::create(F(32)),
            engine::MoveBy::create(F(12), engine::Point(-(SizeOf(info_icon_.get()).width + 32), 0))));
}

void NewCharacterPopupLayer::RunAction() {
    // Must come before the table below, which copies the action pointers as they are at that
    // moment.
    LoadActions();
    const std::pair<engine::Node*, engine::Action*> runs[] = {
        {white_bg_.get(), white_bg_action_.get()}, {character_.get(), character_action_.get()},
        {shadow_.get(), shadow_action_.get()},     {label_.get(), label_action_.get()},
        {label_bg_.get(), label_bg_action_.get()}, {info_icon_.get(), info_icon_action_.get()},
    };
    for (const auto& [node, action] : runs) {
        if (!node || !action) continue;
        // The actions are reused between runs, so an earlier run on the node is ended before the
        // same action is started again.
        node->stopAllActions();
        node->runAction(action);
    }
}

// Covers only the six pictures that RunAction animates; an action run on the popup itself is not
// touched.
void NewCharacterPopupLayer::StopActions() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(white_bg_.get()), static_cast<engine::Node*>(character_.get()),
          static_cast<engine::Node*>(shadow_.get()), static_cast<engine::Node*>(label_.get()),
          static_cast<engine::Node*>(label_bg_.get()), static_cast<engine::Node*>(info_icon_.get())})
        if (node) node->stopAllActions();
}

void NewCharacterPopupLayer::ActionFinishCallBack() {
    ClosePopup();
    // Copied to locals so that the members can be emptied before the call. Emptying them
    // afterwards would wipe a new target and callback stored by a ResetByCharacterStatic made from
    // inside the callback.
    engine::Ref* target = target_;
    engine::VoidHandler callback = call_back_;
    // Cleared first: the callback may show the next character at once.
    set_target(nullptr);
    set_call_back(nullptr);
    engine::invoke(target, callback);
}

// Reached only through the white cover's sequence, so an entry without a character stays silent.
void NewCharacterPopupLayer::PlayNewCharacterEffect() {
    PMAudioEngine::SharedObject()->PlayNewCharacter();
}
