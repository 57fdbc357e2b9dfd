#pragma once

// The demo story's puzzles played through the real frame, as a player
// reaches them: the story action's trip into the puzzle scene, past the
// cover and the information panel, the decision and its result, back to
// the story. For the harness tests of the mini-puzzle kinds.

#include <gtest/gtest.h>

#include <algorithm>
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
    DemoPuzzlePlay() : env_(CONTENT_SOURCE_DIR, "ep_1") {}

    PuzzleEnvironment& env() { return env_; }
    Harness& h() { return env_.harness(); }
    PuzzleRootLayer* frame() const { return env_.Frame(); }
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
        h().TouchBegan(from);
        for (int i = 1; i <= steps; ++i) h().TouchMoved(from + (to - from) * (static_cast<float>(i) / steps));
        h().TouchEnded(to);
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
    int Played(const std::string& effect) {
        const std::vector<std::string> effects = Effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }
    std::vector<std::string> AssertTexts() { return h().AssertTexts(); }

private:
    PuzzleEnvironment env_;
};

}  // namespace testing_support
