// The key tables that pick a mini-puzzle by the puzzle's key, and the type
// view's binding and forwarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "support/PlatformCapture.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// One expectation: the key to look up and the manager name its row should carry.
struct KeyCase {
    const char* key;
    const char* manager;  // null: no row matches
};

// Turns a lookup without a row into a printable name, so hits and misses are compared as plain
// strings and a failure shows which manager came back.
std::string ManagerOf(const PuzzleKeyTable& table, const char* key) {
    const PuzzleKeyRow* row = FindPuzzleKeyRow(table, key);
    return row ? row->kind.manager : "(none)";
}

// Checks the cases independently: a wrong row is reported with its key and the loop goes on, so
// one run shows every key that changed its kind.
void ExpectTable(const PuzzleKeyTable& table, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases)
        EXPECT_EQ(ManagerOf(table, c.key), c.manager ? c.manager : "(none)") << c.key;
}

// Covers the shape of the keys as well as the kinds. A number is required after p_shuffle_ but may
// have several digits: p_shuffle_07 finds a row, p_shuffle_ finds none. Where two patterns could
// claim a key, the case fixes the winner, as with p_figure_1 against p_figure_2. Keep such pairs
// when rows are added or moved.
TEST(PuzzleKeyTableTest, MiniPuzzleBoardPicksEachKindByItsKey) {
    ExpectTable(PuzzleBTypeKeyTable(), {
                                           {"p_shuffle_1", "CellsPuzzleManager"},
                                           {"p_shuffle_07", "CellsPuzzleManager"},
                                           {"p_shuffle_", nullptr},
                                           {"p_memory_3", "MemorySelectionGameManager"},
                                           {"p_draw_1", "DrawOnceManager"},
                                           {"p_beaker_2", "WaterMatchManager"},
                                           {"p_jigsaw_1", "JigsawPuzzleManager"},
                                           {"p_punch_card_1", "PunchCardManager"},
                                           {"p_hanoi_1", "HanoiManager"},
                                           {"p_match_1", "StickGameManager"},
                                           {"p_balance_1", "BalancePuzzleManager"},
                                           {"p_clock_1", "ClockPuzzleManager"},
                                           // Figure frame for 1 and 4 only; every other figure is the
                                           // match figure.
                                           {"p_figure_1", "FigureFrameManager"},
                                           {"p_figure_4", "FigureFrameManager"},
                                           {"p_figure_2", "MatchFigureManager"},
                                           {"p_figure_14", "MatchFigureManager"},
                                           {"p_start_button_1", "PuzzleSearchManager"},
                                           {"p_sliding_block_1", "UnblockPuzzleManager"},
                                           {"p_block_slide_2", "UnblockPuzzleManager"},
                                           {"p_code_5", "SelPuzzleManager"},
                                           {"p_key_1", "SelPuzzleManager"},
                                           {"p_key_2", nullptr},
                                           {"p_drug_1", "DrugPuzzleManager"},
                                           // The memory of duplicates is not the plain memory.
                                           {"p_dup_memory_1", "SeqDupMemoryManager"},
                                           {"p_connect_same_1", "ConnectSameBlockManager"},
                                           {"p_circuit_1", "CircuitPuzzleManager"},
                                           {"p_arrange_num_1", "ArrangeNumManager"},
                                           {"p_cross_button_1", "TouchBlockManager"},
                                           {"p_updown_1", "UpdownManager"},
                                           {"p_solitaire_1", "MagicSquareManager"},
                                           {"p_solitaire_2", nullptr},
                                           {"p_rotate_block_1", "RotateBlockController"},
                                           // Not anchored: any key that contains it.
                                           {"p_magic_square_1", "SolitaireManager"},
                                           {"x_p_magic_square_1_y", "SolitaireManager"},
                                           {"p_magic_square_2", nullptr},
                                           {"p_maze_1", nullptr},
                                           {"", nullptr},
                                       });
}

// The name of the manager alone does not describe a row: two kinds may share the init call and
// still differ in the extra call or the binding. Here p_draw_1 and p_hanoi_1 both reset with data,
// but p_draw_1 also binds the stop.
TEST(PuzzleKeyTableTest, RowsKeepTheirInitExtraCallAndBinding) {
    const struct {
        const char* key;
        PuzzleInitCall init;
        PuzzleExtraCall extra;
        PuzzleBinding binding;
        PuzzleBindingData data;
    } cases[] = {
        {"p_shuffle_1", PuzzleInitCall::kInit, PuzzleExtraCall::kNone, PuzzleBinding::kStart,
         PuzzleBindingData::kArgs},
        {"p_draw_1", PuzzleInitCall::kInit, PuzzleExtraCall::kResetWithData, PuzzleBinding::kStartAndStop,
         PuzzleBindingData::kArgs},
        {"p_jigsaw_1", PuzzleInitCall::kInit, PuzzleExtraCall::kRunByData, PuzzleBinding::kStart,
         PuzzleBindingData::kArgs},
        {"p_hanoi_1", PuzzleInitCall::kInit, PuzzleExtraCall::kResetWithData, PuzzleBinding::kStart,
         PuzzleBindingData::kArgs},
        {"p_match_1", PuzzleInitCall::kInit, PuzzleExtraCall::kNone, PuzzleBinding::kStart,
         PuzzleBindingData::kNone},
        {"p_balance_1", PuzzleInitCall::kInit, PuzzleExtraCall::kResetByData, PuzzleBinding::kStart,
         PuzzleBindingData::kNone},
        {"p_drug_1", PuzzleInitCall::kInitByPuzzleRoot, PuzzleExtraCall::kResetByUserPuzzle,
         PuzzleBinding::kStart, PuzzleBindingData::kNone},
        {"p_dup_memory_1", PuzzleInitCall::kInit, PuzzleExtraCall::kNone,
         PuzzleBinding::kAutoRestartThenStart, PuzzleBindingData::kNone},
        {"p_arrange_num_1", PuzzleInitCall::kInit, PuzzleExtraCall::kResetByUserPuzzle,
         PuzzleBinding::kAutoRestartThenStart, PuzzleBindingData::kNone},
    };
    for (const auto& c : cases) {
        const PuzzleKeyRow* row = FindPuzzleKeyRow(PuzzleBTypeKeyTable(), c.key);
        // Stops the test on a missing row, since the checks below read through the pointer.
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->kind.init, c.init) << c.key;
        EXPECT_EQ(row->kind.extra, c.extra) << c.key;
        EXPECT_EQ(row->binding, c.binding) << c.key;
        EXPECT_EQ(row->data, c.data) << c.key;
    }
}

// The number is matched as a whole: p_search_10 begins with the accepted p_search_1 and must still
// find no row.
TEST(PuzzleKeyTableTest, SearchPagesPlayOnlyTheTwoSearchKeys) {
    ExpectTable(PuzzleCTypeKeyTable(), {
                                           {"p_search_1", "PuzzleSearchManager"},
                                           {"p_search_2", "PuzzleSearchManager"},
                                           {"p_search_3", nullptr},
                                           {"p_search_10", nullptr},
                                       });
}

// The digit is optional here, unlike in the p_shuffle_ keys: p_maze_ and p_maze_3 find the maze,
// while p_maze_12 has one digit too many and finds nothing.
TEST(PuzzleKeyTableTest, MazeAndBoxPushingTakeAtMostOneDigit) {
    ExpectTable(PuzzleDTypeKeyTable(), {
                                           {"p_maze_", "MazePuzzleManager"},
                                           {"p_maze_3", "MazePuzzleManager"},
                                           {"p_maze_12", nullptr},
                                           {"p_pushpush_", "PushpushGameManager"},
                                           {"p_pushpush_2", "PushpushGameManager"},
                                           {"p_pushpush_21", nullptr},
                                       });
    // The name check above does not look at the rest of the row, so the stop binding and the reset
    // are checked separately on one of the box pushing keys.
    const PuzzleKeyRow* pushing = FindPuzzleKeyRow(PuzzleDTypeKeyTable(), "p_pushpush_1");
    ASSERT_NE(pushing, nullptr);
    EXPECT_EQ(pushing->binding, PuzzleBinding::kStartAndStop);
    EXPECT_EQ(pushing->kind.extra, PuzzleExtraCall::kResetWithData);
}

// A kind's manager as a filled row makes it.
class MadeManager : public PuzzleAbstract {
public:
    // Init overrides the base class, while the calls after it are ordinary members. They can be
    // reached only through the concrete type, which the maker knows from its template argument.
    void Init(PuzzleRootLayer*) override { calls.push_back("Init"); }
    void initByPuzzleRoot(PuzzleRootLayer*) { calls.push_back("initByPuzzleRoot"); }
    void ResetWithData(UserPuzzle*) { calls.push_back("ResetWithData"); }
    void ResetByData(UserPuzzle*) { calls.push_back("ResetByData"); }
    void ResetByUserPuzzle(UserPuzzle*) { calls.push_back("ResetByUserPuzzle"); }
    void RunByData(engine::Dictionary*) { calls.push_back("RunByData"); }
    // Holds the names in call order, so a reset that ran before the init would be noticed too.
    std::vector<std::string> calls;
};

// Builds makers from the template directly, without a key table, one for each extra call. The last
// case also swaps the init call, and its list shows that initByPuzzleRoot replaces Init and does
// not run in addition to it.
TEST(PuzzleKeyTableTest, AFilledRowMakesTheManagerWithItsInitAndExtraCall) {
    const struct {
        PuzzleKindMaker maker;
        std::vector<std::string> calls;
    } cases[] = {
        {Maker<MadeManager, PuzzleExtraCall::kNone>("MadeManager"), {"Init"}},
        {Maker<MadeManager, PuzzleExtraCall::kResetWithData>("MadeManager"), {"Init", "ResetWithData"}},
        {Maker<MadeManager, PuzzleExtraCall::kResetByData>("MadeManager"), {"Init", "ResetByData"}},
        {Maker<MadeManager, PuzzleExtraCall::kResetByUserPuzzle>("MadeManager"),
         {"Init", "ResetByUserPuzzle"}},
        {Maker<MadeManager, PuzzleExtraCall::kRunByData>("MadeManager"), {"Init", "RunByData"}},
        {Maker<MadeManager, PuzzleExtraCall::kResetByUserPuzzle, PuzzleInitCall::kInitByPuzzleRoot>(
             "MadeManager"),
         {"initByPuzzleRoot", "ResetByUserPuzzle"}},
    };
    for (const auto& c : cases) {
        // The function is called on the next line, so a maker without one has to end the test
        // here.
        ASSERT_NE(c.maker.make, nullptr);
        // Null arguments are enough because MadeManager ignores what it is given. Adopting takes
        // over the reference that the maker returns, so each manager is released at the end of its
        // round.
        auto made = engine::RefPtr<PuzzleAbstract>::adopt(c.maker.make(nullptr, nullptr));
        // The cast holds because every maker in the list is instantiated with MadeManager.
        // Comparing whole vectors checks the order and also that nothing else was called.
        EXPECT_EQ(static_cast<MadeManager*>(made.get())->calls, c.calls);
    }
}

// Records the forwarded operations.
class RecordingPuzzle : public PuzzleAbstract {
public:
    // Every override writes a short word of its own, so a test can compare a whole sequence of
    // forwarded calls at once.
    void RunPuzzle() override { calls.push_back("run"); }
    void RunPuzzleComplete() override { calls.push_back("complete"); }
    void StopPuzzle() override { calls.push_back("stop"); }
    void RunRetry() override { calls.push_back("retry"); }
    void RunUndo() override { calls.push_back("undo"); }
    void RunAutoRestart() override { calls.push_back("restart"); }
    std::vector<std::string> calls;
};

// Stands in for a concrete type view without a puzzle frame, hence the null root. The using
// declaration makes AdoptPuzzleManager public, so a test can hand in its own manager in place of
// one picked by a key.
class TestTypeView : public PuzzleTypeManager {
public:
    TestTypeView() : PuzzleTypeManager(nullptr) {}
    using PuzzleTypeManager::AdoptPuzzleManager;
};

// Walks one view through its three states: a manager adopted but not bound, bound for play, and
// bound with auto restart added. The same forwarding calls are made in each state, and the
// recorded words show which of them got through.
TEST(PuzzleTypeManagerTest, ForwardsOnlyWhatIsBound) {
    auto* puzzle = new RecordingPuzzle;
    // The view takes over the reference from new. This second one keeps the puzzle alive after the
    // view is gone, when its calls are read again.
    engine::RefPtr<RecordingPuzzle> keep(puzzle);
    {
        // The inner scope ends the view before the last check, so whatever its destruction
        // forwards is included there.
        auto view = engine::makeRef<TestTypeView>();
        view->AdoptPuzzleManager(puzzle);
        // Nothing bound yet.
        view->RunPuzzle();
        view->RunPUzzleComplete();
        view->RunRetry();
        view->RunUndo();
        view->RunPuzzleAutoRestart();
        // Adopting the manager is not enough; the calls above reach it only after a Start call has
        // bound them.
        EXPECT_TRUE(puzzle->calls.empty());

        // Binds run, complete, retry and undo. Auto restart needs its own call, and the stop
        // belongs to the other Start call.
        view->StartPuzzleWithData(nullptr);
        view->RunPuzzle();
        view->RunPUzzleComplete();
        view->RunRetry();
        view->RunUndo();
        // Bound without auto restart.
        view->RunPuzzleAutoRestart();
        // From here the restart is forwarded. RunPuzzleAutoRestart is called on both sides of this
        // line, but the expected list holds a single restart, the one from the second call.
        view->MakeAutoRestart();
        view->RunPuzzleAutoRestart();
        EXPECT_EQ(puzzle->calls, (std::vector<std::string>{"run", "complete", "retry", "undo", "restart"}));
        // Leaves an empty list, so the check after the scope sees only what the end of the view
        // adds.
        puzzle->calls.clear();
    }
    // Bound without stop: the type view's end stops nothing.
    EXPECT_TRUE(puzzle->calls.empty());
}

// Plays the same short life twice, with and without taking the stop back. The order of the calls
// matters: auto restart is requested before the Start call here, the reverse of the test above,
// and must work all the same.
TEST(PuzzleTypeManagerTest, StopRunsOnceWhenTheViewGoesUnlessRemoved) {
    for (bool removed : {false, true}) {
        auto* puzzle = new RecordingPuzzle;
        engine::RefPtr<RecordingPuzzle> keep(puzzle);
        {
            auto view = engine::makeRef<TestTypeView>();
            view->AdoptPuzzleManager(puzzle);
            // Auto restart bound before the binding call reaches the target.
            view->MakeAutoRestart();
            // Binds like StartPuzzleWithData and also registers the stop that runs when the view
            // is destroyed.
            view->StartPuzzleWithDataAndStop(nullptr);
            view->RunPuzzleAutoRestart();
            // Withdraws the stop only; the restart forwarded before it stays in the list in both
            // rounds.
            if (removed) view->RemoveStopSelector();
        }
        // The stop comes last because it is sent from the end of the scope, after the restart.
        const std::vector<std::string> expected =
            removed ? std::vector<std::string>{"restart"} : std::vector<std::string>{"restart", "stop"};
        EXPECT_EQ(puzzle->calls, expected);
    }
}

// A Start call needs an adopted manager. Without one it reports a failed check and returns, so the
// view stays usable and simply has nothing bound.
TEST(PuzzleTypeManagerTest, BindingWithoutAManagerIsAFailedCheck) {
    // Has to exist before the calls below, because it collects the failed checks they raise.
    testing_support::PlatformCapture capture;
    auto view = engine::makeRef<TestTypeView>();
    view->StartPuzzleWithData(nullptr);
    view->StartPuzzleWithDataAndStop(nullptr);
    const auto checks = capture.assertTexts();
    // One report for each call. The texts are read by index below, so a different count ends the
    // test here.
    ASSERT_EQ(checks.size(), 2u);
    // The space after the name matters: without it the text would also match a report from
    // StartPuzzleWithDataAndStop, whose name begins the same way.
    EXPECT_NE(
        checks[0].find("views/puzzle_ui/layer/puzzle_type/puzzle_type_manager function:StartPuzzleWithData "),
        std::string::npos)
        << checks[0];
    EXPECT_NE(checks[1].find("function:StartPuzzleWithDataAndStop "), std::string::npos) << checks[1];
    // Neither half of the binding may be left set after the refused calls.
    EXPECT_EQ(view->target(), nullptr);
    EXPECT_EQ(view->run_func(), nullptr);
}

}  // namespace
