// The one-stroke figure without its view: reading the puzzle, the grid,
// the strokes and their cost, the solved test and the shown answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/draw_once/model/draw_once_model.h"
#include "support/Harness.h"

namespace {

using namespace puzzle_draw_once;

// A house of five dots on a 4 x 4 stage, cells of 100:
//     e            e (1,3)
//   c   d          c (0,2)  d (2,2)
//   a   b          a (0,0)  b (2,0)
// lines ab ac bd cd ad bc ce de; a and b have three lines each.
constexpr const char* kHouse = R"({"stage_width": 4, "stage_height": 4, "dot_num": 5, "line_num": 8,
    "dot_alias": ["a", "b", "c", "d", "e"], "dot_list_x": [0, 2, 0, 2, 1], "dot_list_y": [0, 0, 2, 2, 3],
    "line_list_1": ["a", "a", "b", "c", "a", "b", "c", "d"], "line_list_2": ["b", "c", "d", "d", "d", "c", "e", "e"]})";

engine::Point Grid(float x, float y) {
    return engine::Point(x, y);
}

class DrawOnceModelTest : public ::testing::Test {
protected:
    bool Parse(const std::string& json, DrawOnceModel::Data* data) {
        engine::RefPtr<engine::Dictionary> args = JsonParser::parseToDictionary(json.c_str());
        EXPECT_NE(args.get(), nullptr) << json;
        return DrawOnceModel::ParseArgs(args.get(), data);
    }
    void LoadHouse() {
        DrawOnceModel::Data data;
        ASSERT_TRUE(Parse(kHouse, &data));
        model_.Reset(data, 100);
    }
    // One input at a grid point (the finger right on it).
    DrawOnceModel::StepResult Input(typeDrawOnceControl control, float x, float y) {
        return model_.UpdateGameLogic(control, Grid(x, y), engine::Point(100 * x, 100 * y));
    }
    // A stroke through the dots, and the cost of its end.
    bool Stroke(const std::vector<engine::Point>& dots) {
        Input(kControlBegan, dots.front().x, dots.front().y);
        for (std::size_t i = 1; i < dots.size(); ++i) Input(kControlMoving, dots[i].x, dots[i].y);
        return Input(kControlEnded, 0, 0).lost_half_star;
    }
    std::size_t Asserts() const { return h_.AssertTexts().size(); }

    testing_support::Harness h_;
    DrawOnceModel model_;
};

TEST_F(DrawOnceModelTest, ReadsTheFigureAndRefusesDataItCannotUse) {
    const std::string lists = R"("dot_alias": ["a", "b"], "dot_list_x": [0, 1], "dot_list_y": [0, 0],
        "line_list_1": ["a"], "line_list_2": ["b"])";
    const struct {
        std::string json;
        bool read;
        std::size_t dots, lines;
        bool failed_check;
    } cases[] = {
        {kHouse, true, 5, 8, false},
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 2, "line_num": 1, )" + lists + "}", true, 2, 1, false},
        // Every key is required.
        {R"({"stage_width": 2, "dot_num": 2, "line_num": 1, )" + lists + "}", false, 0, 0, true},
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 2, "line_num": 1})", false, 0, 0, true},
        // Stages with no cells, or too many.
        {R"({"stage_width": 0, "stage_height": 1, "dot_num": 2, "line_num": 1, )" + lists + "}", false, 0, 0, true},
        {R"({"stage_width": -3, "stage_height": 1, "dot_num": 2, "line_num": 1, )" + lists + "}", false, 0, 0, true},
        {R"({"stage_width": 2, "stage_height": 99999, "dot_num": 2, "line_num": 1, )" + lists + "}", false, 0, 0,
         true},
        // Counts beyond the lists.
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 3, "line_num": 1, )" + lists + "}", false, 0, 0, true},
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 2, "line_num": 2, )" + lists + "}", false, 0, 0, true},
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": -1, "line_num": 1, )" + lists + "}", false, 0, 0, true},
        // A dot off the stage, and the line to it, are left out.
        {R"({"stage_width": 1, "stage_height": 1, "dot_num": 2, "line_num": 1, )" + lists + "}", true, 1, 0, true},
        // A line from a dot to itself, or to a dot that is not there.
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 2, "line_num": 1, "dot_alias": ["a", "b"],
            "dot_list_x": [0, 1], "dot_list_y": [0, 0], "line_list_1": ["a"], "line_list_2": ["a"]})",
         true, 2, 0, true},
        {R"({"stage_width": 2, "stage_height": 1, "dot_num": 2, "line_num": 1, "dot_alias": ["a", "b"],
            "dot_list_x": [0, 1], "dot_list_y": [0, 0], "line_list_1": ["a"], "line_list_2": ["z"]})",
         true, 2, 0, true},
    };
    for (const auto& c : cases) {
        const std::size_t before = Asserts();
        DrawOnceModel::Data data;
        EXPECT_EQ(Parse(c.json, &data), c.read) << c.json;
        EXPECT_EQ(data.dots.size(), c.dots) << c.json;
        EXPECT_EQ(data.lines.size(), c.lines) << c.json;
        EXPECT_EQ(Asserts() > before, c.failed_check) << c.json;
        // Whatever was read builds a board that never indexes outside it.
        model_.Reset(data, 100);
        EXPECT_EQ(model_.stage_size(), data.stage_width * data.stage_height);
        EXPECT_FALSE(model_.IsPuzzleCompleted()) << c.json;
    }
}

TEST_F(DrawOnceModelTest, FigureOnTheGrid) {
    LoadHouse();
    EXPECT_EQ(model_.dot_map().size(), 5u);
    EXPECT_EQ(model_.line_map().size(), 8u);
    EXPECT_EQ(model_.line_map().count("ad"), 1u);
    EXPECT_EQ(model_.line_map().count("da"), 0u);
    EXPECT_EQ(model_.IndexFromCoord(Grid(0, 3)), 0);
    EXPECT_EQ(model_.IndexFromCoord(Grid(3, 0)), 15);
    EXPECT_EQ(model_.DotAt(Grid(1, 3))->alias, 'e');
    EXPECT_EQ(model_.DotAt(Grid(1, 1)), nullptr);
    EXPECT_EQ(model_.DotAt(Grid(4, 0)), nullptr);
    EXPECT_EQ(model_.GeneratePositionFromCoord(Grid(2, 3)), engine::Point(200, 300));
    const struct {
        engine::Point position;
        engine::Point grid;
    } cases[] = {
        {{149, 251}, {1, 3}},
        {{151, 249}, {2, 2}},
        // Up to one and a half cells left of or below the grid: column or
        // row 0.
        {{-140, -140}, {0, 0}},
        {{-160, 0}, {-1, 0}},
        {{380, 0}, {4, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model_.GenerateCoordFromPosition(c.position), c.grid) << c.position.x << "," << c.position.y;
    }
    EXPECT_FALSE(model_.IsInStage(Grid(-1, 0)));
    EXPECT_FALSE(model_.IsInStage(Grid(4, 0)));
    EXPECT_TRUE(model_.IsInStage(Grid(3, 3)));
}

TEST_F(DrawOnceModelTest, StrokesAndWhatTheyCost) {
    LoadHouse();
    const engine::Point a(0, 0), b(2, 0), c(0, 2), d(2, 2), e(1, 3), empty(1, 1);
    const struct {
        const char* name;
        std::vector<engine::Point> dots;
        bool costs;
    } cases[] = {
        {"begun on an empty grid point", {empty, a, b}, false},
        {"lifted at once", {a}, true},
        {"lifted halfway", {a, b, d}, true},
        {"along no line", {a, e}, true},
    };
    for (const auto& s : cases) {
        EXPECT_EQ(Stroke(s.dots), s.costs) << s.name;
        // Every stroke that ends unsolved wipes its trace.
        EXPECT_EQ(model_.remain_line_map().size(), 8u) << s.name;
        EXPECT_TRUE(model_.selected_lines().empty()) << s.name;
        EXPECT_TRUE(model_.progress_dot_stack().empty()) << s.name;
        EXPECT_EQ(model_.start_point(), nullptr) << s.name;
    }

    // A stroke begun on an empty point ends at once: the layer is told so.
    EXPECT_EQ(Input(kControlBegan, 1, 1).layer_control, kControlEnded);
    Input(kControlEnded, 0, 0);
    const DrawOnceModel::StepResult began = Input(kControlBegan, 0, 0);
    EXPECT_EQ(began.layer_control, kControlMoving);
    EXPECT_TRUE(began.click);

    // Back over a traced line is refused: the rubber band follows the
    // finger from the last dot.
    EXPECT_TRUE(Input(kControlMoving, 2, 0).click);
    EXPECT_FALSE(Input(kControlMoving, 0, 0).click);
    EXPECT_EQ(model_.progress_dot_stack().back()->alias, 'b');
    EXPECT_TRUE(model_.drawing_line().visible);
    EXPECT_EQ(model_.drawing_line().from, engine::Point(200, 0));
    EXPECT_EQ(model_.drawing_line().to, engine::Point(0, 0));
    // A dot visited again is drawn selected once.
    Input(kControlMoving, 2, 2);
    Input(kControlMoving, 0, 0);
    Input(kControlMoving, 0, 2);
    Input(kControlMoving, 2, 0);
    EXPECT_EQ(model_.selected_lines().size(), 5u);
    EXPECT_EQ(model_.selected_dots(), (std::vector<char>{'a', 'b', 'd', 'c'}));
    EXPECT_EQ(model_.progress_dot_stack().size(), 6u);
    EXPECT_FALSE(model_.drawing_line().visible);
}

TEST_F(DrawOnceModelTest, LastLineSolvesAndLaterInputChangesNothing) {
    LoadHouse();
    Input(kControlBegan, 0, 0);
    const float path[][2] = {{2, 0}, {2, 2}, {1, 3}, {0, 2}, {2, 2}, {0, 0}, {0, 2}};
    for (const auto& p : path) Input(kControlMoving, p[0], p[1]);
    EXPECT_FALSE(model_.IsPuzzleCompleted());
    Input(kControlMoving, 2, 0);
    EXPECT_TRUE(model_.IsPuzzleCompleted());
    // Lifted in the same frame: neither restored nor a cost.
    EXPECT_FALSE(Input(kControlEnded, 0, 0).lost_half_star);
    EXPECT_TRUE(model_.IsPuzzleCompleted());
    EXPECT_EQ(model_.selected_lines().size(), 8u);
    model_.set_completed(true);
    EXPECT_FALSE(Input(kControlBegan, 0, 0).click);
    EXPECT_FALSE(Input(kControlEnded, 0, 0).lost_half_star);
    // The answer on a solved board does nothing.
    model_.ShowAnswer();
    EXPECT_EQ(model_.selected_lines().size(), 8u);
}

TEST_F(DrawOnceModelTest, ShownAnswerTracesWhatRemains) {
    LoadHouse();
    Input(kControlBegan, 0, 0);
    Input(kControlMoving, 2, 0);
    model_.ShowAnswer();
    EXPECT_TRUE(model_.IsPuzzleCompleted());
    EXPECT_EQ(model_.selected_lines().size(), 8u);
    EXPECT_EQ(model_.selected_dots().size(), 5u);

    // A figure without lines is never solved, answer or not.
    DrawOnceModel::Data data;
    data.stage_width = data.stage_height = 2;
    data.dots.emplace_back('a', engine::Point(0, 0));
    model_.Reset(data, 100);
    model_.ShowAnswer();
    EXPECT_FALSE(model_.IsPuzzleCompleted());
}

}  // namespace
