#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "utils/owned_text.h"

namespace engine {
class Touch;
}

// The guide's speech bubble: frame "tutorial_bubble_%02d.png" of its type
// with the step's text. Type 1 has its tail along the bottom 88 points,
// type 2 along the top 63, and the text sits in the rest. A tap on the
// bubble posts the step's input key as a notification (with no object), so
// a screen can take it as a tap on the control itself; the bubble claims
// and swallows only the touches that begin on it.
class TutorialBubble : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr const char* kFrameFormat = "tutorial_bubble_%02d.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kFontSize = 30;
    // The parts of the picture the tail takes, by type.
    static constexpr float kTailBelow = 88;
    static constexpr float kTailAbove = 63;
    // The text wraps this far inside the picture's sides.
    static constexpr float kTextMargin = 30;
    // Ahead of the menus, with the other buttons of the screen.
    static constexpr int kTouchPriority = -254;

    TutorialBubble();
    ~TutorialBubble() override;

    // A missing frame or label is a failed check; the bubble is built all
    // the same. True.
    bool init(int type);
    using engine::Sprite::init;
    // The locale text under the text key (no group), the key to post.
    void Reset(const char* text_key, const char* input_key);
    void LoadView();
    void LoadScript();
    void ArrangeView();
    // Posts the input key.
    void OnTouch();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    virtual engine::LabelTTF* script() const { return script_.get(); }
    // Retains the new label and releases the old one.
    virtual void set_script(engine::LabelTTF* label) { script_ = label; }
    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    const char* input_key() const { return input_key_.get(); }
    // An own copy; an equal text changes nothing.
    void set_input_key(const char* key) { input_key_.set(key); }

private:
    engine::RefPtr<engine::LabelTTF> script_;
    OwnedText input_key_;
    int type_ = 0;
};
