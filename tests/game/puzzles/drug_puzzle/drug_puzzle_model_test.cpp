// The drug regions board without its view: reading the puzzle, the regions
// and the solved test, the shown answer's lines and the stroke that draws
// and erases lines.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_search_manager.h"
#include "support/Harness.h"

namespace {

using Coord = DrugPuzzleCoord;

// A board of 3 x 2 cells:   a b c   (cells (1,1) (3,1) (5,1))
//                           d e f   (cells (1,3) (3,3) (5,3))
// Cells of 100 x 100 design pixels: the corner (i, j) lies at
// (100 i, 100 (2 - j)).
constexpr const char* kBoard = R"({"x_size": 3, "y_size": 2, "drugs": ["a", "b", "c", "d", "e", "f"]})";

engine::Point Corner(int i, int j) {
    return engine::Point(100.0f * static_cast<float>(i), 100.0f * static_cast<float>(2 - j));
}

class DrugPuzzleModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_ = engine::RefPtr<DrugPuzzleModel>::adopt(new DrugPuzzleModel);
        ASSERT_TRUE(model_->init());
    }
    // Reads the arguments (a JSON object's text).
    void Load(const std::string& json) {
        engine::RefPtr<engine::Dictionary> args = JsonParser::parseToDictionary(json.c_str());
        ASSERT_NE(args.get(), nullptr) << json;
        model_->ReloadData(args.get());
        model_->set_cell_size(engine::Size(100, 100));
    }
    void Lines(const std::vector<Coord>& edges) {
        for (const Coord& edge : edges) ASSERT_TRUE(model_->AddLineToData(model_->MakeLineByLineCoord(edge)));
    }
    std::set<Coord> LineEdges() const {
        std::set<Coord> edges;
        for (const auto& [edge, line] : model_->lines()) edges.insert(edge);
        return edges;
    }
    std::set<std::string> ShownKeys() const {
        std::set<std::string> keys;
        for (const auto& shown : model_->ShownLines()) keys.insert(shown.key);
        return keys;
    }
    void Drag(const std::vector<engine::Point>& path) {
        ASSERT_TRUE(model_->TouchBegan(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i) model_->TouchMoved(path[i]);
        model_->TouchEnded();
    }
    std::size_t Asserts() const { return h_.AssertTexts().size(); }

    testing_support::Harness h_;
    engine::RefPtr<DrugPuzzleModel> model_;
};

TEST_F(DrugPuzzleModelTest, ReadsTheBoardAndRefusesBadSizesBeforeUsingThem) {
    const struct {
        const char* json;
        unsigned int x, y;
        std::size_t cells;
        bool failed_check;
    } cases[] = {
        {kBoard, 3, 2, 6, false},
        // Missing sizes leave 0: an empty board, silently, unless drugs
        // were given for it.
        {R"({})", 0, 0, 0, false},
        {R"({"x_size": 3})", 3, 0, 0, false},
        {R"({"drugs": ["a"]})", 0, 0, 0, true},
        // Sizes that would wrap around as unsigned numbers or make millions
        // of corners.
        {R"({"x_size": -1, "y_size": 2, "drugs": ["a"]})", 0, 0, 0, true},
        {R"({"x_size": 0, "y_size": 2, "drugs": []})", 0, 0, 0, true},
        {R"({"x_size": 100000, "y_size": 100000, "drugs": []})", 0, 0, 0, true},
        // Drugs that do not fill the board exactly.
        {R"({"x_size": 2, "y_size": 2, "drugs": ["a", "b", "c"]})", 0, 0, 0, true},
        {R"({"x_size": 1, "y_size": 1, "drugs": ["a", "b"]})", 0, 0, 0, true},
        {R"({"x_size": 1, "y_size": 2, "drugs": ["a", 7]})", 0, 0, 0, true},
        {R"({"x_size": 1, "y_size": 1, "drugs": "a"})", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        const std::size_t before = Asserts();
        Load(c.json);
        EXPECT_EQ(model_->x_size(), c.x) << c.json;
        EXPECT_EQ(model_->y_size(), c.y) << c.json;
        EXPECT_EQ(model_->cells().size(), c.cells) << c.json;
        EXPECT_EQ(Asserts() > before, c.failed_check) << c.json;
        // An empty board takes no stroke and no line.
        if (c.cells == 0) {
            EXPECT_FALSE(model_->TouchBegan(engine::Point(0, 0))) << c.json;
            EXPECT_FALSE(model_->AddLineToData(model_->MakeLineByLineCoord(Coord(1, 2)))) << c.json;
        }
    }
    Load(kBoard);
    EXPECT_EQ(model_->cells()[4].coord, Coord(3, 3));
    EXPECT_EQ(model_->cells()[4].drug_key, "e");
}

TEST_F(DrugPuzzleModelTest, SolvedWhenEveryRequiredGroupHasARegionOfItsOwn) {
    const struct {
        const char* name;
        const char* drugs;
        const char* solutions;
        std::vector<Coord> lines;
        bool solved;
    } cases[] = {
        {"no solutions", R"("a","b","c","d","e","f")", "", {}, true},
        {"empty solutions", R"("a","b","c","d","e","f")", R"(, "solutions": [])", {}, true},
        {"one region for two groups", R"("a","b","c","d","e","f")", R"(, "solutions": ["{a,d}", "{b,c,e,f}"])", {},
         false},
        {"left column cut off", R"("a","b","c","d","e","f")", R"(, "solutions": ["{d,a}", "{b,c,e,f}"])",
         {{2, 1}, {2, 3}}, true},
        {"right drugs and one cell more", R"("a","b","c","d","e","f")", R"(, "solutions": ["{a,b,d}"])",
         {{4, 1}, {4, 3}}, false},
        {"regions nobody asked for", R"("a","b","c","d","e","f")", R"(, "solutions": ["{c,f}"])",
         {{4, 1}, {4, 3}}, true},
        {"a line inside a region changes nothing", R"("a","b","c","d","e","f")", R"(, "solutions": ["{c,f}"])",
         {{4, 1}, {4, 3}, {2, 1}}, true},
        {"two equal groups, one region", R"("r","g","r","g","r","g")", R"(, "solutions": ["{r,g}", "{r,g}"])",
         {{2, 1}, {2, 3}}, false},
        {"two equal groups, two regions", R"("r","g","r","g","r","g")", R"(, "solutions": ["{r,g}", "{g,r}"])",
         {{2, 1}, {2, 3}, {4, 1}, {4, 3}}, true},
        // The first group fails against the first region and takes the last;
        // the second still matches the first.
        {"data order against region order", R"("a","b","c","d","e","f")",
         R"(, "solutions": ["{c,f}", "{a,d}", "{b,e}"])", {{2, 1}, {2, 3}, {4, 1}, {4, 3}}, true},
        {"drug keys are exact texts", R"("a","b","c","d","e","f")", R"(, "solutions": ["{C,f}"])",
         {{4, 1}, {4, 3}}, false},
    };
    for (const auto& c : cases) {
        Load(std::string(R"({"x_size": 3, "y_size": 2, "drugs": [)") + c.drugs + "]" + c.solutions + "}");
        Lines(c.lines);
        EXPECT_EQ(model_->CheckComplete(), c.solved) << c.name;
    }
}

TEST_F(DrugPuzzleModelTest, RegionsComeInCellOrderAndStopAtLines) {
    Load(kBoard);
    // A wall between the columns 1 and 2 and under b.
    Lines({{4, 1}, {4, 3}, {3, 2}});
    const std::vector<DrugPuzzleSearchManager::Bundle> bundles = model_->search_manager()->MakeBundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(std::set<int>(bundles[0].begin(), bundles[0].end()), (std::set<int>{0, 1, 3, 4}));
    EXPECT_EQ(std::set<int>(bundles[1].begin(), bundles[1].end()), (std::set<int>{2, 5}));
    EXPECT_EQ(bundles[0].front(), 0);
    EXPECT_EQ(bundles[1].front(), 2);
}

TEST_F(DrugPuzzleModelTest, ShownAnswerDrawsExactlyTheInnerBordersOfItsRegions) {
    Load(R"({"x_size": 3, "y_size": 2, "drugs": ["a","b","c","d","e","f"],
             "solutions": ["{a,d}", "{b,c,e,f}"], "answers": ["{0,3}", "{1,2,4,5}"]})");
    // Lines the player drew go first.
    Lines({{4, 1}, {3, 2}});
    ASSERT_TRUE(model_->TouchBegan(Corner(1, 1)));
    EXPECT_TRUE(model_->ShowAnswer());
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{2, 1}, {2, 3}}));
    EXPECT_FALSE(model_->has_cur_touch_point());
    EXPECT_TRUE(model_->CheckComplete());
    // The edges between the cells of one region are inside it.
    for (const DrugPuzzleModel::AnswerMark& mark : model_->answer_results()) {
        const bool inside = mark.line_coord == Coord(1, 2) || mark.line_coord == Coord(4, 1) ||
                            mark.line_coord == Coord(3, 2) || mark.line_coord == Coord(4, 3) ||
                            mark.line_coord == Coord(5, 2);
        EXPECT_EQ(mark.mark, inside ? 'x' : 'o') << mark.line_coord.Key();
    }
    // A vertical answer line starts at its lower corner, a horizontal one at
    // its right corner.
    const DrugPuzzleModel::Line vertical = model_->MakeLineByLineCoord(Coord(2, 3));
    EXPECT_EQ(vertical.start_coord, Coord(1, 2));
    EXPECT_EQ(vertical.end_coord, Coord(1, 1));
    const DrugPuzzleModel::Line horizontal = model_->MakeLineByLineCoord(Coord(3, 2));
    EXPECT_EQ(horizontal.start_coord, Coord(2, 1));
    EXPECT_EQ(horizontal.end_coord, Coord(1, 1));
}

TEST_F(DrugPuzzleModelTest, AnswerWithCellsOffTheBoardOrNoAnswerIsNoSolution) {
    const std::size_t before = Asserts();
    Load(R"({"x_size": 3, "y_size": 2, "drugs": ["a","b","c","d","e","f"], "answers": ["{0,3,9}", "{-1}"]})");
    EXPECT_GT(Asserts(), before);
    ASSERT_EQ(model_->answers().size(), 2u);
    EXPECT_EQ(model_->answers()[0], (std::vector<int>{0, 3}));
    EXPECT_TRUE(model_->answers()[1].empty());

    Load(kBoard);
    Lines({{2, 1}});
    EXPECT_FALSE(model_->ShowAnswer());
    // The drawn lines still make way for the (empty) answer.
    EXPECT_TRUE(model_->lines().empty());
}

TEST_F(DrugPuzzleModelTest, StrokesStartOnAnyCornerButTheBoardsFour) {
    Load(kBoard);
    const struct {
        engine::Point at;
        bool taken;
    } cases[] = {
        {Corner(0, 0), false},
        {Corner(3, 0), false},
        {Corner(0, 2), false},
        {Corner(3, 2), false},
        {Corner(1, 0), true},  // on the border
        {Corner(0, 1), true},
        {Corner(2, 1), true},
        // Nearest corner; left of the grid counts for its first column.
        {engine::Point(-80, 100), true},
        {engine::Point(140, 130), true},
        // More than half a cell right of or below the grid: no corner.
        {engine::Point(360, 100), false},
        {engine::Point(100, -60), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model_->TouchBegan(c.at), c.taken) << c.at.x << "," << c.at.y;
        model_->TouchEnded();
    }
}

TEST_F(DrugPuzzleModelTest, StrokeTogglesTheEdgeItCrossesAtTheNextCorner) {
    Load(kBoard);
    // Along the border: nothing.
    Drag({Corner(1, 0), Corner(2, 0)});
    EXPECT_TRUE(model_->lines().empty());

    // Down from (1, 0): the edge (2, 1) grows toward the finger and is
    // committed at the corner (1, 1).
    ASSERT_TRUE(model_->TouchBegan(Corner(1, 0)));
    EXPECT_FALSE(model_->TouchMoved(engine::Point(100, 160)));
    EXPECT_TRUE(model_->lines().empty());
    EXPECT_EQ(ShownKeys(), (std::set<std::string>{"{2,1}"}));
    EXPECT_TRUE(model_->TouchMoved(Corner(1, 1)));
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{2, 1}}));
    EXPECT_EQ(model_->cur_touch_point(), Coord(1, 1));
    // On along the same stroke to the right: (3, 2).
    EXPECT_TRUE(model_->TouchMoved(Corner(2, 1)));
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{2, 1}, {3, 2}}));
    model_->TouchEnded();

    // Lifted halfway: the partial line goes.
    ASSERT_TRUE(model_->TouchBegan(Corner(2, 1)));
    model_->TouchMoved(engine::Point(240, 100));
    EXPECT_EQ(ShownKeys().count("{5,2}"), 1u);
    model_->TouchEnded();
    EXPECT_EQ(ShownKeys(), (std::set<std::string>{"{2,1}", "{3,2}"}));

    // Followed halfway and turned back: the line is whole again.
    ASSERT_TRUE(model_->TouchBegan(Corner(1, 1)));
    model_->TouchMoved(engine::Point(100, 140));
    model_->TouchEnded();
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{2, 1}, {3, 2}}));
    for (const auto& shown : model_->ShownLines()) EXPECT_FALSE(shown.to_finger) << shown.key;

    // Followed to the far corner: erased.
    Drag({Corner(1, 1), Corner(1, 0)});
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{3, 2}}));
}

// Back and forth over one edge in one stroke: each arrival at a corner
// toggles the edge, and what is committed is exactly what is shown.
TEST_F(DrugPuzzleModelTest, BackAndForthInOneStrokeCommitsWhatIsShown) {
    Load(kBoard);
    ASSERT_TRUE(model_->TouchBegan(Corner(1, 0)));
    const engine::Point ends[] = {Corner(1, 1), Corner(1, 0), Corner(1, 1), Corner(1, 0), Corner(1, 1)};
    bool drawn = false;
    for (const engine::Point& end : ends) {
        EXPECT_TRUE(model_->TouchMoved(end));
        drawn = !drawn;
        EXPECT_EQ(model_->HasLine(Coord(2, 1)), drawn);
        EXPECT_EQ(ShownKeys().count("{2,1}"), drawn ? 1u : 0u);
    }
    model_->TouchEnded();
    EXPECT_EQ(LineEdges(), (std::set<Coord>{{2, 1}}));
    EXPECT_EQ(ShownKeys(), (std::set<std::string>{"{2,1}"}));

    // The same from a line that was there before the stroke.
    ASSERT_TRUE(model_->TouchBegan(Corner(1, 1)));
    EXPECT_TRUE(model_->TouchMoved(Corner(1, 0)));
    EXPECT_FALSE(model_->HasLine(Coord(2, 1)));
    EXPECT_TRUE(model_->TouchMoved(Corner(1, 1)));
    EXPECT_TRUE(model_->TouchMoved(Corner(1, 0)));
    model_->TouchEnded();
    EXPECT_TRUE(model_->lines().empty());
    EXPECT_TRUE(model_->ShownLines().empty());
}

}  // namespace
