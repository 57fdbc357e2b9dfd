// The up-down row's rules without a screen: taps, the solved test, bad
// arguments, the shown answer and the starting column brought back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/updown_puzzle/model/updown_model.h"
#include "support/PlatformCapture.h"

namespace {

constexpr int U = UpdownModel::kUpper;
constexpr int E = UpdownModel::kEmpty;
constexpr int L = UpdownModel::kLower;

UpdownModel Column(const std::vector<int>& states, const std::vector<int>& solutions = {}) {
    UpdownModel model;
    model.LoadStates(states, static_cast<int>(states.size()), solutions.empty() ? states : solutions);
    return model;
}

}  // namespace

TEST(UpdownModelTest, TapsStepOrJumpOnlyInThePiecesDirection) {
    const struct {
        std::vector<int> column;
        int tap;
        std::vector<int> after;
    } cases[] = {
        {{U, E, L}, 0, {E, U, L}},        // down into the empty slot below
        {{U, L, E}, 0, {E, L, U}},        // down over a lower piece
        {{U, U, E}, 0, {U, U, E}},        // never over its own kind
        {{E, U, L}, 1, {E, U, L}},        // never up
        {{U, E, L}, 2, {U, L, E}},        // a lower piece up into the empty slot
        {{E, U, L}, 2, {L, U, E}},        // up over an upper piece
        {{U, E, L, L}, 3, {U, E, L, L}},  // blocked by its own kind
        {{L, E, U}, 0, {L, E, U}},        // at the top: nowhere to go
        {{L, E, U}, 2, {L, E, U}},        // at the bottom: nowhere to go
        {{U, E, L}, 1, {U, E, L}},        // the empty slot is no piece
        {{U, E, L}, -1, {U, E, L}},       // off the column
        {{U, E, L}, 3, {U, E, L}},
    };
    for (const auto& c : cases) {
        UpdownModel model = Column(c.column);
        model.Tap(c.tap);
        EXPECT_EQ(model.States(), c.after) << "tap " << c.tap;
    }
}

TEST(UpdownModelTest, TheColumnIsSolvedWhenEverySlotMatchesAndTheAnswerSolvesIt) {
    UpdownModel model = Column({U, U, E, L, L}, {L, L, E, U, U});
    EXPECT_FALSE(model.IsSolved());
    // The exchange, tap by tap; only the last tap solves it.
    const std::vector<int> taps = {1, 3, 4, 2, 0, 1, 3, 2};
    for (std::size_t i = 0; i < taps.size(); ++i) {
        EXPECT_FALSE(model.IsSolved()) << i;
        EXPECT_GE(model.Tap(taps[i]), 0) << taps[i];
    }
    EXPECT_EQ(model.States(), (std::vector<int>{L, L, E, U, U}));
    EXPECT_TRUE(model.IsSolved());

    UpdownModel shown = Column({U, U, E, L, L}, {L, L, E, U, U});
    shown.Tap(1);
    shown.ShowAnswer();
    EXPECT_TRUE(shown.IsSolved());
}

TEST(UpdownModelTest, RetryBringsBackTheStartingColumnWhateverItsOrder) {
    const std::vector<std::vector<int>> starts = {
        {U, U, E, L, L},  // the usual order
        {L, E, U},        // not ascending: sorting would not give it back
        {E, L, U, L, U, E},
    };
    for (const auto& start : starts) {
        UpdownModel model = Column(start, std::vector<int>(start.rbegin(), start.rend()));
        for (int round = 0; round < 3; ++round)
            for (int slot = 0; slot < model.slot_count(); ++slot) model.Tap(slot);
        model.Restart();
        EXPECT_EQ(model.States(), start);
        // Also after the shown answer changed what the pieces are.
        model.ShowAnswer();
        model.Restart();
        EXPECT_EQ(model.States(), start);
    }
}

TEST(UpdownModelTest, BadArgumentsAreCheckedAndNeverReadPastTheLists) {
    const struct {
        const char* what;
        const char* blocks;
        int offset_num;
        const char* solutions;
        int slots;
        bool solvable;
    } cases[] = {
        {"offset beyond the blocks", "{0,1,2}", 7, "{2,1,0}", 3, true},
        {"negative offset", "{0,1,2}", -2, "{2,1,0}", 3, true},
        {"short solutions", "{0,1,2}", 3, "{2}", 3, false},
        {"no blocks", nullptr, 3, "{2,1,0}", 0, false},
        {"a state that is none", "{0,5,2}", 3, "{2,1,0}", 3, true},
    };
    for (const auto& c : cases) {
        testing_support::PlatformCapture capture;
        auto args = engine::makeRef<engine::Dictionary>();
        if (c.blocks) args->setObject(engine::String::create(c.blocks), "blocks");
        args->setObject(engine::String::create(c.solutions), "solutions");
        args->setObject(engine::Integer::create(c.offset_num), "offset_num");
        args->setObject(engine::Integer::create(4), "block_y_margin");
        UpdownModel model;
        model.Load(args.get());
        EXPECT_FALSE(capture.assertTexts().empty()) << c.what;
        EXPECT_EQ(model.slot_count(), c.slots) << c.what;
        EXPECT_EQ(model.block_y_margin(), 8) << c.what;
        for (int slot = -1; slot <= model.slot_count(); ++slot) model.Tap(slot);
        model.ShowAnswer();
        EXPECT_EQ(model.IsSolved(), c.solvable) << c.what;
    }
}
