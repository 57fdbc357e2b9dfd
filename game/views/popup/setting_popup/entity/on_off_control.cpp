/*
 * Runs a sliding switch whose left half means on and right half off. The touch handlers work in
 * the switch's own coordinates: a move shifts just the knob, and a lift picks the half and goes
 * through ChangeOption, which reports a new value to the delegate. SetOption stores and shows a
 * value without that report. InitOnOffControl has to run first, as the knob's positions are 0
 * until then.
 */
#include "views/popup/setting_popup/entity/on_off_control.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "utils/pm_audio_engine.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/setting_popup/entity/on_off_control_delegate.h"

namespace {

// Fractions of the track's width: on a track 200 wide the knob rests at 50 for on and 150 for off,
// and the halves meet at 100.
constexpr float kOnFraction = 0.25f;
constexpr float kOffFraction = 0.75f;
constexpr float kMiddleFraction = 0.5f;

}  // namespace

const engine::Color3B OnOffControl::kChosenColour(255, 255, 255);
const engine::Color3B OnOffControl::kOtherColour(166, 166, 166);

OnOffControl::OnOffControl() = default;
OnOffControl::~OnOffControl() = default;

bool OnOffControl::InitOnOffControl() {
    if (!initWithFile(kTrackFile)) return false;
    PutBaseUI();
    const float width = getContentSize().width;
    on_position_ = width * kOnFraction;
    off_position_ = width * kOffFraction;
    middle_ = width * kMiddleFraction;
    // Set directly, not through ChangeOption, so building neither clicks nor calls the delegate.
    // The looks come last because they need the words and the positions above.
    option_ = true;
    SetOptionLooks(true);
    return true;
}

engine::LabelTTF* OnOffControl::MakeWord(const char* key, const engine::Size& box) const {
    engine::LabelTTF* word =
        engine::LabelTTF::create(center_popup::LocalizedText(key), kFont, kFontSize, box,
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    word->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return word;
}

void OnOffControl::PutBaseUI() {
    const engine::Size track = getContentSize();
    knob_ = engine::Sprite::create(kKnobFile);
    // An empty sprite stands in for a missing picture, because the lines below use the knob
    // without a test.
    if (!knob_) knob_ = engine::Sprite::create();
    knob_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    knob_->setPosition(engine::Point(track.width * kOnFraction, track.height * 0.5f));
    addChild(knob_, kKnobTag, kKnobTag);

    // Each word gets a box of the knob's size, so it is centred over the knob when chosen.
    const engine::Size box = knob_->getContentSize();
    on_label_ = MakeWord("on", box);
    on_label_->setPosition(engine::Point(track.width * kOnFraction, track.height * 0.5f));
    addChild(on_label_, kOnLabelTag, kOnLabelTag);
    off_label_ = MakeWord("off", box);
    off_label_->setPosition(engine::Point(track.width * kOffFraction, track.height * 0.5f));
    addChild(off_label_, kOffLabelTag, kOffLabelTag);
}

void OnOffControl::PlaceKnob(float x) {
    if (knob_) knob_->setPosition(engine::Point(x, knob_->getPositionY()));
}

void OnOffControl::SetOptionLooks(bool on) {
    if (on_label_) on_label_->setColor(on ? kChosenColour : kOtherColour);
    if (off_label_) off_label_->setColor(on ? kOtherColour : kChosenColour);
    PlaceKnob(on ? on_position_ : off_position_);
}

void OnOffControl::ChangeOption(bool on) {
    if (on == option_) return;
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    option_ = on;
    SetOptionLooks(on);
    // Told last, so the delegate already finds the new value in option().
    if (delegate_) delegate_->OnOffControlChangedOption(this, on);
}

void OnOffControl::SetOption(bool on) {
    option_ = on;
    SetOptionLooks(on);
}

void OnOffControl::onEnter() {
    engine::Sprite::onEnter();
    // The final true swallows a touch that onTouchBegan accepts, keeping it from receivers asked
    // later.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void OnOffControl::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool OnOffControl::onTouchBegan(engine::Touch* touch) {
    const engine::Point p = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    return p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
}

void OnOffControl::onTouchMoved(engine::Touch* touch) {
    const float x = convertTouchToNodeSpace(touch).x;
    // Keeps the knob between its two rests: with 50 and 150, a finger at 20 gives 50 and one at
    // 300 gives 150.
    PlaceKnob(std::min(std::max(x, on_position_), off_position_));
}

void OnOffControl::onTouchEnded(engine::Touch* touch) {
    const bool on = convertTouchToNodeSpace(touch).x < middle_;
    // The knob is settled here because ChangeOption returns early for an unchanged value and would
    // leave it where the drag ended. A lift exactly on the middle counts as off.
    PlaceKnob(on ? on_position_ : off_position_);
    ChangeOption(on);
}

void OnOffControl::onTouchCancelled(engine::Touch* touch) {
    onTouchEnded(touch);
}
