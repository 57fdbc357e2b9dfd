#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The arrow that points at the awaited control. The node stands on the
// pointed position, turned by the step's angle (clockwise, 0 with the arrow
// above the control pointing down); the picture's tip lies on the node's
// position and it bobs 30 points away from the control and back, 1.2 s a
// cycle, from the moment it is on stage.
class TutorialArrow : public engine::Node {
public:
    static constexpr const char* kFrameName = "tutorial_arrow.png";
    static constexpr float kBobDistance = 30;
    static constexpr float kBobSeconds = 0.6f;
    static constexpr float kBobEaseRate = 1.0f;

    TutorialArrow();
    ~TutorialArrow() override;

    // The type only decides, in the overlay, that there is an arrow. A
    // missing picture is a failed check; the arrow is then empty. True.
    bool init(int type, int angle);
    using engine::Node::init;

    virtual engine::Sprite* view() const { return view_.get(); }
    // Retain the new value and release the old one.
    virtual void set_view(engine::Sprite* view) { view_ = view; }
    virtual engine::Action* action() const { return action_.get(); }
    virtual void set_action(engine::Action* action) { action_ = action; }

    void onEnter() override;
    void Run();

private:
    engine::RefPtr<engine::Sprite> view_;
    engine::RefPtr<engine::Action> action_;
};
