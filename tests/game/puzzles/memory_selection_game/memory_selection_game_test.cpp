// Which came N-th: the showing's timing on a virtual clock, the orders and
// question drawn afresh for every play, the choice, the places, and the
// demo lamps through the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite.h"
#include "puzzles/memory_selection_game/layer/memory_selection_game_layer.h"
#include "puzzles/memory_selection_game/manager/memory_selection_game_manager.h"
#include "puzzles/memory_selection_game/model/memory_selection_game_model.h"
#include "views/popup/center_popup/center_pop_a_type.h"

namespace {

using Model = MemorySelectionGameModel;

// The engine sits behind a shared_ptr, so copies of the returned lambda go on with one sequence
// instead of each restarting it, and the lambda's const call operator can still advance it.
Model::RandomSource Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return static_cast<std::uint32_t>((*engine)()); };
}

TEST(MemorySelectionGameModelTest, BottlesAppearOneIntervalApartAndThenTheQuestion) {
    Model model(Seeded(7));
    model.Shuffle();
    model.StartShowing();
    // A choice is refused as soon as the showing starts, even for a valid place.
    EXPECT_FALSE(model.Select(0));
    std::vector<std::pair<double, int>> shown;
    double asked = -1;
    const double frame = 1.0 / 60;
    // 360 frames make 6 seconds, enough to pass the question at 4.7 and to catch a ninth bottle if
    // one were reported.
    for (int i = 1; i <= 6 * 60; ++i) {
        const Model::Tick tick = model.Advance(frame);
        // The time noted is that of the tick's end, so an event may be seen up to one frame late;
        // the checks below allow exactly that much.
        for (int place : tick.shown_places) shown.push_back({i * frame, place});
        if (tick.question) asked = i * frame;
        // `asked` is set before this check, so the tick that raises the question is already exempt
        // from it.
        if (asked < 0) {
            EXPECT_FALSE(model.selection_enabled()) << i;
        }
    }
    ASSERT_EQ(shown.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(shown[k].first, 1.5 + 0.4 * static_cast<double>(k), frame) << k;
        EXPECT_EQ(shown[k].second, model.showing_order()[k]) << k;
    }
    // One more interval follows the last bottle: 1.5 + 0.4 * 7 = 4.3 for the eighth, then 4.7 for
    // the question.
    EXPECT_NEAR(asked, 4.7, frame);
    EXPECT_TRUE(model.selection_enabled());
    EXPECT_FALSE(model.showing());
}

TEST(MemorySelectionGameModelTest, OnlyTheBottleThatCameNthIsRightAndEachChoiceIsJudged) {
    Model model(Seeded(3));
    model.Shuffle();
    // Opens the choice directly, so the judging is tested without running the clock through a
    // showing.
    model.set_selection_enabled(true);
    const int target = model.target_place();
    // The asked index counts positions in the showing order from 0, and the order maps that
    // position to a place on the board.
    EXPECT_EQ(target, model.showing_order()[static_cast<std::size_t>(model.asked_index())]);
    for (int place = 0; place < Model::kBottleCount; ++place) {
        EXPECT_TRUE(model.Select(place));
        EXPECT_EQ(model.selected_place(), place);
        // Each choice replaces the one before, so solved must also fall back to false: with target
        // 3, choosing place 4 next undoes it.
        EXPECT_EQ(model.solved(), place == target) << place;
    }
    EXPECT_FALSE(model.Select(8));
    EXPECT_FALSE(model.Select(-1));
    // Refused places leave the last valid choice, 7, standing.
    EXPECT_EQ(model.selected_place(), 7);
}

TEST(MemorySelectionGameModelTest, EveryShuffleKeepsEightBottlesEightPlacesAndAQuestionAmongThem) {
    for (unsigned seed = 0; seed < 300; ++seed) {
        Model model(Seeded(seed));
        model.Shuffle();
        std::array<int, 8> bottles = model.bottles();
        std::array<int, 8> order = model.showing_order();
        // Sorted copies show that both are permutations, without a gap or a repeat: bottles are
        // numbered from 1, places from 0.
        std::sort(bottles.begin(), bottles.end());
        std::sort(order.begin(), order.end());
        EXPECT_EQ(bottles, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8})) << seed;
        EXPECT_EQ(order, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7})) << seed;
        EXPECT_TRUE(model.asked_index() >= 0 && model.asked_index() < 8) << seed;
        // -1 means that no place is chosen yet.
        EXPECT_EQ(model.selected_place(), -1);
        EXPECT_FALSE(model.solved());
    }
}

TEST(MemorySelectionGameModelTest, PlaysStartedWithinTheSameSecondDiffer) {
    // The default source: plays shuffled one right after another (well
    // inside one second) do not all repeat one board.
    std::set<std::tuple<std::array<int, 8>, std::array<int, 8>, int>> boards;
    for (int play = 0; play < 20; ++play) {
        Model model;
        model.Shuffle();
        boards.insert({model.bottles(), model.showing_order(), model.asked_index()});
    }
    // Only two different boards among the twenty are required, so a chance repeat does not fail
    // the test.
    EXPECT_GT(boards.size(), 1u);
}

TEST(MemorySelectionGameModelTest, PlacesAreTwoRowsOfFourFromTheTopLeft) {
    const engine::Size board(609, 672);
    // Column pitch (609 - 100) / 4, row pitch (672 - 80 - 148) / 2.
    EXPECT_FLOAT_EQ(Model::ColumnPitch(board), 127.25f);
    EXPECT_FLOAT_EQ(Model::RowPitch(board), 222);
    // Place 0 is centred at (113.625, 481): half a pitch in from the margins, with 111 being half
    // the row pitch and y counted up from the bottom.
    EXPECT_EQ(Model::PlacePosition(0, board), engine::Point(127.25f / 2 + 50, 672 - 111 - 80));
    EXPECT_EQ(Model::PlacePosition(3, board), engine::Point(127.25f / 2 + 50 + 3 * 127.25f, 672 - 111 - 80));
    // Place 5 is the second column of the second row, one pitch right and one down from place 0:
    // (240.875, 259).
    EXPECT_EQ(Model::PlacePosition(5, board), engine::Point(127.25f / 2 + 50 + 127.25f, 672 - 111 - 222 - 80));
}

using MemorySelectionFrameTest = puzzle_testing::DemoPuzzleFrameTest;

TEST_F(MemorySelectionFrameTest, TheQuestionFollowsTheShowingAndTheBottleThatCameNthSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_lamps");
    ASSERT_NE(frame, nullptr);
    auto* lamps = Kind<MemorySelectionGameManager>();
    ASSERT_NE(lamps, nullptr);
    MemorySelectionGameLayer* layer = lamps->layer();
    ASSERT_NE(layer, nullptr);
    const int target = lamps->model().target_place();
    // The remainder wraps place 7 round to 0, so the wrong choice is always a place on the board.
    const int other = (target + 1) % 8;

    // During the showing a tap is swallowed and chooses nothing.
    h().StepSeconds(2);
    env_.Tap(lamps->node(target));
    EXPECT_FALSE(layer->selection_mark()->isVisible());
    EXPECT_FALSE(layer->instruction_label()->isVisible());
    EXPECT_FALSE(frame->decision_item()->isEnabled());

    // Together with the 2 seconds above this makes 5, past the question at 4.7.
    h().StepSeconds(3);
    for (int place = 0; place < 8; ++place) EXPECT_TRUE(lamps->node(place)->isVisible()) << place;
    ASSERT_TRUE(layer->instruction_label()->isVisible());
    const std::string question = layer->instruction_label()->getString();
    // The question counts from 1 while the index counts from 0: index 2 has to read "3번째".
    EXPECT_NE(question.find(std::to_string(lamps->model().asked_index() + 1) + "번째"), std::string::npos)
        << question;
    // The decision opens with the question, before any bottle has been chosen.
    EXPECT_TRUE(frame->decision_item()->isEnabled());

    env_.Tap(lamps->node(other));
    EXPECT_TRUE(layer->selection_mark()->isVisible());
    EXPECT_EQ(layer->selection_mark()->getPosition(), lamps->node(other)->getPosition());
    // The frame's solved state follows each choice at once, without waiting for the decision to be
    // pressed.
    EXPECT_FALSE(frame->is_solved());
    env_.Tap(lamps->node(target));
    EXPECT_EQ(layer->selection_mark()->getPosition(), lamps->node(target)->getPosition());
    EXPECT_TRUE(frame->is_solved());
    EXPECT_FALSE(frame->buf_ani_sprite()->isVisible());
    ExpectDecisionSucceeds("p_memory_1");
}

TEST_F(MemorySelectionFrameTest, RedoAsksCostsAHalfStarAndShowsAgain) {
    PuzzleRootLayer* frame = Start("a_pz_ce_lamps");
    auto* lamps = Kind<MemorySelectionGameManager>();
    ASSERT_NE(lamps, nullptr);
    // The answer shown during the showing: only the effect.
    h().StepSeconds(2);
    lamps->RunPuzzleComplete();
    EXPECT_FALSE(lamps->layer()->selection_mark()->isVisible());
    h().StepSeconds(3);

    const int score = frame->score();
    env_.Tap(lamps->layer()->redo_item());
    // The dialog is taken as the popup layer's last child; if that is of another type, the check
    // below stops the test.
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(frame->score(), score - 1);
    // The layer is asked for again after the redo, so the checks do not rely on a pointer taken
    // before it.
    MemorySelectionGameLayer* layer = lamps->layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->instruction_label()->isVisible());
    // The first bottle needs 1.5 seconds, so right after the redo every place has to be hidden.
    for (int place = 0; place < 8; ++place) EXPECT_FALSE(lamps->node(place)->isVisible()) << place;
    h().StepSeconds(5);
    EXPECT_TRUE(layer->instruction_label()->isVisible());
    // The answer shown after the question: the mark on the target.
    lamps->RunPuzzleComplete();
    EXPECT_TRUE(layer->selection_mark()->isVisible());
    // The target is read only now, so the check holds whether or not the redo drew a new order.
    EXPECT_EQ(layer->selection_mark()->getPosition(), lamps->node(lamps->model().target_place())->getPosition());
}

}  // namespace
