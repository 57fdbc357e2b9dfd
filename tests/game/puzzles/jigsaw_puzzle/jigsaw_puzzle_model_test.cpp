// The jigsaw's rules without nodes: the arguments read with bad data, the
// goals, the drag range, the snap tolerance, the completion walk, both
// layouts (a board without pieces or without width divides by nothing) and
// the shown answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/jigsaw_puzzle/model/jigsaw_puzzle_model.h"
#include "support/PlatformCapture.h"
#include "utils/random_util.h"

namespace {

using engine::Point;
using engine::Size;

engine::RefPtr<engine::Dictionary> Args(const std::string& json) {
    return engine::RefPtr<engine::Dictionary>(JsonParser::parseToDictionary(json.c_str()));
}

const char kThreePieces[] =
    R"({"system_key": "p_jig", "position_x": [0, 1000, 2000], "position_y": [0, 0, 1200],
        "i_align": 0, "s_align": 0})";

// A 600 x 700 background under a 300 x 240 outline picture at its top;
// pieces of 100 x 120.
JigsawPuzzleModel Board(const std::string& json = kThreePieces, const Size& background = Size(600, 700)) {
    JigsawPuzzleModel model;
    EXPECT_TRUE(model.Load(Args(json).get())) << json;
    model.SetGeometry(background, Size(300, 240), std::vector<Size>(model.piece_count(), Size(100, 120)));
    return model;
}

// Where the piece lies when it sits on its place.
Point PlaceCentre(const JigsawPuzzleModel& model, int index) {
    const JigsawPuzzleModel::Piece* piece = model.piece(index);
    return Point(piece->goal.x + piece->size.width / 2, piece->goal.y - piece->size.height / 2);
}

// Drops the piece at the offset from its place's centre.
void DropAt(JigsawPuzzleModel& model, int index, const Point& offset) {
    model.DragBy(index, PlaceCentre(model, index) + offset - model.piece(index)->position);
}

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1) {
        RandomUtil::SetSourceForTesting([this] {
            state_ = state_ * 1664525u + 1013904223u;
            return state_ >> 8;
        });
    }
    ~SeededRandom() { RandomUtil::SetSourceForTesting(nullptr); }

private:
    std::uint32_t state_;
};

TEST(JigsawPuzzleModelTest, BadArgumentsAreRefusedWithTheFailedCheck) {
    const char* const kBad[] = {
        "null",
        R"({"position_x": [0], "position_y": [0], "i_align": 0, "s_align": 0})",
        R"({"system_key": "k", "position_y": [0], "i_align": 0, "s_align": 0})",
        R"({"system_key": "k", "position_x": [0], "i_align": 0, "s_align": 0})",
        R"({"system_key": "k", "position_x": [0], "position_y": [0], "s_align": 0})",
        R"({"system_key": "k", "position_x": [0], "position_y": [0], "i_align": 0})",
        R"({"system_key": "k", "position_x": [0, 1], "position_y": [0], "i_align": 0, "s_align": 0})",
        R"({"system_key": "k", "position_x": ["a"], "position_y": [0], "i_align": 0, "s_align": 0})",
        R"({"system_key": "k", "position_x": 5, "position_y": [0], "i_align": 0, "s_align": 0})",
    };
    for (const char* json : kBad) {
        testing_support::PlatformCapture capture;
        JigsawPuzzleModel model;
        EXPECT_FALSE(model.Load(json == std::string("null") ? nullptr : Args(json).get())) << json;
        EXPECT_EQ(model.piece_count(), 0) << json;
        ASSERT_EQ(capture.assertTexts().size(), 1u) << json;
        EXPECT_NE(capture.assertTexts()[0].find("LoadData"), std::string::npos) << capture.assertTexts()[0];
    }
    // Good data after bad: read whole.
    JigsawPuzzleModel model = Board();
    EXPECT_EQ(model.key(), "p_jig");
    EXPECT_EQ(model.piece_count(), 3);
    EXPECT_EQ(model.position_ys(), (std::vector<int>{0, 0, 1200}));
}

TEST(JigsawPuzzleModelTest, GoalsAndDragRangeFollowThePictures) {
    JigsawPuzzleModel model = Board();
    // Tenths of a pixel, from the outline picture's top-left corner.
    EXPECT_EQ(model.piece(0)->goal, Point(0, 240));
    EXPECT_EQ(model.piece(1)->goal, Point(100, 240));
    EXPECT_EQ(model.piece(2)->goal, Point(200, 120));
    EXPECT_EQ(PlaceCentre(model, 2), Point(250, 60));
    EXPECT_EQ(model.piece(3), nullptr);

    struct Case {
        int i_align;
        float solution_y;
    };
    for (const Case& c : {Case{0, 580}, Case{1, 350}, Case{2, 0}, Case{-1, 0}}) {
        JigsawPuzzleModel aligned =
            Board(R"({"system_key": "k", "position_x": [0], "position_y": [0], "s_align": 0, "i_align": )" +
                  std::to_string(c.i_align) + "}");
        EXPECT_EQ(aligned.solution_y(), c.solution_y) << c.i_align;
        // The piece's centre keeps the whole piece over the background.
        const Size piece(100, 120);
        EXPECT_EQ(aligned.GetMinX(piece), -100);
        EXPECT_EQ(aligned.GetMaxX(piece), 400);
        EXPECT_EQ(aligned.GetMinY(piece), 120 - c.solution_y + 60) << c.i_align;
        EXPECT_EQ(aligned.GetMaxY(piece) - aligned.GetMinY(piece), 700 - 120);
    }

    // A drag beyond the background stops at its edges.
    EXPECT_EQ(model.DragBy(0, Point(-5000, 5000)), Point(-100, 180));
    EXPECT_EQ(model.DragBy(0, Point(9000, -9000)), Point(400, -400));
    EXPECT_EQ(model.DragBy(0, Point(-10, 10)), Point(390, -390));
    EXPECT_EQ(model.DragBy(7, Point(1, 1)), Point());
}

TEST(JigsawPuzzleModelTest, DropSnapsOnlyStrictlyWithinATenthOfItsSize) {
    struct Case {
        Point offset;
        bool snaps;
    };
    // Pieces of 100 x 120: a tenth is 10 across and 12 up.
    const Case kCases[] = {
        {Point(0, 0), true},      {Point(9.9f, 11.9f), true}, {Point(-9.9f, -11.9f), true},
        {Point(10, 0), false},    {Point(-10, 0), false},     {Point(0, 12), false},
        {Point(9.9f, 12), false}, {Point(30, 40), false},
    };
    for (const Case& c : kCases) {
        JigsawPuzzleModel model = Board();
        DropAt(model, 2, c.offset);
        EXPECT_EQ(model.CheckGoal(2), c.snaps) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(model.piece(2)->on_goal, c.snaps);
        // A snapped piece sits exactly on its place.
        if (c.snaps) {
            EXPECT_EQ(model.piece(2)->position, PlaceCentre(model, 2));
        }
        // It snaps once.
        EXPECT_FALSE(model.CheckGoal(2));
    }
}

TEST(JigsawPuzzleModelTest, CompletionWalksToTheFirstLoosePiece) {
    JigsawPuzzleModel model = Board();
    model.LayOut();
    // Pieces 1 and 2 lie on their places, 0 does not: the walk stops at 0.
    DropAt(model, 1, Point(2, 2));
    DropAt(model, 2, Point());
    DropAt(model, 0, Point(50, 0));
    EXPECT_TRUE(model.CheckComplete().empty());
    EXPECT_FALSE(model.piece(1)->on_goal);
    EXPECT_FALSE(model.IsSolved());
    // Piece 0 dropped well: all three snap, in index order.
    DropAt(model, 0, Point(-3, 1));
    EXPECT_EQ(model.CheckComplete(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(model.IsSolved());
    EXPECT_TRUE(model.CheckComplete().empty());

    // No pieces: solved at once.
    JigsawPuzzleModel empty =
        Board(R"({"system_key": "k", "position_x": [], "position_y": [], "i_align": 0, "s_align": 0})");
    EXPECT_TRUE(empty.CheckComplete().empty());
    EXPECT_TRUE(empty.IsSolved());
}

TEST(JigsawPuzzleModelTest, ShownAnswerPlacesEveryPieceAndTheNextWalkSnapsThem) {
    JigsawPuzzleModel model = Board();
    model.LayOut();
    model.ShowAnswer();
    for (int i = 0; i < model.piece_count(); ++i) {
        EXPECT_EQ(model.piece(i)->position, PlaceCentre(model, i));
        EXPECT_FALSE(model.piece(i)->on_goal) << "the flags stay";
    }
    // Still draggable; the next drop's walk snaps every piece on its place.
    DropAt(model, 2, Point(5, 5));
    EXPECT_TRUE(model.CheckGoal(2));
    EXPECT_EQ(model.CheckComplete(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(model.IsSolved());
}

TEST(JigsawPuzzleModelTest, RandomLayoutRestsEveryPieceOnTheBottomEdge) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        SeededRandom random(seed);
        JigsawPuzzleModel model = Board();
        EXPECT_TRUE(model.LayOut());
        for (int i = 0; i < model.piece_count(); ++i) {
            const JigsawPuzzleModel::Piece* piece = model.piece(i);
            EXPECT_GE(piece->position.x, model.GetMinX(piece->size));
            EXPECT_LE(piece->position.x, model.GetMaxX(piece->size));
            EXPECT_EQ(piece->position.y, model.GetMinY(piece->size));
            EXPECT_GE(piece->z, 0);
            EXPECT_LT(piece->z, model.piece_count());
            EXPECT_FALSE(piece->on_goal);
        }
    }
}

TEST(JigsawPuzzleModelTest, RowLayoutStacksRowsFromTheBottomAcrossTheFullWidth) {
    // Seven pieces of 100 on a 300-wide background: three rows of three,
    // three and one.
    JigsawPuzzleModel model = Board(
        R"({"system_key": "k", "position_x": [0, 0, 0, 0, 0, 0, 0], "position_y": [0, 0, 0, 0, 0, 0, 0],
            "i_align": 1, "s_align": 1})",
        Size(300, 700));
    ASSERT_TRUE(model.LayOut());
    // Background to outline-picture space: x by (300 - 300) / 2, y by
    // 120 - 350.
    const float row_height = 120 + JigsawPuzzleModel::kRowGap;
    const float offset_y = 120 - 350;
    struct Expect {
        int index;
        float x, y;
    };
    const Expect kExpect[] = {
        {0, 50, 2.5f * row_height + offset_y}, {2, 250, 2.5f * row_height + offset_y},
        {4, 150, 1.5f * row_height + offset_y},
        // The last row's only piece in the middle of the whole width.
        {6, 150, 0.5f * row_height + offset_y},
    };
    for (const Expect& e : kExpect) EXPECT_EQ(model.piece(e.index)->position, Point(e.x, e.y)) << e.index;

    // Other layouts show no piece.
    JigsawPuzzleModel hidden =
        Board(R"({"system_key": "k", "position_x": [0], "position_y": [0], "i_align": 0, "s_align": 2})");
    EXPECT_FALSE(hidden.LayOut());
}

TEST(JigsawPuzzleModelTest, RowLayoutWithoutPiecesOrWidthIsTheFailedCheck) {
    struct Case {
        const char* json;
        Size background;
    };
    const Case kCases[] = {
        {R"({"system_key": "k", "position_x": [], "position_y": [], "i_align": 0, "s_align": 1})", Size(600, 700)},
        {R"({"system_key": "k", "position_x": [1, 2], "position_y": [1, 2], "i_align": 0, "s_align": 1})",
         Size(0, 700)},
    };
    for (const Case& c : kCases) {
        JigsawPuzzleModel model = Board(c.json, c.background);
        testing_support::PlatformCapture capture;
        EXPECT_FALSE(model.LayOut()) << c.json;
        ASSERT_EQ(capture.assertTexts().size(), 1u) << c.json;
        EXPECT_NE(capture.assertTexts()[0].find("ArrangeCellInRow"), std::string::npos);
    }
}

}  // namespace
