// The sliding blocks' rules without a screen: the arguments and their bad
// forms, the drag rule, the agent's exit, undo and the starting board again,
// and, over many random boards, that no drag however fast ever lets pieces
// overlap or leave the board.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/unblock_puzzle/model/unblock_puzzle_model.h"
#include "support/PlatformCapture.h"

// Each test describes a board as a BoardSetup, which Args turns into the dictionary that LoadArgs
// reads and Model hands back loaded. Drag then plays one whole gesture on a piece, and the tests
// compare the rectangles it leaves. Sound is the shared invariant check: it works out the held
// squares afresh from the pieces and compares them with the model's own list. Positions count in
// squares from the bottom left, so a larger y is higher up. PrintTo lets gtest show a rectangle in
// readable form when a comparison fails.
void PrintTo(const UnblockRect& r, std::ostream* out) {
    *out << "{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h << "}}";
}

namespace {

// A piece's place in the list is the cell number the tests use, and its flag on the board is that
// number plus one. The key becomes its entry in obj_images; a piece whose key equals the board's
// agent string becomes the agent.
struct PieceSetup {
    int x, y, w, h;
    const char* key;
};

// The default exit starts at x 6, one past the last column (5) of the default six, so it counts as
// an exit to the right. A test that changes the columns but needs an exit must move it as well.
struct BoardSetup {
    int columns = 6;
    int rows = 6;
    std::vector<PieceSetup> pieces;
    const char* agent = "red";
    const char* exit = "{{6,3},{2,1}}";
    bool restrict = false;
};

// Entry i of obj_arrange and entry i of obj_images describe the same piece, so both arrays are
// filled in one loop.
engine::RefPtr<engine::Dictionary> Args(const BoardSetup& board) {
    auto args = engine::makeRef<engine::Dictionary>();
    auto* arranges = engine::Array::create();
    auto* images = engine::Array::create();
    for (const PieceSetup& p : board.pieces) {
        // Rectangles travel as text: the demo's agent becomes "{{0,3},{2,1}}".
        arranges->addObject(engine::String::create(engine::formatString("{{%d,%d},{%d,%d}}", p.x, p.y, p.w, p.h)));
        images->addObject(engine::String::create(p.key));
    }
    args->setObject(arranges, "obj_arrange");
    args->setObject(images, "obj_images");
    args->setObject(engine::Integer::create(board.columns), "x_size");
    args->setObject(engine::Integer::create(board.rows), "y_size");
    args->setObject(engine::Integer::create(96), "height");
    args->setObject(engine::Integer::create(board.restrict ? 1 : 0), "move_restrict");
    // A null agent or exit leaves its entry out altogether, which is how the "no agent" case gets
    // its board.
    if (board.agent) args->setObject(engine::String::create(board.agent), "agent");
    if (board.exit) args->setObject(engine::String::create(board.exit), "solutions");
    return args;
}

engine::RefPtr<UnblockPuzzleModel> Model(const BoardSetup& board) {
    auto model = engine::makeRef<UnblockPuzzleModel>();
    // The temporary from Args lives until the end of this statement, so the dictionary exists for
    // the whole of LoadArgs.
    model->LoadArgs(Args(board).get());
    return model;
}

// The demo's first board: the agent "red" on row 3, the exit to the right.
BoardSetup Demo() {
    BoardSetup board;
    board.restrict = true;
    // The order matters, as tests address these pieces by index: 0 is the agent, 2 and 5 the
    // pieces that the undo test drags.
    board.pieces = {{0, 3, 2, 1, "red"},  {3, 2, 1, 2, "wood"}, {3, 4, 2, 1, "wood"},
                   {1, 1, 3, 1, "wood"}, {0, 1, 1, 2, "wood"}, {2, 5, 2, 1, "wood"},
                   {5, 0, 1, 2, "wood"}, {1, 4, 1, 2, "wood"}, {2, 2, 1, 3, "wood"}};
    return board;
}

UnblockRect Rect(int x, int y, int w, int h) {
    return UnblockRect{x, y, w, h};
}

// One whole drag: began, moved by each step (in squares), ended.
void Drag(UnblockPuzzleModel& model, int cell, const std::vector<engine::Point>& steps) {
    // Steps are movements since the previous event, not distances from the start: {0,1} then
    // {0,-0.5} ends half a square above it. An empty list is a tap without movement.
    model.BeginDrag(cell);
    for (const engine::Point& step : steps) model.DragBy(cell, step);
    model.EndDrag(cell);
}

// Every piece on the board over its own squares only, the hold list saying
// the same, and every picture (also between squares) over squares that are
// free or its own.
::testing::AssertionResult Sound(const UnblockPuzzleModel& model) {
    // One entry per square, row by row, 0 meaning free. On a board six wide, square (3,1) is entry
    // 1 * 6 + 3 = 9.
    std::vector<int> seen(model.x_size() * model.y_size(), 0);
    for (const UnblockPiece& piece : model.cell_list()) {
        // This has to come before the squares are marked, since a piece off the board would index
        // outside the vector.
        if (model.IsInInvalidArea(piece.rect))
            return ::testing::AssertionFailure() << "piece " << piece.flag << " off the board";
        for (int j = 0; j < piece.rect.w; ++j)
            for (int k = 0; k < piece.rect.h; ++k) {
                int& square = seen[(piece.rect.y + k) * model.x_size() + piece.rect.x + j];
                // Works because flags start at 1: a square that is not 0 was already claimed by an
                // earlier piece.
                if (square) return ::testing::AssertionFailure() << "pieces " << square << " and " << piece.flag;
                square = piece.flag;
            }
        // The small margin keeps float error from counting as a touched square. A piece one wide
        // at x 2.0 covers column 2 only (floor 2.001 to ceil 2.999), while at 2.4 it covers
        // columns 2 and 3.
        const int x0 = static_cast<int>(std::floor(piece.pos.x + 1e-3f));
        const int y0 = static_cast<int>(std::floor(piece.pos.y + 1e-3f));
        const int x1 = static_cast<int>(std::ceil(piece.pos.x + piece.rect.w - 1e-3f));
        const int y1 = static_cast<int>(std::ceil(piece.pos.y + piece.rect.h - 1e-3f));
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) {
                const int held = model.HoldAt(x, y);
                // HoldAt gives -1 off the board, so a picture sticking out over the edge fails
                // here too.
                if (held != 0 && held != piece.flag)
                    return ::testing::AssertionFailure()
                           << "picture of " << piece.flag << " over " << held << " at " << x << "," << y;
            }
    }
    if (seen != model.hold_list()) return ::testing::AssertionFailure() << "hold list out of step";
    return ::testing::AssertionSuccess();
}

TEST(UnblockPuzzleModelTest, LoadsPiecesTheirIdsTheAgentAndTheSquaresTheyHold) {
    auto model = Model(Demo());
    ASSERT_EQ(model->cell_list().size(), 9u);
    EXPECT_EQ(model->x_size(), 6u);
    EXPECT_EQ(model->height(), 96u);
    EXPECT_TRUE(model->move_restrict());
    EXPECT_EQ(model->agent_cell(), 0);
    EXPECT_TRUE(model->cell_list()[0].agent);
    EXPECT_FALSE(model->cell_list()[1].agent);
    EXPECT_EQ(model->solution(), Rect(6, 3, 2, 1));
    EXPECT_EQ(model->cell_list()[3].flag, 4);
    EXPECT_EQ(model->HoldAt(0, 3), 1);
    EXPECT_EQ(model->HoldAt(1, 3), 1);
    // Cell 3 starts at x 1 and is three wide, so this is its last square, holding flag 4.
    EXPECT_EQ(model->HoldAt(3, 1), 4);
    EXPECT_EQ(model->HoldAt(5, 5), 0);
    EXPECT_EQ(model->HoldAt(6, 0), -1);
    EXPECT_TRUE(Sound(*model));
    // Rotated means lying: cell 1 is one wide and two high, cell 2 is two wide and one high.
    EXPECT_TRUE(model->cell_list()[1].IsRotated() == false);
    EXPECT_TRUE(model->cell_list()[2].IsRotated());
}

TEST(UnblockPuzzleModelTest, ALaterPieceOfTheAgentsPictureTakesOver) {
    BoardSetup board;
    board.pieces = {{0, 3, 2, 1, "red"}, {0, 0, 2, 1, "red"}};
    auto model = Model(board);
    EXPECT_EQ(model->agent_cell(), 1);
    // The earlier piece must lose its mark, or two pieces would count as the agent.
    EXPECT_FALSE(model->cell_list()[0].agent);
    EXPECT_TRUE(model->cell_list()[1].agent);
}

TEST(UnblockPuzzleModelTest, BadArgumentsAreCheckedAndLeaveABoardThatIsSafeToPlay) {
    // The field pieces is how many survive loading, and checked is whether loading must raise an
    // assert. A bad size drops the whole board, a bad piece only itself, and a missing agent is
    // accepted silently.
    const struct {
        const char* what;
        BoardSetup board;
        std::size_t pieces;
        bool checked;
    } cases[] = {
        {"no squares", [] { BoardSetup s = Demo(); s.columns = 0; return s; }(), 0, true},
        {"negative rows", [] { BoardSetup s = Demo(); s.rows = -3; return s; }(), 0, true},
        {"absurd size", [] { BoardSetup s = Demo(); s.columns = 100000; return s; }(), 0, true},
        {"a piece of no width", [] { BoardSetup s; s.pieces = {{0, 0, 0, 1, "a"}, {2, 2, 1, 2, "b"}}; return s; }(), 1,
         true},
        {"no agent", [] { BoardSetup s = Demo(); s.agent = nullptr; return s; }(), 9, false},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps one case's asserts from counting for the next.
        testing_support::PlatformCapture capture;
        auto model = Model(c.board);
        EXPECT_EQ(model->cell_list().size(), c.pieces) << c.what;
        EXPECT_EQ(!capture.assertTexts().empty(), c.checked) << c.what;
        EXPECT_TRUE(Sound(*model)) << c.what;
        // Whatever came of it, drags and the exit test are safe.
        for (int cell = 0; cell < static_cast<int>(model->cell_list().size()); ++cell)
            Drag(*model, cell, {{3, 0}, {0, -4}});
        EXPECT_TRUE(Sound(*model)) << c.what;
        // No agent exists in these cases: three boards load no pieces, the keys "a" and "b" do not
        // match "red", and the last names no agent.
        EXPECT_FALSE(model->IsFinishableState()) << c.what;
        EXPECT_FALSE(model->IsSolved()) << c.what;
    }

    // Arrays of different length: the pieces both describe.
    testing_support::PlatformCapture capture;
    BoardSetup board = Demo();
    auto args = Args(board);
    // Leaves nine rectangles but eight keys, so the ninth piece is dropped with a single assert.
    engine::as<engine::Array>(args->objectForKey("obj_images"))->removeLastObject();
    auto model = engine::makeRef<UnblockPuzzleModel>();
    model->LoadArgs(args.get());
    EXPECT_EQ(model->cell_list().size(), 8u);
    EXPECT_EQ(capture.assertTexts().size(), 1u);

    // No arguments at all: an empty board.
    model->Reset();
    // The same model held eight pieces a moment ago, so the empty lists also show that none of
    // them stayed behind.
    model->LoadArgs(nullptr);
    EXPECT_TRUE(model->cell_list().empty());
    EXPECT_TRUE(model->hold_list().empty());
}

TEST(UnblockPuzzleModelTest, DragsMoveAlongOneAxisOverFreeSquaresAndSnapToTheNearest) {
    BoardSetup free_board;
    // The tall piece has one free column to its right before the stone at (4,2) blocks its lower
    // square.
    free_board.pieces = {{2, 2, 1, 2, "tall"}, {4, 2, 1, 1, "stone"}, {0, 0, 2, 1, "red"}};
    BoardSetup restricted = free_board;
    restricted.restrict = true;
    // At exactly half, the result depends on the path. From row 2, moving 0.5 gives 2.5 and keeps
    // row 2; moving 1 and then back 0.5 also gives 2.5 but keeps row 3, the last row it held. A
    // square piece counts as upright under the restriction.
    const struct {
        const char* what;
        BoardSetup board;
        int cell;
        std::vector<engine::Point> steps;
        UnblockRect expected;
    } cases[] = {
        {"up two", free_board, 0, {{0, 0.5f}, {0, 0.5f}, {0, 1}}, Rect(2, 4, 1, 2)},
        {"the board's top stops it", free_board, 0, {{0, 1}, {0, 1}, {0, 1}}, Rect(2, 4, 1, 2)},
        {"right until the stone", free_board, 0, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, Rect(3, 2, 1, 2)},
        {"the first movement picks the axis", free_board, 0, {{0.6f, 0.2f}, {0, 1}}, Rect(3, 2, 1, 2)},
        {"past half snaps on", free_board, 0, {{0, 0.6f}}, Rect(2, 3, 1, 2)},
        {"short of half snaps back", free_board, 0, {{0, 0.4f}}, Rect(2, 2, 1, 2)},
        {"exactly half keeps its squares", free_board, 0, {{0, 0.5f}}, Rect(2, 2, 1, 2)},
        {"back to half keeps the squares it had last", free_board, 0, {{0, 1}, {0, -0.5f}}, Rect(2, 3, 1, 2)},
        {"restricted upright piece: no sideways", restricted, 0, {{1, 0}, {1, 0}}, Rect(2, 2, 1, 2)},
        {"restricted square piece: only up and down", restricted, 1, {{-1, 0}, {0, 1}}, Rect(4, 3, 1, 1)},
        {"restricted lying piece: only sideways", restricted, 2, {{0, 1}, {1, 0}}, Rect(1, 0, 2, 1)},
        {"free lying piece: up too", free_board, 2, {{0, 1}}, Rect(0, 1, 2, 1)},
    };
    for (const auto& c : cases) {
        auto model = Model(c.board);
        Drag(*model, c.cell, c.steps);
        EXPECT_EQ(model->cell_list()[c.cell].rect, c.expected) << c.what;
        // After the drag ends the picture must rest on whole squares, exactly at its rectangle's
        // corner.
        const engine::Point snapped(static_cast<float>(c.expected.x), static_cast<float>(c.expected.y));
        EXPECT_EQ(model->cell_list()[c.cell].pos, snapped) << c.what;
        EXPECT_TRUE(Sound(*model)) << c.what;
    }
}

TEST(UnblockPuzzleModelTest, AFastDragNeitherJumpsOverNorLandsOnAPiece) {
    BoardSetup board;
    board.pieces = {{0, 0, 1, 1, "runner"}, {2, 0, 1, 1, "blocker"}};
    const struct {
        const char* what;
        float step;
    } cases[] = {
        // The target squares are free, but the blocker lies between.
        {"over the blocker in one movement", 3.0f},
        {"beyond it, the nearest square on it", 2.3f},
        {"far beyond it", 5.0f},
    };
    for (const auto& c : cases) {
        auto model = Model(board);
        model->BeginDrag(0);
        // A blocked movement is refused as a whole, not shortened: the runner stays in column 0
        // instead of stopping at column 1 beside the blocker.
        EXPECT_FALSE(model->DragBy(0, engine::Point(c.step, 0))) << c.what;
        EXPECT_EQ(model->cell_list()[0].rect, Rect(0, 0, 1, 1)) << c.what;
        EXPECT_TRUE(Sound(*model)) << c.what;
        // Up to the blocker it goes.
        EXPECT_TRUE(model->DragBy(0, engine::Point(1, 0))) << c.what;
        // At 1.2 the nearest square would still be column 1, but the picture would reach 2.2 and
        // overlap the blocker, so even this is refused.
        EXPECT_FALSE(model->DragBy(0, engine::Point(0.2f, 0))) << c.what;
        model->EndDrag(0);
        EXPECT_EQ(model->cell_list()[0].rect, Rect(1, 0, 1, 1)) << c.what;
    }
}

// Random boards, random drags of up to several squares between two touch
// events in any direction: after every event the pieces lie apart on the
// board, pictures between squares included.
TEST(UnblockPuzzleModelTest, NoDragAtAnySpeedEverMakesPiecesOverlap) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Seeding per board lets a failure be replayed from the seed in its message. The
        // distributions may give other numbers with another standard library, so a seed names the
        // same board only within one.
        std::mt19937 random(seed);
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        BoardSetup board;
        board.columns = uniform(3, 7);
        board.rows = uniform(3, 7);
        board.restrict = uniform(0, 1) == 1;
        std::set<std::pair<int, int>> taken;
        // Attempts that hit a taken square are skipped, so the number of pieces varies from board
        // to board.
        for (int attempt = 0; attempt < 40; ++attempt) {
            const int length = uniform(1, 3);
            const bool lying = uniform(0, 1) == 1;
            const bool square = uniform(0, 5) == 0;
            const int w = square ? 2 : (lying ? length : 1);
            const int h = square ? 2 : (lying ? 1 : length);
            if (w > board.columns || h > board.rows) continue;
            // Both bounds are inclusive, so subtracting the width keeps the piece on the board:
            // seven columns and width 3 allow x from 0 to 4.
            const int x = uniform(0, board.columns - w);
            const int y = uniform(0, board.rows - h);
            bool free = true;
            for (int j = 0; j < w; ++j)
                for (int k = 0; k < h; ++k) free = free && !taken.count({x + j, y + k});
            if (!free) continue;
            for (int j = 0; j < w; ++j)
                for (int k = 0; k < h; ++k) taken.insert({x + j, y + k});
            // The key is not "red", so these boards have no agent and test dragging alone.
            board.pieces.push_back({x, y, w, h, "piece"});
        }
        auto model = Model(board);
        ASSERT_TRUE(Sound(*model)) << "seed " << seed;
        const int count = static_cast<int>(model->cell_list().size());
        // The count is tested because uniform(0, count - 1) needs a valid range; with no pieces it
        // would run from 0 to -1.
        for (int drag = 0; drag < 60 && count > 0; ++drag) {
            const int cell = uniform(0, count - 1);
            model->BeginDrag(cell);
            // The number of events is drawn once, from 1 to 8, and then counted down.
            for (int event = uniform(1, 8); event > 0; --event) {
                const float speed = std::uniform_real_distribution<float>(0.05f, 3.5f)(random);
                const float angle = std::uniform_real_distribution<float>(0, 6.2832f)(random);
                model->DragBy(cell, engine::Point(speed * std::cos(angle), speed * std::sin(angle)));
                ASSERT_TRUE(Sound(*model)) << "seed " << seed << " drag " << drag;
            }
            model->EndDrag(cell);
            ASSERT_TRUE(Sound(*model)) << "seed " << seed << " drag " << drag;
        }
    }
}

TEST(UnblockPuzzleModelTest, TheAgentMayLeaveOnlyInLineWithTheExitAndWithAFreeWay) {
    // The first piece is the agent. An exit at x 6 lies right of the board, one at y -2 below it.
    // In the last case the agent spans columns 2 and 3 and the piece at (3,1) blocks only the
    // second, so the way must be free over the agent's whole width.
    const struct {
        const char* what;
        std::vector<PieceSetup> pieces;
        const char* exit;
        bool finishable;
    } cases[] = {
        {"sideways, free way", {{1, 3, 2, 1, "red"}, {4, 1, 1, 2, "wood"}}, "{{6,3},{2,1}}", true},
        {"sideways, a piece in the way", {{1, 3, 2, 1, "red"}, {4, 2, 1, 2, "wood"}}, "{{6,3},{2,1}}", false},
        {"sideways, another row", {{1, 2, 2, 1, "red"}}, "{{6,3},{2,1}}", false},
        {"sideways, a piece behind it is no matter", {{1, 3, 2, 1, "red"}, {0, 3, 1, 1, "wood"}}, "{{6,3},{2,1}}",
         true},
        {"downward, free way", {{2, 3, 1, 2, "red"}, {3, 0, 1, 2, "wood"}}, "{{2,-2},{1,2}}", true},
        {"downward, a piece below", {{2, 3, 1, 2, "red"}, {2, 0, 1, 2, "wood"}}, "{{2,-2},{1,2}}", false},
        {"downward, another column", {{1, 3, 1, 2, "red"}}, "{{2,-2},{1,2}}", false},
        {"downward, two columns wide", {{2, 3, 2, 2, "red"}, {3, 1, 1, 1, "wood"}}, "{{2,-2},{2,2}}", false},
    };
    for (const auto& c : cases) {
        BoardSetup board;
        board.pieces = c.pieces;
        board.exit = c.exit;
        auto model = Model(board);
        EXPECT_EQ(model->IsFinishableState(), c.finishable) << c.what;
        // A free way alone is not a win; the agent still has to leave the board.
        EXPECT_FALSE(model->IsSolved()) << c.what;
    }

    // An exit inside the board is a data error, taken as downward.
    testing_support::PlatformCapture capture;
    BoardSetup inside;
    inside.pieces = {{2, 3, 1, 2, "red"}};
    inside.exit = "{{2,1},{1,2}}";
    auto model = Model(inside);
    EXPECT_EQ(model->ExitDirection(), UnblockPuzzleModel::Exit::kDownward);
    EXPECT_TRUE(model->IsFinishableState());
    // One assert in total over the load, the direction and the exit test.
    EXPECT_EQ(capture.assertTexts().size(), 1u);
}

TEST(UnblockPuzzleModelTest, TheAgentOffTheBoardIsSolved) {
    BoardSetup board;
    board.pieces = {{1, 3, 2, 1, "red"}, {0, 0, 1, 2, "wood"}};
    auto model = Model(board);
    ASSERT_TRUE(model->IsFinishableState());
    // As the slide's end leaves it: far beyond the right edge.
    model->Move(0, engine::Point(14.2f, 3));
    // Move is not held back by the board's edge as a drag is, and the rectangle takes the nearest
    // square, 14.2 becoming 14.
    EXPECT_EQ(model->cell_list()[0].rect, Rect(14, 3, 2, 1));
    EXPECT_TRUE(model->IsSolved());
    // Squares off the board are not held.
    EXPECT_EQ(model->HoldAt(1, 3), 0);
    EXPECT_EQ(model->HoldAt(2, 3), 0);
}

TEST(UnblockPuzzleModelTest, UndoTakesBackOneDragAtATimeAndAResetTheWholePlay) {
    auto model = Model(Demo());
    // A copy, because the drags and undos below change the model's own list.
    const std::vector<UnblockPiece> start = model->cell_list();
    // The solution's first moves: the lying piece under the top row right,
    // then the one on the top row two squares right.
    Drag(*model, 2, {{0.6f, 0}, {0.4f, 0}});
    // The three steps add up to two squares, x 2 to 4, yet make one record, since a record stands
    // for a drag and not for a movement.
    Drag(*model, 5, {{1, 0}, {0.7f, 0}, {0.3f, 0}});
    // A tap that moves nothing still makes a record.
    Drag(*model, 3, {});
    ASSERT_EQ(model->do_list().size(), 3u);
    EXPECT_EQ(model->cell_list()[2].rect, Rect(4, 4, 2, 1));
    EXPECT_EQ(model->cell_list()[5].rect, Rect(4, 5, 2, 1));

    // Undo returns the cell it put back, newest first. Here that is the tap on piece 3, so a
    // record is used up though nothing moves.
    EXPECT_EQ(model->Undo(), 3);
    EXPECT_EQ(model->cell_list()[3].rect, start[3].rect);
    EXPECT_EQ(model->Undo(), 5);
    EXPECT_EQ(model->cell_list()[5].rect, start[5].rect);
    EXPECT_EQ(model->cell_list()[2].rect, Rect(4, 4, 2, 1));
    EXPECT_EQ(model->Undo(), 2);
    // With no records left, Undo reports -1 and changes nothing.
    EXPECT_EQ(model->Undo(), -1);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(model->cell_list()[i].rect, start[i].rect) << i;
        EXPECT_EQ(model->cell_list()[i].pos, start[i].pos) << i;
    }
    EXPECT_TRUE(Sound(*model));

    // Reset and load again: the start, no history, nothing leaving.
    Drag(*model, 2, {{1, 0}});
    // Set by hand so that the reset has a running exit to clear.
    model->set_exiting(true);
    model->Reset();
    model->LoadArgs(Args(Demo()).get());
    EXPECT_TRUE(model->do_list().empty());
    EXPECT_FALSE(model->exiting());
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(model->cell_list()[i].rect, start[i].rect) << i;
}

}  // namespace
