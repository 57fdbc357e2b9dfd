// The sliding tiles' rules without sprites: reading the arguments, the
// moves of the gap and of the tiles, the solved test, the scramble and the
// shown answer.
#include "puzzles/cell_puzzle/model/cells_puzzle_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "utils/random_util.h"

namespace {

using Model = CellsPuzzleModel;

engine::RefPtr<engine::Dictionary> Args(std::initializer_list<std::pair<const char*, int>> values) {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    for (const auto& [key, value] : values) args->setObject(engine::Integer::create(value), key);
    return args;
}

Model Board(int x, int y, int shuffle = 10, int blank = -1) {
    Model model;
    Model::Params params;
    params.x_size = x;
    params.y_size = y;
    params.shuffle_num = shuffle;
    params.blank_index = blank;
    model.Build(params);
    return model;
}

// A seeded source for RandomUtil for one test, the system's again after.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {
        RandomUtil::SetSourceForTesting([this] { return static_cast<std::uint32_t>(engine_()); });
    }
    ~SeededRandom() { RandomUtil::SetSourceForTesting(nullptr); }

private:
    std::mt19937 engine_;
};

class ConstantRandom {
public:
    explicit ConstantRandom(std::uint32_t value) {
        RandomUtil::SetSourceForTesting([value] { return value; });
    }
    ~ConstantRandom() { RandomUtil::SetSourceForTesting(nullptr); }
};

// Every position holds one entry and the two maps agree.
void ExpectPermutation(const Model& model) {
    std::vector<bool> seen(model.cell_count(), false);
    for (int p = 0; p < model.cell_count(); ++p) {
        const int origin = model.OriginAt(p);
        ASSERT_GE(origin, 0);
        ASSERT_LT(origin, model.cell_count());
        EXPECT_FALSE(seen[origin]) << "origin " << origin << " twice";
        seen[origin] = true;
        EXPECT_EQ(model.PositionOf(origin), p);
    }
    EXPECT_EQ(model.OriginAt(model.blank_position()), model.blank_origin());
}

// Reachable by moves of the gap: the permutation's parity equals the parity
// of the gap's city-block distance from its origin (each move is one swap
// and one step).
bool IsReachable(const Model& model) {
    std::vector<int> perm(model.cell_count());
    for (int p = 0; p < model.cell_count(); ++p) perm[p] = model.OriginAt(p);
    int swaps = 0;
    for (int i = 0; i < static_cast<int>(perm.size()); ++i)
        while (perm[i] != i) {
            std::swap(perm[i], perm[perm[i]]);
            ++swaps;
        }
    const int x = model.x_size();
    const int gap = model.blank_position(), home = model.blank_origin();
    const int steps = std::abs(gap % x - home % x) + std::abs(gap / x - home / x);
    return swaps % 2 == steps % 2;
}

TEST(CellsPuzzleModelTest, ReadsSizesInOrderAndRefusesAGapOutsideTheBoard) {
    const struct {
        const char* what;
        engine::RefPtr<engine::Dictionary> args;
        Model::ReadResult result;
        int x, y, shuffle, blank;
    } cases[] = {
        {"no arguments", nullptr, Model::ReadResult::kMissingSize, 0, 0, 0, -1},
        {"all four", Args({{"x_size", 4}, {"y_size", 3}, {"shuffle_num", 20}, {"blank_index", 0}}),
         Model::ReadResult::kOk, 4, 3, 20, 0},
        {"no blank index: the last", Args({{"x_size", 3}, {"y_size", 3}, {"shuffle_num", 30}}),
         Model::ReadResult::kOk, 3, 3, 30, -1},
        {"negative blank index: the last", Args({{"x_size", 3}, {"y_size", 3}, {"shuffle_num", 30}, {"blank_index", -4}}),
         Model::ReadResult::kOk, 3, 3, 30, -1},
        {"last position", Args({{"x_size", 3}, {"y_size", 2}, {"shuffle_num", 5}, {"blank_index", 5}}),
         Model::ReadResult::kOk, 3, 2, 5, 5},
        {"blank index past the board", Args({{"x_size", 3}, {"y_size", 2}, {"shuffle_num", 5}, {"blank_index", 6}}),
         Model::ReadResult::kBlankOutside, 3, 2, 5, -1},
        {"x size 0", Args({{"x_size", 0}, {"y_size", 3}, {"shuffle_num", 30}}), Model::ReadResult::kMissingSize,
         0, 0, 0, -1},
        {"no y size", Args({{"x_size", 3}, {"shuffle_num", 30}}), Model::ReadResult::kMissingSize, 3, 0, 0, -1},
        {"negative shuffle", Args({{"x_size", 3}, {"y_size", 3}, {"shuffle_num", -1}}),
         Model::ReadResult::kMissingSize, 3, 3, 0, -1},
    };
    for (const auto& c : cases) {
        Model::Params params;
        EXPECT_EQ(Model::ReadArgs(c.args.get(), &params), c.result) << c.what;
        EXPECT_EQ(params.x_size, c.x) << c.what;
        EXPECT_EQ(params.y_size, c.y) << c.what;
        EXPECT_EQ(params.shuffle_num, c.shuffle) << c.what;
        EXPECT_EQ(params.blank_index, c.blank) << c.what;
    }
}

TEST(CellsPuzzleModelTest, GapStartsAtTheBlankIndexOrTheLastPosition) {
    EXPECT_EQ(Board(3, 3).blank_position(), 8);
    EXPECT_EQ(Board(3, 3, 10, 0).blank_position(), 0);
    EXPECT_EQ(Board(4, 2).blank_position(), 7);
    // Refused by the reading, and refused again by the board itself.
    EXPECT_EQ(Board(3, 3, 10, 9).blank_position(), 8);
    EXPECT_TRUE(Board(3, 3).IsSuccess());
}

TEST(CellsPuzzleModelTest, OnlyTheGapsNeighboursInItsRowOrColumnMove) {
    // 3 x 3, the gap in the middle.
    const Model middle = Board(3, 3, 10, 4);
    const struct {
        int position;
        int direction;
    } around_middle[] = {
        {3, Model::kRight}, {5, Model::kLeft}, {1, Model::kDown}, {7, Model::kUp},
        {0, Model::kNone},  {8, Model::kNone}, {4, Model::kNone},  {-1, Model::kNone}, {9, Model::kNone},
    };
    for (const auto& c : around_middle) EXPECT_EQ(middle.MovableDirection(c.position), c.direction) << c.position;
    // Gap at the start of row 1: the end of row 0 is one position before it
    // but not in its row.
    const Model row_start = Board(3, 3, 10, 3);
    EXPECT_EQ(row_start.MovableDirection(2), Model::kNone);
    EXPECT_EQ(row_start.MovableDirection(4), Model::kLeft);
    EXPECT_EQ(row_start.MovableDirection(0), Model::kDown);
}

TEST(CellsPuzzleModelTest, GapStopsAtEveryEdgeOfARectangularBoard) {
    // 4 columns, 2 rows: the gap cannot go down from row 1 or up from row 0.
    const struct {
        int gap;
        int direction;
        bool moves;
        int to;
    } cases[] = {
        {7, Model::kDown, false, 7}, {7, Model::kRight, false, 7}, {7, Model::kUp, true, 3},
        {7, Model::kLeft, true, 6},  {0, Model::kUp, false, 0},    {0, Model::kLeft, false, 0},
        {0, Model::kDown, true, 4},  {3, Model::kRight, false, 3}, {4, Model::kLeft, false, 4},
        {5, Model::kNone, false, 5},
    };
    for (const auto& c : cases) {
        Model model = Board(4, 2, 10, c.gap);
        EXPECT_EQ(model.MoveBlank(c.direction), c.moves) << c.gap << " " << c.direction;
        EXPECT_EQ(model.blank_position(), c.to) << c.gap << " " << c.direction;
        ExpectPermutation(model);
    }
}

TEST(CellsPuzzleModelTest, TileMovesIntoTheGapAndBackToSolved) {
    Model model = Board(3, 3);
    EXPECT_FALSE(model.MoveTile(4));  // not next to the gap
    EXPECT_TRUE(model.IsSuccess());
    ASSERT_TRUE(model.MoveTile(7));  // slides right
    EXPECT_EQ(model.blank_position(), 7);
    EXPECT_EQ(model.OriginAt(8), 7);
    EXPECT_EQ(model.AdmissibleDistance(), 2);
    EXPECT_FALSE(model.IsSuccess());
    ASSERT_TRUE(model.MoveTile(4));  // slides down
    EXPECT_EQ(model.AdmissibleDistance(), 4);
    ASSERT_TRUE(model.MoveTile(7));  // back up
    ASSERT_TRUE(model.MoveTile(8));  // back left
    EXPECT_TRUE(model.IsSuccess());
    ExpectPermutation(model);
}

TEST(CellsPuzzleModelTest, EmptyBoardIsNeverSolvedAndMovesNothing) {
    Model model;
    EXPECT_FALSE(model.IsSuccess());
    EXPECT_FALSE(model.MoveBlank(Model::kUp));
    EXPECT_EQ(model.MovableDirection(0), Model::kNone);
    model.Shake();
    model.ShowAnswer();
    EXPECT_FALSE(model.IsSuccess());
    Model cleared = Board(3, 3);
    cleared.Clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_FALSE(cleared.IsSuccess());
}

TEST(CellsPuzzleModelTest, ScrambleIsFarFromSolvedReachableAndTheAnswerSolvesIt) {
    const struct {
        int x, y, shuffle, blank;
    } boards[] = {{3, 3, 30, -1}, {4, 4, 40, -1}, {5, 3, 20, -1}, {3, 3, 30, 0}, {4, 4, 40, 5}};
    for (const auto& b : boards) {
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
            SeededRandom random(seed);
            Model model = Board(b.x, b.y, b.shuffle, b.blank);
            model.Shake();
            SCOPED_TRACE(testing::Message() << b.x << "x" << b.y << " seed " << seed);
            ExpectPermutation(model);
            EXPECT_GT(model.AdmissibleDistance(), b.shuffle * 0.25);
            EXPECT_FALSE(model.IsSuccess());
            EXPECT_TRUE(IsReachable(model));
            model.ShowAnswer();
            EXPECT_TRUE(model.IsSuccess());
            EXPECT_EQ(model.blank_position(), model.blank_origin());
        }
    }
}

TEST(CellsPuzzleModelTest, ScrambleEndsOnBoardsThatCannotGetFarEnough) {
    // Each of these walked forever: a board with one cell never moves, a
    // 2 x 2 ring never gets 30 / 4 away, and no board gets INT_MAX / 4 away
    // (nor may the step count pass INT_MAX).
    const struct {
        int x, y, shuffle;
    } boards[] = {{1, 1, 30}, {2, 2, 30}, {2, 1, 50}, {1, 4, 40}, {3, 3, 1000000}, {4, 4, INT_MAX}};
    for (const auto& b : boards) {
        SeededRandom random(7);
        Model model = Board(b.x, b.y, b.shuffle);
        model.Shake();
        SCOPED_TRACE(testing::Message() << b.x << "x" << b.y << " shuffle " << b.shuffle);
        ExpectPermutation(model);
        EXPECT_TRUE(IsReachable(model));
        // A board that has a tile to move does not end solved.
        if (b.x * b.y > 1) {
            EXPECT_FALSE(model.IsSuccess());
        }
    }
    // A source that draws only one direction: the gap stops at the edge at
    // once and the passes run out.
    ConstantRandom up(0);
    Model model = Board(3, 3, 30);
    model.Shake();
    EXPECT_EQ(model.blank_position(), 2);
    EXPECT_EQ(model.AdmissibleDistance(), 4);
}

TEST(CellsPuzzleModelTest, TilesAreCutFromThePictureUprightOrStoredRotated) {
    const engine::Rect picture(10, 20, 300, 200);  // the upright size
    const struct {
        bool rotated;
        int i;
        engine::Rect rect;
    } cases[] = {
        // 3 columns of 100, 2 rows of 100.
        {false, 0, engine::Rect(10, 20, 100, 100)},
        {false, 2, engine::Rect(210, 20, 100, 100)},
        {false, 4, engine::Rect(110, 120, 100, 100)},
        // Stored a quarter turn clockwise (200 wide, 300 high in the
        // texture): the upright top row runs down the stored right edge.
        {true, 0, engine::Rect(110, 20, 100, 100)},
        {true, 2, engine::Rect(110, 220, 100, 100)},
        {true, 3, engine::Rect(10, 20, 100, 100)},
        {true, 5, engine::Rect(10, 220, 100, 100)},
    };
    for (const auto& c : cases) {
        const engine::Rect rect = Model::TileRect(picture, c.rotated, 3, 2, c.i);
        EXPECT_FLOAT_EQ(rect.origin.x, c.rect.origin.x) << c.rotated << " " << c.i;
        EXPECT_FLOAT_EQ(rect.origin.y, c.rect.origin.y) << c.rotated << " " << c.i;
        EXPECT_FLOAT_EQ(rect.size.width, c.rect.size.width) << c.rotated << " " << c.i;
        EXPECT_FLOAT_EQ(rect.size.height, c.rect.size.height) << c.rotated << " " << c.i;
    }
}

}  // namespace
