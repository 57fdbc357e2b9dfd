#pragma once

// A mini-puzzle of the demo story played through the real frame: the demo
// content with its first episode (or the one given) started, the puzzle
// entered from a plain scene standing for the place screen, started from
// its story action.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace puzzle_testing {

class DemoPuzzleFrameTest : public ::testing::Test {
protected:
    explicit DemoPuzzleFrameTest(const char* episode = "ep_1") : env_(BUILD_CONTENT_DIR, episode) {}

    testing_support::Harness& h() { return env_.harness(); }
    PuzzleRootLayer* Frame() const { return env_.Frame(); }

    // The story's puzzle action of the key started as a tap on its item
    // does, past the cover, the information panel closed: the kind runs.
    PuzzleRootLayer* Start(const char* action_key) {
        PuzzleRootLayer* frame = env_.Enter(env_.Action(action_key));
        if (!frame) return nullptr;
        env_.WaitCover();
        env_.CloseInfo();
        return frame;
    }

    // The kind's manager of the running frame, null when another kind runs.
    template <class Manager>
    Manager* Kind() const {
        PuzzleRootLayer* frame = Frame();
        return frame && frame->type_view() ? engine::as<Manager>(frame->type_view()->puzzle_manager()) : nullptr;
    }

    // The decision taken: a success result, and once it is closed the trip
    // is over, the place scene runs again and the story has the puzzle
    // cleared.
    void ExpectDecisionSucceeds(const char* key) {
        PuzzleRootLayer* frame = Frame();
        ASSERT_NE(frame, nullptr);
        env_.Tap(frame->decision_item());
        PuzzleResultPopup* result = frame->result_popup();
        ASSERT_NE(result, nullptr) << key;
        EXPECT_TRUE(result->success()) << key;
        env_.Tap(result->close_btn());
        h().StepFrames(2);
        EXPECT_EQ(engine::Director::shared().getRunningScene(), static_cast<engine::Scene*>(env_.place())) << key;
        EXPECT_TRUE(env_.Puzzle(key)->is_cleared()) << key;
    }

    testing_support::PuzzleEnvironment env_;
};

}  // namespace puzzle_testing
