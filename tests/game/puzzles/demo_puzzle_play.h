#pragma once

// The demo story's puzzles played through the real frame, as a player
// reaches them: the story action's trip into the puzzle scene, past the
// cover and the information panel, the decision and its result, back to
// the story. DemoPuzzlePlay is the play as a plain member object;
// DemoPuzzleFrameTest is the gtest fixture built on it, for tests that
// drive the environment themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "model/user/user_action.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace testing_support {

class DemoPuzzlePlay {
public:
    // The story's data from the source folder; the generated art is on the
    // search path either way (UiEnvironment puts the build's folder there).
    explicit DemoPuzzlePlay(const char* episode = "ep_1") : env_(CONTENT_SOURCE_DIR, episode) {}

    PuzzleEnvironment& env() { return env_; }
    Harness& h() { return env_.harness(); }
    PuzzleRootLayer* frame() const { return env_.Frame(); }
    // The kind's manager of the running frame, null when another kind runs.
    template <class Manager>
    Manager* Kind() const {
        return env_.Kind<Manager>();
    }
    UserPuzzle* puzzle(const char* key) const { return env_.Puzzle(key); }

    // The story action's trip, past the cover; the information panel is
    // still up (the kind has not been started).
    PuzzleRootLayer* Enter(const char* action_key) {
        UserAction* action = env_.Action(action_key);
        EXPECT_NE(action, nullptr) << action_key;
        if (!action) return nullptr;
        PuzzleRootLayer* frame = env_.Enter(action);
        if (frame) env_.WaitCover();
        return frame;
    }
    // The panel closed: the frame starts the kind.
    void Start() { env_.CloseInfo(); }

    void Tap(const engine::Node* node) { env_.Tap(node); }
    void Wait(double seconds) { h().StepSeconds(seconds); }

    // A drag in design points, one step per frame.
    void Drag(const engine::Point& from, const engine::Point& to, int steps = 8) {
        h().Drag(from, to, steps);
        h().StepFrames(1);
    }

    // The decision; the result popup comes up.
    PuzzleResultPopup* Decide() {
        PuzzleRootLayer* f = frame();
        if (!f) return nullptr;
        Tap(f->decision_item());
        Wait(2);
        return f->result_popup();
    }
    // The result's confirmation: the close button of a success, the lower
    // button of a failure.
    void Confirm(PuzzleResultPopup* result) {
        ASSERT_NE(result, nullptr);
        Tap(result->close_btn() ? static_cast<engine::Node*>(result->close_btn()) : result->share_btn_sprite());
        Wait(1);
    }
    void DecideAndConfirm() { Confirm(Decide()); }
    // The retry button and the yes of its confirmation.
    void RetryConfirmed() {
        PuzzleRootLayer* f = frame();
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->retry_item(), nullptr);
        Tap(f->retry_item());
        const auto& dialogs = f->popup_layer()->getChildren();
        ASSERT_FALSE(dialogs.empty());
        auto* dialog = engine::as<CenterPopAType>(dialogs.back());
        ASSERT_NE(dialog, nullptr);
        Tap(dialog->yes_item());
    }

    bool InPuzzle() const { return env_.PuzzleScene() != nullptr; }
    // Effects played so far by name.
    std::vector<std::string> Effects() { return env_.ui().Effects(); }
    int Played(const std::string& effect) { return env_.ui().Played(effect); }
    std::vector<std::string> AssertTexts() { return h().AssertTexts(); }

private:
    PuzzleEnvironment env_;
};

}  // namespace testing_support

namespace puzzle_testing {

// The play as a fixture: the environment as env_, the story action's start
// with the panel closed, the kind, the masks, the successful decision.
class DemoPuzzleFrameTest : public ::testing::Test {
protected:
    explicit DemoPuzzleFrameTest(const char* episode = "ep_1") : play_(episode), env_(play_.env()) {}

    testing_support::Harness& h() { return play_.h(); }
    PuzzleRootLayer* Frame() const { return play_.frame(); }

    // The story's puzzle action of the key started as a tap on its item
    // does, past the cover, the information panel closed: the kind runs.
    PuzzleRootLayer* Start(const char* action_key) {
        PuzzleRootLayer* frame = play_.Enter(action_key);
        if (frame) play_.Start();
        return frame;
    }

    // The kind's manager of the running frame, null when another kind runs.
    template <class Manager>
    Manager* Kind() const {
        return play_.Kind<Manager>();
    }

    // The background mask builds done and their callbacks come.
    void WaitForMasks() { ASSERT_TRUE(env_.WaitForMasks()); }

    // A drag in design points, then a frame.
    void Drag(const engine::Point& from, const engine::Point& to, int steps) { play_.Drag(from, to, steps); }

    // The decision taken: a success result, and once it is closed the trip
    // is over, the place scene runs again and the story has the puzzle
    // cleared.
    void ExpectDecisionSucceeds(const char* key) { env_.DecideAndReturnToStory(key); }

    testing_support::DemoPuzzlePlay play_;
    testing_support::PuzzleEnvironment& env_;
};

}  // namespace puzzle_testing
