#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "views/popup/intro/entity/base_intro_scene.h"
#include "views/popup/intro/entity/intro_shot_data.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// One intro shot played from its table (intro_shots): the pictures in
// drawing order, the captions and one action per timeline, all built once
// at set-up. One timeline ends the shot with EndCallBack, which hands over
// to the next shot.
class IntroShot : public BaseIntroScene {
public:
    // The ending action's tag on its node.
    static constexpr int kEndingActionTag = 0x5107;

    // The table must outlive the shot (the nine tables are static).
    explicit IntroShot(const intro::Shot& shot);
    ~IntroShot() override;

    // The base set-up, then LoadView and LoadAction. True.
    bool InitWithPopup(IntroPopup* popup) override;
    void LoadView();
    void LoadAction();

    // Shows the shot and starts each timeline's action on its node (a
    // falling paper is set falling), then the captions'.
    void Run() override;
    void ArrangeView() override;
    // Tells the popup the shot is over, then hides. The shot keeps itself
    // alive until it returns: the popup lets go of it on the way.
    void EndCallBack() override;
    bool IsPlaying() const override;

    const intro::Shot& shot() const { return shot_; }
    int number() const { return shot_.number; }
    // The picture of that field, or null.
    engine::Sprite* picture(const char* field) const;
    // Caption i (0 for label1), or null.
    engine::LabelTTF* caption(std::size_t index) const;
    // The action of the timeline of that node, or null.
    engine::FiniteTimeAction* action(const char* node) const;
    engine::FiniteTimeAction* caption_action(std::size_t index) const;

private:
    engine::Sprite* MakePicture(const intro::Picture& picture) const;
    engine::FiniteTimeAction* MakeTimelineAction(const intro::Timeline& timeline);
    engine::FiniteTimeAction* MakeStepAction(const intro::Step& step) const;
    // The node of the ending timeline, or null.
    engine::Node* EndingNode() const;

    const intro::Shot& shot_;
    std::vector<engine::RefPtr<engine::Sprite>> pictures_;  // as shot_.pictures
    std::vector<engine::RefPtr<engine::LabelTTF>> captions_;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> actions_;  // as shot_.timelines
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> caption_actions_;
};
