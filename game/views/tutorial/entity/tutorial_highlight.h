#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

// The blinking frame around the control a tutorial step waits for: frame
// "tutorial_highlight_%02d.png" of its type (1 the fold button, 2 the bag,
// 3 a mode button, 4 a puzzle button, 5 the puzzle information roll, 6 a
// collection hub button, 7 the collection icon). It starts transparent and
// blinks, once a second each way, from the moment it is on stage.
class TutorialHighlight : public engine::Sprite {
public:
    static constexpr const char* kFrameFormat = "tutorial_highlight_%02d.png";
    // Each half of a blink, in display frames.
    static constexpr int kFadeFrames = 60;

    TutorialHighlight();
    ~TutorialHighlight() override;

    // A missing frame is a failed check; the highlight is built all the
    // same (blank). True.
    bool init(int type);
    using engine::Sprite::init;

    virtual engine::Action* action() const { return action_.get(); }
    // Retains the new action and releases the old one.
    virtual void set_action(engine::Action* action) { action_ = action; }

    void onEnter() override;
    void Run();

private:
    engine::RefPtr<engine::Action> action_;
};
