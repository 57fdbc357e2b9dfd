/*
 * Maps a puzzle's key to the manager that plays it. A type view's table goes to FindPuzzleKeyRow,
 * which walks the rows from the top and returns a pointer to the first one that accepts the key;
 * the caller then uses that row's maker, binding and data. The tables are constants that last for
 * the whole program, so pointers to their rows stay valid. Rows set for tests are shared by all
 * three tables and looked at before them.
 */
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"

#include <iterator>

#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"
#include "puzzles/balance_puzzle/manager/balance_puzzle_manager.h"
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"
#include "puzzles/circuit_puzzle/manager/circuit_puzzle_manager.h"
#include "puzzles/clock_puzzle/manager/clock_puzzle_manager.h"
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"
#include "puzzles/draw_once/manager/draw_once_manager.h"
#include "puzzles/drug_puzzle/manager/drug_puzzle_manager.h"
#include "puzzles/figure_frame/manager/figure_frame_manager.h"
#include "puzzles/hanoi/manager/hanoi_manager.h"
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"
#include "puzzles/magic_square/manager/magic_square_manager.h"
#include "puzzles/match_figure/manager/match_figure_manager.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/memory_selection_game/manager/memory_selection_game_manager.h"
#include "puzzles/punch_card/manager/punch_card_manager.h"
#include "puzzles/pushpush/manager/pushpush_game_manager.h"
#include "puzzles/rotate_block/controller/rotate_block_controller.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "puzzles/sel_puzzle/manager/sel_puzzle_manager.h"
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"
#include "puzzles/solitaire/manager/solitaire_manager.h"
#include "puzzles/stick/manager/stick_game_manager.h"
#include "puzzles/touch_block/manager/touch_block_manager.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "puzzles/updown_puzzle/manager/updown_manager.h"
#include "puzzles/water_match/manager/water_match_manager.h"
#include "utils/string_util.h"

// The managers of the kinds that are built (see the header for how a kind
// fills its row).

namespace {

using Extra = PuzzleExtraCall;
using Init = PuzzleInitCall;
constexpr PuzzleBinding kStart = PuzzleBinding::kStart;
// Adds StopPuzzle to the bound operations, so the manager is told once when the view goes away.
constexpr PuzzleBinding kStartAndStop = PuzzleBinding::kStartAndStop;
// Binds RunAutoRestart as well, which the other two bindings leave unset.
constexpr PuzzleBinding kAutoRestartThenStart = PuzzleBinding::kAutoRestartThenStart;
// Hands the puzzle's argument dictionary to the binding. This is separate from Extra::kRunByData,
// whose maker fetches the arguments itself, so a row may use either one or both, as the jigsaw row
// does.
constexpr PuzzleBindingData kArgs = PuzzleBindingData::kArgs;
constexpr PuzzleBindingData kNoData = PuzzleBindingData::kNone;

// One line per row, in order; the first row that matches decides. A row
// reads: the key tests (either matches), how the kind's manager is made
// (see the header), the binding and what the binding call is handed.
// clang-format off

// The mini-puzzle board (type 2). The class names run across the kinds:
// "p_solitaire_1" is peg solitaire (MagicSquareManager), keys containing
// "p_magic_square_1" are the magic-square sums (SolitaireManager); "p_match_"
// is the matchsticks, the match figure is "p_figure_" other than 1 and 4.
const PuzzleKeyRow kBTypeRows[] = {
    {{Pattern("^(p_shuffle_([0-9]+))$")}, Maker<CellsPuzzleManager, Extra::kNone>("CellsPuzzleManager"), kStart, kArgs},
    {{Pattern("^p_memory_[0-9]+$")}, Maker<MemorySelectionGameManager, Extra::kResetWithData>("MemorySelectionGameManager"), kStart, kArgs},
    {{Pattern("^p_draw_[0-9]+$")}, Maker<DrawOnceManager, Extra::kResetWithData>("DrawOnceManager"), kStartAndStop, kArgs},
    {{Pattern("^p_beaker_[0-9]+$")}, Maker<WaterMatchManager, Extra::kNone>("WaterMatchManager"), kStart, kArgs},
    {{Pattern("^p_jigsaw_[0-9]+$")}, Maker<JigsawPuzzleManager, Extra::kRunByData>("JigsawPuzzleManager"), kStart, kArgs},
    {{Pattern("^p_punch_card_[0-9]+$")}, Maker<PunchCardManager, Extra::kResetWithData>("PunchCardManager"), kStart, kArgs},
    {{Pattern("^p_hanoi_[0-9]+$")}, Maker<HanoiManager, Extra::kResetWithData>("HanoiManager"), kStart, kArgs},
    {{Pattern("^p_match_[0-9]+$")}, Maker<StickGameManager, Extra::kNone>("StickGameManager"), kStart, kNoData},
    {{Pattern("^p_balance_[0-9]+$")}, Maker<BalancePuzzleManager, Extra::kResetByData>("BalancePuzzleManager"), kStart, kNoData},
    {{Pattern("^p_clock_[0-9]+$")}, Maker<ClockPuzzleManager, Extra::kResetWithData>("ClockPuzzleManager"), kStart, kNoData},
    {{Equals("p_figure_1"), Equals("p_figure_4")}, Maker<FigureFrameManager, Extra::kNone>("FigureFrameManager"), kStart, kNoData},
    {{Pattern("^p_figure_[0-9]+$")}, Maker<MatchFigureManager, Extra::kNone>("MatchFigureManager"), kStart, kNoData},
    {{Pattern("^p_start_button_[0-9]+$")}, Maker<PuzzleSearchManager, Extra::kResetByData>("PuzzleSearchManager"), kStart, kNoData},
    {{Pattern("^p_sliding_block_[0-9]+$"), Pattern("^p_block_slide_[0-9]+$")}, Maker<UnblockPuzzleManager, Extra::kResetByUserPuzzle>("UnblockPuzzleManager"), kStart, kNoData},
    {{Pattern("^p_code_[0-9]+$"), Equals("p_key_1")}, Maker<SelPuzzleManager, Extra::kNone>("SelPuzzleManager"), kStart, kNoData},
    {{Pattern("^p_drug_[0-9]+$")}, Maker<DrugPuzzleManager, Extra::kResetByUserPuzzle, Init::kInitByPuzzleRoot>("DrugPuzzleManager"), kStart, kNoData},
    {{Pattern("^p_dup_memory_[0-9]+$")}, Maker<SeqDupMemoryManager, Extra::kNone>("SeqDupMemoryManager"), kAutoRestartThenStart, kNoData},
    {{Pattern("^p_connect_same_[0-9]+$")}, Maker<ConnectSameBlockManager, Extra::kNone>("ConnectSameBlockManager"), kStart, kNoData},
    {{Pattern("^p_circuit_[0-9]+$")}, Maker<CircuitPuzzleManager, Extra::kResetByUserPuzzle>("CircuitPuzzleManager"), kStart, kNoData},
    {{Pattern("^p_arrange_num_[0-9]+$")}, Maker<ArrangeNumManager, Extra::kResetByUserPuzzle>("ArrangeNumManager"), kAutoRestartThenStart, kNoData},
    {{Pattern("^p_cross_button_[0-9]+$")}, Maker<TouchBlockManager, Extra::kNone>("TouchBlockManager"), kStart, kNoData},
    {{Pattern("^p_updown_[0-9]+$")}, Maker<UpdownManager, Extra::kNone>("UpdownManager"), kStart, kNoData},
    {{Equals("p_solitaire_1")}, Maker<MagicSquareManager, Extra::kNone>("MagicSquareManager"), kStart, kNoData},
    {{Pattern("^p_rotate_block_[0-9]+$")}, Maker<RotateBlockController, Extra::kResetByUserPuzzle>("RotateBlockController"), kStart, kNoData},
    {{Pattern("p_magic_square_1")}, Maker<SolitaireManager, Extra::kNone>("SolitaireManager"), kStart, kNoData},  // unanchored: any key containing it
};

// The search pages (type 3): the find-the-object game plays on the picture
// for these two keys; any other key shows the pages alone.
const PuzzleKeyRow kCTypeRows[] = {
    {{Equals("p_search_1"), Equals("p_search_2")}, Maker<PuzzleSearchManager, Extra::kResetByData>("PuzzleSearchManager"), kStart, kNoData},
};

// The maze and box-pushing board (type 4). At most one digit after the
// prefix: p_maze_ and p_maze_3 match, p_maze_12 does not.
const PuzzleKeyRow kDTypeRows[] = {
    {{Pattern("^p_pushpush_[0-9]?$")}, Maker<PushpushGameManager, Extra::kResetWithData>("PushpushGameManager"), kStartAndStop, kNoData},
    {{Pattern("^p_maze_[0-9]?$")}, Maker<MazePuzzleManager, Extra::kResetByData>("MazePuzzleManager"), kStart, kNoData},
};

// clang-format on

const PuzzleKeyRow* test_rows = nullptr;
// Changes together with test_rows: a null pointer goes with a count of 0, so FirstMatch returns
// before reading any row.
std::size_t test_row_count = 0;

bool TestMatches(const PuzzleKeyTest& test, const char* key) {
    switch (test.kind) {
        case PuzzleKeyTestKind::kPattern:
            // The anchors in the pattern decide how strict the test is. "^p_hanoi_[0-9]+$" accepts
            // "p_hanoi_12" but neither "p_hanoi_" nor "xp_hanoi_1".
            return StringUtil::isRegMatch(key, test.text);
        case PuzzleKeyTestKind::kEquals:
            // A kEquals test without a text matches nothing, and isEqual is not called with a null
            // text.
            return test.text && StringUtil::isEqual(key, test.text);
        case PuzzleKeyTestKind::kNone:
            // The unused second slot of a one-test row ends here, so it can never make the row
            // match.
            break;
    }
    return false;
}

// Row order is part of the rules. "p_figure_4" stops at the FigureFrameManager row through its
// second test, while "p_figure_2" passes it and reaches the wider p_figure_ pattern of
// MatchFigureManager. With those two rows swapped, the wider pattern would take both keys.
const PuzzleKeyRow* FirstMatch(const PuzzleKeyRow* rows, std::size_t count, const char* key) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].Matches(key)) return &rows[i];
    return nullptr;
}

}  // namespace

bool PuzzleKeyRow::Matches(const char* key) const {
    // Only a null key is turned away here; the empty key is rejected earlier, in FindPuzzleKeyRow.
    if (!key) return false;
    // Goes over both slots in every row. A row that lists one test has its second slot filled from
    // PuzzleKeyTest's defaults, kNone with a null text.
    for (const PuzzleKeyTest& test : tests)
        if (TestMatches(test, key)) return true;
    return false;
}

// The count comes from the array itself, so a new row needs no number changed. The result holds a
// pointer to the rows, not a copy of them.
PuzzleKeyTable PuzzleBTypeKeyTable() {
    return {kBTypeRows, std::size(kBTypeRows)};
}

PuzzleKeyTable PuzzleCTypeKeyTable() {
    return {kCTypeRows, std::size(kCTypeRows)};
}

// The two rows demand different prefixes at the start of the key, so no key can match both and
// their order has no effect, unlike in the board table.
PuzzleKeyTable PuzzleDTypeKeyTable() {
    return {kDTypeRows, std::size(kDTypeRows)};
}

// The result points into the table or the test rows. MakeKindFromTable keeps it in key_row_, so
// the rows have to outlive the view that was made from them.
const PuzzleKeyRow* FindPuzzleKeyRow(const PuzzleKeyTable& table, const char* key) {
    // Stops an empty key before any row is tried, so a pattern that accepts empty text cannot pick
    // a kind for it.
    if (!key || !*key) return nullptr;
    // A test row wins even when the table has a row for the same key; a key that no test row
    // accepts goes on to the table as usual.
    if (const PuzzleKeyRow* row = FirstMatch(test_rows, test_row_count, key)) return row;
    return FirstMatch(table.rows, table.count, key);
}

// Keeps just the pointer, so the caller must keep the rows alive until it sets others or clears
// them.
void SetPuzzleKeyTestRows(const PuzzleKeyRow* rows, std::size_t count) {
    test_rows = rows;
    // Null rows force the count to 0, whatever count was passed.
    test_row_count = rows ? count : 0;
}
