// The box-pushing stage apart from its sprites: steps and pushes, the
// solved test, undo back to the start, the shown answer, refused stages,
// parameters with bad data, and that the demo's stage can be solved.
#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/pushpush/model/pushpush_stage.h"
#include "support/Harness.h"

namespace {

using Coord = PushpushStage::Coord;

// A 5 x 3 room: the player at the left, a box, a goal at the right.
//   #####
//   #po*#
//   #####
const char kCorridor[] = "######po*#######";

// One step as a change of cell. Rows are counted from the bottom while stage texts are written
// from the top, so up is +1 in y.
struct Move {
    int dx, dy;
};
const Move kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

// Each case makes one step on a freshly loaded stage. A refused step must leave the player, the
// move count and the cells as they were.
TEST(PushpushStageTest, StepsAndPushes) {
    struct Case {
        const char* what;
        const char* stage;
        int w, h;
        Move move;
        bool moved;
        Coord player;  // where the player stands after
    };
    // A push needs the cell behind the box to be on the stage and free of walls and boxes. In
    // #poo0# the first box is stopped by the second although a free cell follows, so one step
    // moves one box at most. In the last case the player goes from {0,2} to {0,1} and the box from
    // there to {0,0}.
    const Case cases[] = {
        {"a push onto the goal", "#####" "#po*#" "#####", 5, 3, kRight, true, {2, 1}},
        {"into a wall", "#####" "#po*#" "#####", 5, 3, kLeft, false, {1, 1}},
        {"a box against a wall", "#####" "#0po#" "#####", 5, 3, kRight, false, {2, 1}},
        {"a box against a box", "######" "#poo0#" "######", 6, 3, kRight, false, {1, 1}},
        {"a box over the edge", "0po", 3, 1, kRight, false, {1, 0}},
        {"off the stage", "p00", 3, 1, kLeft, false, {0, 0}},
        {"over a goal, which never blocks", "p*0", 3, 1, kRight, true, {1, 0}},
        {"up, rows counted from the bottom", "0" "p", 1, 2, kUp, true, {0, 1}},
        {"a box pushed down", "p" "o" "0", 1, 3, kDown, true, {0, 1}},
    };
    for (const Case& c : cases) {
        PushpushStage stage;
        ASSERT_TRUE(stage.Load(c.stage, {}, c.w, c.h)) << c.what;
        const Coord start = stage.entity(stage.player()).coord;
        EXPECT_EQ(stage.TryStep(c.move.dx, c.move.dy), c.moved) << c.what;
        EXPECT_EQ(stage.entity(stage.player()).coord, c.player) << c.what;
        EXPECT_EQ(stage.move_count(), c.moved ? 1 : 0) << c.what;
        // The player's cell must give the player's id even where it is also a goal, as in p*0.
        EXPECT_EQ(stage.EntityAt(c.player), stage.player()) << c.what;
        if (c.moved) {
            // The cell left behind must read as empty, or later steps would be blocked by an
            // entity that is no longer there.
            EXPECT_EQ(stage.EntityAt(start), -1) << c.what;
        }
    }
}

TEST(PushpushStageTest, SolvedWhenEveryGoalHoldsABoxAndUndoGoesBack) {
    PushpushStage stage;
    ASSERT_TRUE(stage.Load(kCorridor, {}, 5, 3));
    EXPECT_FALSE(stage.IsPuzzleCompleted());
    EXPECT_FALSE(stage.Undo()) << "nothing to undo at the start";
    PushpushStage::Step step;
    ASSERT_TRUE(stage.TryStep(1, 0, &step));
    // The step names the box it pushed by id; -1 would mean that the player walked without
    // pushing.
    EXPECT_NE(step.box, -1);
    EXPECT_EQ(step.box_to, (Coord{3, 1}));
    EXPECT_TRUE(stage.IsPuzzleCompleted());
    ASSERT_TRUE(stage.Undo(&step));
    // Undo hands back the step it took back in its forward sense: player_from is {1,1}, where that
    // step began and where the player stands again now.
    EXPECT_EQ(step.player_from, (Coord{1, 1}));
    EXPECT_FALSE(stage.IsPuzzleCompleted());
    EXPECT_EQ(stage.EntityAt({2, 1}), step.box);
    EXPECT_EQ(stage.EntityAt({1, 1}), stage.player());
    EXPECT_EQ(stage.move_count(), 0);
    EXPECT_FALSE(stage.Undo());

    // Goals all covered from the start (through extra goals) are solved;
    // an extra box does not matter.
    PushpushStage covered;
    // The text has no goal of its own; the extra goal {1,0} lies under the first box. The second
    // box at {3,0} stands on no goal and does not hinder the result.
    ASSERT_TRUE(covered.Load("po0o", {{1, 0}}, 4, 1));
    EXPECT_TRUE(covered.IsPuzzleCompleted());
    PushpushStage no_goals;
    ASSERT_TRUE(no_goals.Load("po0", {}, 3, 1));
    // With no goals there is none left uncovered, so a loaded stage without goals counts as
    // solved.
    EXPECT_TRUE(no_goals.IsPuzzleCompleted());
}

TEST(PushpushStageTest, ShownAnswerPutsEveryBoxOnAGoal) {
    // Two boxes, two goals; the player stands on an extra goal, so the box
    // sent there changes place with it.
    //   p0o
    //   *o0
    PushpushStage stage;
    // The goals are {0,0} from the text and the extra {0,1}, the player's own cell. The boxes
    // start at {2,1} and {1,0}.
    ASSERT_TRUE(stage.Load("p0o" "*o0", {{0, 1}}, 3, 2));
    ASSERT_EQ(stage.goals().size(), 2u);
    // A step out and back puts two entries in the undo history while the player ends on the goal
    // again. Without them the undo count of 0 below would hold anyway.
    ASSERT_TRUE(stage.TryStep(1, 0));
    ASSERT_TRUE(stage.TryStep(-1, 0));
    const std::vector<int> moved = stage.ShowAnswer();
    EXPECT_FALSE(moved.empty());
    EXPECT_TRUE(stage.IsPuzzleCompleted());
    EXPECT_EQ(stage.undo_count(), 0u) << "undo has nothing to take back";
    EXPECT_FALSE(stage.Undo());
    // The player still stands on one cell, alone.
    const Coord player = stage.entity(stage.player()).coord;
    // Had a box been put on the player's goal without the two changing places, both would claim
    // one cell and this lookup could give the box.
    EXPECT_EQ(stage.EntityAt(player), stage.player());
    EXPECT_TRUE(stage.ShowAnswer().empty()) << "a solved stage stays as it is";
}

// A size below one, too short a text, a missing player or a goal off the grid refuses the whole
// stage. An unknown character or surplus text does not.
TEST(PushpushStageTest, RefusesStagesItCannotPlay) {
    testing_support::Harness h;
    struct Case {
        const char* what;
        std::string stage;
        std::vector<Coord> goals;
        int w, h;
        bool loads;
    };
    const Case cases[] = {
        {"a text shorter than its size", "p0o*", {}, 3, 2, false},
        {"no player", "0o*", {}, 3, 1, false},
        {"a goal outside", "po*", {{3, 0}}, 3, 1, false},
        {"a goal below", "po*", {{0, -1}}, 3, 1, false},
        {"no width", "", {}, 0, 1, false},
        {"a negative height", "po*", {}, 3, -1, false},
        {"an unknown character, kept going", "pox*", {}, 4, 1, true},
        {"a longer text, its start read", "po*####", {}, 3, 1, true},
    };
    for (const Case& c : cases) {
        // The harness gathers failed checks over all cases, so each refused case is measured
        // against the count before it.
        const std::size_t before = h.AssertTexts().size();
        PushpushStage stage;
        EXPECT_EQ(stage.Load(c.stage, c.goals, c.w, c.h), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_GT(h.AssertTexts().size(), before) << c.what << ": the failed check";
            // A refused stage is not solved, unlike a loaded one without goals. Otherwise broken
            // data would win the puzzle.
            EXPECT_FALSE(stage.IsPuzzleCompleted()) << c.what;
            EXPECT_FALSE(stage.TryStep(1, 0)) << c.what;
            EXPECT_TRUE(stage.ShowAnswer().empty()) << c.what;
        }
    }
}

// Bad values are dropped or read as 0 one at a time while the good ones are kept. Here the height
// becomes 0, and it is Load that then refuses the stage.
TEST(PushpushStageTest, ParametersWithBadData) {
    testing_support::Harness h;
    auto* goals = engine::Array::create();
    goals->addObject(engine::String::create("{2,1}"));
    goals->addObject(engine::Integer::create(4));
    auto* args = engine::Dictionary::create();
    args->setObject(engine::String::create(kCorridor), "stage");
    args->setObject(engine::Integer::create(5), "x_size");
    args->setObject(engine::String::create("three"), "y_size");
    args->setObject(goals, "goal_cell");
    args->setObject(engine::String::create("pushpush_box.png"), "obj_img");
    const PushpushStage::Params p = PushpushStage::ReadParams(args);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.height, 0);
    EXPECT_EQ(p.stage, kCorridor);
    EXPECT_EQ(p.obj_img, "pushpush_box.png");
    ASSERT_EQ(p.goal_cells.size(), 1u) << "the goal that is no point is left out";
    EXPECT_EQ(p.goal_cells[0], (Coord{2, 1}));
    PushpushStage stage;
    EXPECT_FALSE(stage.Load(p));
    const PushpushStage::Params none = PushpushStage::ReadParams(nullptr);
    EXPECT_FALSE(PushpushStage().Load(none));
}

// Whether pushes lead from the stage to every goal covered, searched over
// player and box places.
bool Solvable(const std::string& text, int w, int h) {
    PushpushStage start;
    if (!start.Load(text, {}, w, h)) return false;
    // Writes the type of what stands on each cell, row by row. Box ids are left out, so two boxes
    // that have changed places count as the same state and are not searched twice.
    auto key = [&](const PushpushStage& s) {
        std::string k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int id = s.EntityAt({x, y});
                k += id < 0 ? '0' : static_cast<char>(s.entity(id).type);
            }
        return k;
    };
    // Each state replayed from the start by its moves.
    std::set<std::string> seen{key(start)};
    std::queue<std::vector<Move>> todo;
    todo.push({});
    while (!todo.empty()) {
        const std::vector<Move> moves = todo.front();
        todo.pop();
        for (const Move& m : {kLeft, kRight, kUp, kDown}) {
            PushpushStage s;
            s.Load(text, {}, w, h);
            // These moves were all accepted when the list was built, and the same text gives the
            // same stage, so the replay ends in the queued state.
            for (const Move& done : moves) s.TryStep(done.dx, done.dy);
            if (!s.TryStep(m.dx, m.dy)) continue;
            if (s.IsPuzzleCompleted()) return true;
            if (!seen.insert(key(s)).second) continue;
            std::vector<Move> next = moves;
            next.push_back(m);
            todo.push(next);
        }
    }
    // The queue ran dry: each state that can be reached was tried and none had all goals covered.
    return false;
}

TEST(PushpushStageTest, TheDemoStageCanBeSolved) {
    const std::string demo = "#########p000##0o#00##00o0*##*0#00###0000########";
    EXPECT_TRUE(Solvable(demo, 7, 7));
    // The box at {1,1} has walls on its left, above and below. The player can only walk between
    // {2,1} and {3,1}, so the search ends after two states.
    EXPECT_FALSE(Solvable("#####" "#op*#" "#####", 5, 3)) << "a box in a corner stays there";
}

}  // namespace
