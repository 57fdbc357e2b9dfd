#pragma once

#include "engine/base/Types.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
class Touch;
}  // namespace engine
class OnOffControlDelegate;

// The settings' sliding switch: a track with the words for on and off on
// its left and right halves and a knob under the chosen word. The knob
// follows a drag along the track; when the finger lifts the switch settles
// on the half where the touch ended, and only a change of value clicks and
// tells the delegate.
class OnOffControl : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr const char* kTrackFile = "setting_05.png";
    static constexpr const char* kKnobFile = "setting_04.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kFontSize = 28;
    // Children: z-order and tag alike.
    static constexpr int kKnobTag = 0;
    static constexpr int kOnLabelTag = 1;
    static constexpr int kOffLabelTag = 2;
    static const engine::Color3B kChosenColour;
    static const engine::Color3B kOtherColour;

    OnOffControl();
    ~OnOffControl() override;

    // The track picture (false when it cannot be made), the knob and the
    // words; the switch starts on.
    bool InitOnOffControl();
    void PutBaseUI();
    // Colours and knob place for a value; nothing else.
    void SetOptionLooks(bool on);
    // A new value clicks, is kept, shows, and is told to the delegate; the
    // current value does nothing.
    void ChangeOption(bool on);
    // Shows a value the switch is given (a stored setting) without a click
    // and without telling the delegate.
    void SetOption(bool on);

    bool option() const { return option_; }
    OnOffControlDelegate* delegate() const { return delegate_; }
    // Not retained.
    void set_delegate(OnOffControlDelegate* delegate) { delegate_ = delegate; }
    engine::Sprite* knob() const { return knob_; }
    engine::LabelTTF* on_label() const { return on_label_; }
    engine::LabelTTF* off_label() const { return off_label_; }
    float on_position() const { return on_position_; }
    float off_position() const { return off_position_; }
    float middle() const { return middle_; }

    // A touch receiver while on stage.
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Settles as if the finger had lifted where the touch last was.
    void onTouchCancelled(engine::Touch* touch) override;

private:
    engine::LabelTTF* MakeWord(const char* key, const engine::Size& box) const;
    void PlaceKnob(float x);

    OnOffControlDelegate* delegate_ = nullptr;
    engine::Sprite* knob_ = nullptr;  // children of the switch
    engine::LabelTTF* on_label_ = nullptr;
    engine::LabelTTF* off_label_ = nullptr;
    bool option_ = true;
    float on_position_ = 0;
    float off_position_ = 0;
    float middle_ = 0;
};
