// Find the object: the selection and solved test, parameters, the layout's
// rotation, cells and scale, the looks of each kind, and the demo shelf and
// lockers through the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/search/entity/puzzle_search_entity.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "puzzles/search/model/puzzle_search_model.h"
#include "support/PlatformCapture.h"

namespace {

constexpr char kPath[] = "puzzles/search/model/puzzle_search_model";

// Four objects: "a" twice (one of them not touchable), "b" the answer, "c".
const char kFour[] = R"({"obj_num": 4, "x_size": 2, "y_size": 2,
    "obj_name": ["a", "b", "a", "c"], "obj_images": ["ia", "ib", "ia2", "ic"],
    "obj_arrange": ["{{0,1},{1,1}}", "{{1,1},{1,1}}", "{{0,0},{1,1}}", "{{1,0},{1,1}}"],
    "obj_touch": [1, 1, 1, 0], "obj_degrees": [1, 2, 3, 4], "res_obj": "b", "mark_obj": "a", "mark_img": "m"})";

PuzzleSearchModel Objects(const char* json) {
    PuzzleSearchModel model;
    EXPECT_TRUE(model.Parse(JsonParser::parseToDictionary(json), kPath)) << json;
    return model;
}

std::string Selected(const PuzzleSearchModel& model) {
    std::string selected;
    for (const auto& object : model.objects()) selected += object.selected ? '1' : '0';
    return selected;
}

TEST(PuzzleSearchModelTest, ATapTogglesItsNameAndDeselectsTheRest) {
    PuzzleSearchModel model = Objects(kFour);
    EXPECT_EQ(Selected(model), "0000");
    const struct {
        const char* tap;
        bool solved;
        const char* selected;
    } taps[] = {
        {"b", true, "0100"},   // the answer
        {"b", false, "0000"},  // again: deselected
        {"b", true, "0100"},
        {"a", false, "1010"},  // another name: both of its objects, the answer off
        {"c", false, "0000"},  // not touchable: never selected, the rest off
        {"x", false, "0000"},  // no such name
    };
    for (const auto& t : taps) {
        EXPECT_EQ(model.Tap(t.tap), t.solved) << t.tap;
        EXPECT_EQ(model.solved(), t.solved) << t.tap;
        EXPECT_EQ(Selected(model), t.selected) << t.tap;
    }
    model.Tap("a");
    model.ShowAnswer();
    EXPECT_EQ(Selected(model), "0100");
    EXPECT_TRUE(model.solved());
    EXPECT_EQ(model.MarkedObjectIndex(), 0);
}

TEST(PuzzleSearchModelTest, DataThatCannotMakeABoardIsTheFailedCheckAndNoObjects) {
    const char* cases[] = {
        R"({"x_size": 0, "y_size": 2, "obj_name": ["a"], "obj_images": ["i"], "obj_arrange": ["{{0,0},{1,1}}"],
            "obj_touch": [1], "obj_degrees": [1]})",
        R"({"x_size": 2, "y_size": -1, "obj_name": ["a"], "obj_images": ["i"], "obj_arrange": ["{{0,0},{1,1}}"],
            "obj_touch": [1], "obj_degrees": [1]})",
        R"({"x_size": 2, "y_size": 2, "obj_name": ["a", "b"], "obj_images": ["i"],
            "obj_arrange": ["{{0,0},{1,1}}", "{{1,0},{1,1}}"], "obj_touch": [1, 1], "obj_degrees": [1, 1]})",
        R"({"x_size": 2, "y_size": 2, "obj_name": ["a"], "obj_images": ["i"], "obj_arrange": ["{{0,0},{1,1}}"],
            "obj_degrees": [1]})",
        R"({"x_size": 2, "y_size": 2, "obj_name": [], "obj_images": [], "obj_arrange": [], "obj_touch": [],
            "obj_degrees": []})",
    };
    for (const char* json : cases) {
        testing_support::PlatformCapture capture;
        PuzzleSearchModel model;
        EXPECT_FALSE(model.Parse(JsonParser::parseToDictionary(json), kPath)) << json;
        EXPECT_TRUE(model.objects().empty()) << json;
        EXPECT_EQ(capture.assertTexts().size(), 1u) << json;
        EXPECT_FALSE(model.Tap("a")) << json;
    }
    // Without an answer nothing solves; without a mark image no mark.
    PuzzleSearchModel model = Objects(R"({"x_size": 1, "y_size": 1, "obj_name": ["a"], "obj_images": ["i"],
        "obj_arrange": ["{{0,0},{1,1}}"], "obj_touch": [1], "obj_degrees": [1], "mark_obj": "a"})");
    EXPECT_FALSE(model.Tap("a"));
    EXPECT_EQ(model.MarkedObjectIndex(), -1);
}

TEST(PuzzleSearchModelTest, RotationCellsAndScale) {
    const std::pair<int, float> rotations[] = {{2, 90}, {3, 180}, {4, -90}, {1, 0}, {0, 0}, {5, 0}, {-2, 0}};
    for (const auto& r : rotations) EXPECT_EQ(PuzzleSearchModel::Rotation(r.first), r.second) << r.first;

    const engine::Size unit = PuzzleSearchModel::GridUnit(engine::Size(400, 300), 4, 3);
    EXPECT_EQ(unit, engine::Size(100, 100));
    EXPECT_EQ(PuzzleSearchModel::GridUnit(engine::Size(400, 300), 0, 3), engine::Size());
    // The origin is cut to whole cells; the size is kept.
    EXPECT_EQ(PuzzleSearchModel::CellCentre(engine::Rect(1.7f, 2, 2, 1), unit), engine::Point(200, 250));
    // A large picture shrinks to its cell rectangle; one that fits keeps 1.
    EXPECT_FLOAT_EQ(PuzzleSearchModel::FitScale(engine::Rect(0, 0, 2, 1), unit, engine::Size(400, 50)), 0.5f);
    EXPECT_FLOAT_EQ(PuzzleSearchModel::FitScale(engine::Rect(0, 0, 1, 1), unit, engine::Size(50, 250)), 0.4f);
    EXPECT_FLOAT_EQ(PuzzleSearchModel::FitScale(engine::Rect(0, 0, 1, 1), unit, engine::Size(80, 90)), 1.0f);
}

using PuzzleSearchFrameTest = puzzle_testing::DemoPuzzleFrameTest;

PuzzleSearchEntity* Object(PuzzleSearchManager* manager, const char* name) {
    for (std::size_t i = 0; manager->Cell(i); ++i)
        if (manager->Cell(i)->object_name() == name) return manager->Cell(i);
    return nullptr;
}

TEST_F(PuzzleSearchFrameTest, TheShelfSelectsByTapReportsWithoutTheEffectAndTheWatchSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_shelf");
    ASSERT_NE(frame, nullptr);
    auto* shelf = Kind<PuzzleSearchManager>();
    ASSERT_NE(shelf, nullptr);
    PuzzleSearchEntity* watch = Object(shelf, "o_watch");
    PuzzleSearchEntity* teapot = Object(shelf, "o_teapot");
    PuzzleSearchEntity* cup = Object(shelf, "o_cup");
    ASSERT_TRUE(watch && teapot && cup);
    // The start-button look: the object's own picture on its compartment;
    // the book turned; the mark on the wristwatch.
    ASSERT_NE(watch->sub_image(), nullptr);
    EXPECT_EQ(watch->sub_image()->getParent(), watch);
    EXPECT_FLOAT_EQ(Object(shelf, "o_book")->getRotation(), 90);
    ASSERT_NE(shelf->mark_sprite(), nullptr);
    EXPECT_EQ(shelf->mark_sprite()->getParent(), Object(shelf, "o_wristwatch"));

    env_.Tap(watch);
    EXPECT_TRUE(watch->selected());
    EXPECT_TRUE(frame->is_solved());
    EXPECT_FALSE(frame->buf_ani_sprite()->isVisible());
    env_.Tap(watch);
    EXPECT_FALSE(watch->selected());
    EXPECT_FALSE(frame->is_solved());
    // The teapot cannot be taken.
    env_.Tap(teapot);
    EXPECT_FALSE(teapot->selected());
    // Another object after the answer: the answer off, not solved.
    env_.Tap(watch);
    env_.Tap(cup);
    EXPECT_FALSE(watch->selected());
    EXPECT_TRUE(cup->selected());
    EXPECT_FALSE(frame->is_solved());
    // A touch that begins on the watch and ends off it still taps it.
    h().Drag(testing_support::Harness::WorldCentre(watch), testing_support::Harness::WorldCentre(cup), 4);
    h().StepFrames(1);
    EXPECT_TRUE(watch->selected());
    EXPECT_FALSE(cup->selected());
    EXPECT_TRUE(frame->is_solved());
    ExpectDecisionSucceeds("p_start_button_1");
}

TEST_F(PuzzleSearchFrameTest, ShowAnswerSelectsTheAnswerOnly) {
    PuzzleRootLayer* frame = Start("a_pz_ce_shelf");
    auto* shelf = Kind<PuzzleSearchManager>();
    ASSERT_NE(shelf, nullptr);
    env_.Tap(Object(shelf, "o_cup"));
    shelf->RunPuzzleComplete();
    for (std::size_t i = 0; shelf->Cell(i); ++i)
        EXPECT_EQ(shelf->Cell(i)->selected(), shelf->Cell(i)->object_name() == "o_watch") << i;
    EXPECT_TRUE(frame->is_solved());
}

class PuzzleSearchPagesTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    PuzzleSearchPagesTest() : DemoPuzzleFrameTest("ep_2") {}
};

TEST_F(PuzzleSearchPagesTest, ALockerDoorSwingsOpenWhenSelected) {
    PuzzleRootLayer* frame = Start("a_ep2_search");
    ASSERT_NE(frame, nullptr);
    auto* lockers = Kind<PuzzleSearchManager>();
    ASSERT_NE(lockers, nullptr);
    PuzzleSearchEntity* locker = Object(lockers, "locker_7");
    ASSERT_NE(locker, nullptr);
    ASSERT_NE(locker->sub_image(), nullptr);
    EXPECT_FLOAT_EQ(locker->sub_image()->getRotation(), -90);
    env_.Tap(locker);
    EXPECT_TRUE(locker->selected());
    EXPECT_FLOAT_EQ(locker->sub_image()->getRotation(), -45);
    EXPECT_TRUE(frame->is_solved());
    // The clock carries the hands and takes no taps.
    PuzzleSearchEntity* clock = Object(lockers, "clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(lockers->mark_sprite()->getParent(), clock);
    env_.Tap(clock);
    EXPECT_TRUE(locker->selected());
    EXPECT_FALSE(clock->selected());
}

}  // namespace
