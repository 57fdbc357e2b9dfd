// The circuit board without its view: reading the puzzle, the coordinates,
// the wires on the points, the solved test, the shown answer and the stroke
// that draws and erases wires.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_model.h"
#include "support/Harness.h"

namespace {

using Coord = CircuitPuzzleCoord;

// 4 x 3 points in an area of 300 x 200: the point (c, r) lies at
// (100 c, 100 (2 - r)). The loop through all of them, two of its wires
// fixed.
constexpr const char* kBoard = R"({"x_size": 4, "y_size": 3, "fixed_lines": ["{{3,0},{3,1}}", "{{1,1},{1,2}}"],
    "solutions": ["{{0,0},{1,0}}", "{{1,0},{2,0}}", "{{2,0},{3,0}}", "{{3,0},{3,1}}", "{{3,1},{3,2}}",
                  "{{3,2},{2,2}}", "{{2,2},{2,1}}", "{{2,1},{1,1}}", "{{1,1},{1,2}}", "{{1,2},{0,2}}",
                  "{{0,2},{0,1}}", "{{0,1},{0,0}}"]})";

engine::Point At(int c, int r) {
    return engine::Point(100.0f * static_cast<float>(c), 100.0f * static_cast<float>(2 - r));
}

class CircuitPuzzleModelTest : public ::testing::Test {
protected:
    void Load(const std::string& json) {
        engine::RefPtr<engine::Dictionary> args = JsonParser::parseToDictionary(json.c_str());
        ASSERT_NE(args.get(), nullptr) << json;
        model_ = engine::RefPtr<CircuitPuzzleModel>::adopt(new CircuitPuzzleModel);
        model_->ResetByArgs(args.get());
        model_->set_area_size(engine::Size(300, 200));
        model_->ReloadPoints();
        model_->ReloadFixedLines();
    }
    // The finished wires as pairs of coords, smaller coord first.
    std::set<std::pair<std::string, std::string>> Wires() const {
        std::set<std::pair<std::string, std::string>> wires;
        for (const CircuitPuzzleModel::Wire* w : model_->AllWires()) {
            if (!w->drawn) continue;
            std::string a = w->start.Key(), b = w->end.Key();
            if (b < a) std::swap(a, b);
            wires.insert({a, b});
        }
        return wires;
    }
    bool Joined(Coord a, Coord b) const { return model_->GetLineByOtherCoord(a, b) != 0; }
    // A drag through the points, four moves from each to the next.
    void Drag(const std::vector<Coord>& points) {
        ASSERT_TRUE(model_->TouchBegan(At(points.front().c, points.front().r)));
        for (std::size_t i = 1; i < points.size(); ++i) {
            const engine::Point from = At(points[i - 1].c, points[i - 1].r);
            const engine::Point to = At(points[i].c, points[i].r);
            for (int step = 1; step <= 4; ++step) model_->TouchMoved(from + (to - from) * (static_cast<float>(step) / 4));
        }
        model_->TouchEnded();
    }
    std::size_t Asserts() const { return h_.AssertTexts().size(); }

    testing_support::Harness h_;
    engine::RefPtr<CircuitPuzzleModel> model_;
};

TEST_F(CircuitPuzzleModelTest, ReadsTheBoardAndRefusesSizesWithoutSpacing) {
    const struct {
        const char* json;
        unsigned int x, y;
        std::size_t fixed;
        bool failed_check;
    } cases[] = {
        {kBoard, 4, 3, 2, false},
        {R"({"x_size": 2, "y_size": 2})", 2, 2, 0, false},
        // The spacing divides by the size less one.
        {R"({"y_size": 3})", 0, 0, 0, true},
        {R"({"x_size": 1, "y_size": 3})", 0, 0, 0, true},
        {R"({"x_size": 3, "y_size": 0})", 0, 0, 0, true},
        {R"({"x_size": -4, "y_size": 3})", 0, 0, 0, true},
        {R"({"x_size": 100000, "y_size": 3})", 0, 0, 0, true},
        // Fixed wires off the board, of no length or on a point that has two
        // already are left out.
        {R"({"x_size": 2, "y_size": 2, "fixed_lines": ["{{0,0},{5,0}}", "{{0,0},{0,1}}"]})", 2, 2, 1, true},
        {R"({"x_size": 2, "y_size": 2, "fixed_lines": ["{{1,1},{1,1}}"]})", 2, 2, 0, true},
        {R"({"x_size": 3, "y_size": 2, "fixed_lines": ["{{1,0},{0,0}}", "{{1,0},{2,0}}", "{{1,0},{1,1}}"]})", 3, 2,
         2, true},
        {R"({"x_size": 2, "y_size": 2, "fixed_lines": [7]})", 2, 2, 0, true},
    };
    for (const auto& c : cases) {
        const std::size_t before = Asserts();
        Load(c.json);
        EXPECT_EQ(model_->x_size(), c.x) << c.json;
        EXPECT_EQ(model_->y_size(), c.y) << c.json;
        EXPECT_EQ(model_->fixed_lines().size(), c.fixed) << c.json;
        EXPECT_EQ(Asserts() > before, c.failed_check) << c.json;
        if (c.x == 0) {
            // An empty board: nothing to touch, never solved.
            EXPECT_FALSE(model_->TouchBegan(engine::Point(0, 0))) << c.json;
            EXPECT_FALSE(model_->IsComplete()) << c.json;
        }
    }
}

TEST_F(CircuitPuzzleModelTest, PositionsBelongToTheNearestPoint) {
    Load(kBoard);
    EXPECT_EQ(model_->GetPositionByCoord(Coord(3, 0)), engine::Point(300, 200));
    EXPECT_EQ(model_->GetPositionByCoord(Coord(0, 2)), engine::Point(0, 0));
    const struct {
        engine::Point at;
        bool found;
        Coord coord;
    } cases[] = {
        {{140, 160}, true, {1, 0}},
        {{260, 40}, true, {3, 2}},
        // Anything left of the area is column 0, below it the bottom row.
        {{-500, 100}, true, {0, 1}},
        {{100, -900}, true, {1, 2}},
        // More than half a step right of or above the area: no point.
        {{360, 100}, false, {}},
        {{100, 260}, false, {}},
    };
    for (const auto& c : cases) {
        Coord coord;
        EXPECT_EQ(model_->GetPointByPosition(c.at, &coord), c.found) << c.at.x << "," << c.at.y;
        if (c.found) {
            EXPECT_EQ(coord, c.coord) << c.at.x << "," << c.at.y;
        }
        EXPECT_EQ(model_->TouchBegan(c.at), c.found);
        model_->TouchEnded();
    }
}

TEST_F(CircuitPuzzleModelTest, WiresTurnTowardTheirEnd) {
    Load(R"({"x_size": 3, "y_size": 3})");
    const struct {
        Coord end;
        float rotation;
    } cases[] = {{{2, 1}, 0}, {{0, 1}, 180}, {{1, 0}, -90}, {{1, 2}, 90}};
    for (const auto& c : cases) {
        const int id = model_->AddLine(Coord(1, 1), c.end, false);
        ASSERT_NE(id, 0);
        const CircuitPuzzleModel::WireShape shape = model_->ShapeOf(*model_->wire(id));
        EXPECT_EQ(shape.rotation, c.rotation) << c.end.Key();
        EXPECT_EQ(shape.position, model_->GetPositionByCoord(Coord(1, 1)));
        EXPECT_FLOAT_EQ(shape.length, c.end.r == 1 ? 150.0f : 100.0f) << c.end.Key();
        model_->RemoveLine(id);
    }
}

TEST_F(CircuitPuzzleModelTest, APointCarriesAtMostTwoWires) {
    Load(R"({"x_size": 3, "y_size": 3})");
    EXPECT_NE(model_->AddLine(Coord(1, 1), Coord(0, 1), false), 0);
    EXPECT_NE(model_->AddLine(Coord(1, 1), Coord(2, 1), false), 0);
    EXPECT_EQ(model_->AddLine(Coord(1, 1), Coord(1, 0), false), 0);
    EXPECT_EQ(model_->AddLine(Coord(1, 0), Coord(1, 1), false), 0);
    EXPECT_EQ(model_->PointLines(Coord(1, 1)).size(), 2u);
    EXPECT_FALSE(model_->IsConnectable(Coord(1, 1)));
    // Nor twice between the same points, nor off the board.
    EXPECT_EQ(model_->AddLine(Coord(0, 1), Coord(1, 1), false), 0);
    EXPECT_EQ(model_->AddLine(Coord(2, 2), Coord(3, 2), false), 0);

    // Drawn by touch: no wire starts at or ends on a full point.
    Load(R"({"x_size": 4, "y_size": 3})");
    Drag({{0, 1}, {1, 1}, {2, 1}});
    ASSERT_EQ(model_->PointLines(Coord(1, 1)).size(), 2u);
    Drag({{1, 1}, {1, 0}});
    Drag({{1, 2}, {1, 1}});
    EXPECT_FALSE(Joined(Coord(1, 1), Coord(1, 0)));
    EXPECT_FALSE(Joined(Coord(1, 1), Coord(1, 2)));
    EXPECT_EQ(model_->PointLines(Coord(1, 1)).size(), 2u);
    EXPECT_EQ(model_->lines().size(), 2u);
}

TEST_F(CircuitPuzzleModelTest, SolvedWhenEveryPointCarriesTwoWires) {
    Load(kBoard);
    EXPECT_FALSE(model_->IsComplete());
    model_->AddLineFromSolutions();
    EXPECT_TRUE(model_->IsComplete());
    EXPECT_EQ(Wires().size(), 12u);
    EXPECT_EQ(model_->lines().size(), 10u);
    // Any wire less and it is open again.
    const int wire = model_->GetLineByOtherCoord(Coord(0, 0), Coord(1, 0));
    model_->RemoveLine(wire);
    EXPECT_FALSE(model_->IsComplete());
}

TEST_F(CircuitPuzzleModelTest, ShownAnswerReplacesTheDrawnWiresAndKeepsTheFixedOnes) {
    Load(kBoard);
    // A wire of the player's that the answer does not have.
    Drag({{0, 1}, {1, 1}});
    ASSERT_TRUE(Joined(Coord(0, 1), Coord(1, 1)));
    model_->RemoveAllLine();
    EXPECT_TRUE(model_->lines().empty());
    EXPECT_EQ(model_->fixed_lines().size(), 2u);
    EXPECT_TRUE(Joined(Coord(3, 0), Coord(3, 1)));
    model_->AddLineFromSolutions();
    EXPECT_FALSE(Joined(Coord(0, 1), Coord(1, 1)));
    EXPECT_TRUE(model_->IsComplete());

    // An answer that does not fit the board draws what fits and is not a
    // solution.
    const std::size_t before = Asserts();
    Load(R"({"x_size": 2, "y_size": 2, "solutions": ["{{0,0},{1,0}}", "{{1,0},{1,1}}", "{{1,1},{9,9}}"]})");
    model_->AddLineFromSolutions();
    EXPECT_GT(Asserts(), before);
    EXPECT_EQ(model_->lines().size(), 2u);
    EXPECT_FALSE(model_->IsComplete());
}

TEST_F(CircuitPuzzleModelTest, DraggingDrawsAndErasesOneSegmentAtATime) {
    Load(kBoard);
    // The wire follows the finger along one axis and is finished once the
    // finger is nearer the next point.
    ASSERT_TRUE(model_->TouchBegan(At(0, 0)));
    CircuitPuzzleModel::MoveResult moved = model_->TouchMoved(engine::Point(40, 210));
    EXPECT_FALSE(moved.reached);
    const CircuitPuzzleModel::Wire* in_hand = model_->wire(model_->temp_line());
    ASSERT_NE(in_hand, nullptr);
    EXPECT_FALSE(in_hand->drawn);
    EXPECT_FLOAT_EQ(model_->ShapeOf(*in_hand).length, 40.0f);
    EXPECT_EQ(model_->ShapeOf(*in_hand).rotation, 0.0f);
    moved = model_->TouchMoved(engine::Point(60, 200));
    EXPECT_TRUE(moved.reached);
    EXPECT_TRUE(Joined(Coord(0, 0), Coord(1, 0)));
    EXPECT_EQ(model_->cur_touch_point(), Coord(1, 0));
    // On, and the finger jumps past the next point: the wire still joins
    // the neighbours.
    model_->TouchMoved(engine::Point(290, 200));
    EXPECT_TRUE(Joined(Coord(1, 0), Coord(2, 0)));
    EXPECT_FALSE(Joined(Coord(1, 0), Coord(3, 0)));
    // The finished wire put back at the lift sounds.
    EXPECT_TRUE(model_->TouchEnded());
    EXPECT_EQ(model_->lines().size(), 2u);

    // Turning away before the next point: the unfinished wire goes quietly.
    ASSERT_TRUE(model_->TouchBegan(At(0, 1)));
    model_->TouchMoved(engine::Point(30, 100));
    EXPECT_NE(model_->temp_line(), 0);
    EXPECT_FALSE(model_->TouchEnded());
    EXPECT_EQ(model_->lines().size(), 2u);
    EXPECT_FALSE(Joined(Coord(0, 1), Coord(1, 1)));

    // Back along a finished wire: erased, one segment at a time.
    ASSERT_TRUE(model_->TouchBegan(At(2, 0)));
    model_->TouchMoved(engine::Point(170, 200));
    // Halfway it is being erased, still whole in the model.
    EXPECT_TRUE(Joined(Coord(1, 0), Coord(2, 0)));
    model_->TouchMoved(engine::Point(120, 200));
    EXPECT_FALSE(Joined(Coord(1, 0), Coord(2, 0)));
    EXPECT_TRUE(Joined(Coord(0, 0), Coord(1, 0)));
    model_->TouchMoved(engine::Point(20, 200));
    EXPECT_FALSE(Joined(Coord(0, 0), Coord(1, 0)));
    model_->TouchEnded();
    EXPECT_TRUE(model_->lines().empty());

    // Turning back while erasing restores the wire, with the sound.
    Drag({{0, 2}, {1, 2}});
    ASSERT_TRUE(Joined(Coord(0, 2), Coord(1, 2)));
    ASSERT_TRUE(model_->TouchBegan(At(0, 2)));
    model_->TouchMoved(engine::Point(40, 0));
    EXPECT_TRUE(model_->TouchEnded());
    EXPECT_TRUE(Joined(Coord(0, 2), Coord(1, 2)));
    EXPECT_FALSE(model_->wire(model_->GetLineByOtherCoord(Coord(0, 2), Coord(1, 2)))->to_finger);
}

TEST_F(CircuitPuzzleModelTest, FixedWiresAreFollowedButNeverErased) {
    Load(kBoard);
    Drag({{3, 0}, {3, 1}});
    EXPECT_TRUE(Joined(Coord(3, 0), Coord(3, 1)));
    Drag({{3, 1}, {3, 0}});
    EXPECT_TRUE(Joined(Coord(3, 0), Coord(3, 1)));
    EXPECT_EQ(model_->fixed_lines().size(), 2u);
    // The finger goes on from the fixed wire's far end.
    Drag({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_TRUE(Joined(Coord(3, 1), Coord(3, 2)));
}

}  // namespace
