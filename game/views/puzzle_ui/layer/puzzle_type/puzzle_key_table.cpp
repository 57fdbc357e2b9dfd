#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"

#include <iterator>

#include "puzzles/magic_square/manager/magic_square_manager.h"
#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/punch_card/manager/punch_card_manager.h"
#include "puzzles/pushpush/manager/pushpush_game_manager.h"
#include "utils/string_util.h"

// The managers of the kinds that are built (see the header for how a kind
// fills its row).

namespace {

using Extra = PuzzleExtraCall;
using Init = PuzzleInitCall;
constexpr PuzzleBinding kStart = PuzzleBinding::kStart;
constexpr PuzzleBinding kStartAndStop = PuzzleBinding::kStartAndStop;
constexpr PuzzleBinding kAutoRestartThenStart = PuzzleBinding::kAutoRestartThenStart;
constexpr PuzzleBindingData kArgs = PuzzleBindingData::kArgs;
constexpr PuzzleBindingData kNoData = PuzzleBindingData::kNone;

// One line per row, in order; the first row that matches decides. A row
// reads: the key tests (either matches), how the kind's manager is made
// (Pending until the kind is built, then Maker<...>, see the header), the
// binding and what the binding call is handed.
// clang-format off

// The mini-puzzle board (type 2). The class names run across the kinds:
// "p_solitaire_1" is peg solitaire (MagicSquareManager), keys containing
// "p_magic_square_1" are the magic-square sums (SolitaireManager); "p_match_"
// is the matchsticks, the match figure is "p_figure_" other than 1 and 4.
const PuzzleKeyRow kBTypeRows[] = {
    {{Pattern("^(p_shuffle_([0-9]+))$")}, Pending("CellsPuzzleManager", Extra::kNone), kStart, kArgs},
    {{Pattern("^p_memory_[0-9]+$")}, Pending("MemorySelectionGameManager", Extra::kResetWithData), kStart, kArgs},
    {{Pattern("^p_draw_[0-9]+$")}, Pending("DrawOnceManager", Extra::kResetWithData), kStartAndStop, kArgs},
    {{Pattern("^p_beaker_[0-9]+$")}, Pending("WaterMatchManager", Extra::kNone), kStart, kArgs},
    {{Pattern("^p_jigsaw_[0-9]+$")}, Pending("JigsawPuzzleManager", Extra::kRunByData), kStart, kArgs},
    {{Pattern("^p_punch_card_[0-9]+$")}, Maker<PunchCardManager, Extra::kResetWithData>("PunchCardManager"), kStart, kArgs},
    {{Pattern("^p_hanoi_[0-9]+$")}, Pending("HanoiManager", Extra::kResetWithData), kStart, kArgs},
    {{Pattern("^p_match_[0-9]+$")}, Pending("StickGameManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_balance_[0-9]+$")}, Pending("BalancePuzzleManager", Extra::kResetByData), kStart, kNoData},
    {{Pattern("^p_clock_[0-9]+$")}, Pending("ClockPuzzleManager", Extra::kResetWithData), kStart, kNoData},
    {{Equals("p_figure_1"), Equals("p_figure_4")}, Pending("FigureFrameManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_figure_[0-9]+$")}, Pending("MatchFigureManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_start_button_[0-9]+$")}, Pending("PuzzleSearchManager", Extra::kResetByData), kStart, kNoData},
    {{Pattern("^p_sliding_block_[0-9]+$"), Pattern("^p_block_slide_[0-9]+$")}, Pending("UnblockPuzzleManager", Extra::kResetByUserPuzzle), kStart, kNoData},
    {{Pattern("^p_code_[0-9]+$"), Equals("p_key_1")}, Pending("SelPuzzleManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_drug_[0-9]+$")}, Pending("DrugPuzzleManager", Extra::kResetByUserPuzzle, Init::kInitByPuzzleRoot), kStart, kNoData},
    {{Pattern("^p_dup_memory_[0-9]+$")}, Pending("SeqDupMemoryManager", Extra::kNone), kAutoRestartThenStart, kNoData},
    {{Pattern("^p_connect_same_[0-9]+$")}, Pending("ConnectSameBlockManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_circuit_[0-9]+$")}, Pending("CircuitPuzzleManager", Extra::kResetByUserPuzzle), kStart, kNoData},
    {{Pattern("^p_arrange_num_[0-9]+$")}, Pending("ArrangeNumManager", Extra::kResetByUserPuzzle), kAutoRestartThenStart, kNoData},
    {{Pattern("^p_cross_button_[0-9]+$")}, Pending("TouchBlockManager", Extra::kNone), kStart, kNoData},
    {{Pattern("^p_updown_[0-9]+$")}, Pending("UpdownManager", Extra::kNone), kStart, kNoData},
    {{Equals("p_solitaire_1")}, Maker<MagicSquareManager, Extra::kNone>("MagicSquareManager"), kStart, kNoData},
    {{Pattern("^p_rotate_block_[0-9]+$")}, Pending("RotateBlockController", Extra::kResetByUserPuzzle), kStart, kNoData},
    {{Pattern("p_magic_square_1")}, Pending("SolitaireManager", Extra::kNone), kStart, kNoData},  // unanchored: any key containing it
};

// The search pages (type 3): the find-the-object game plays on the picture
// for these two keys; any other key shows the pages alone.
const PuzzleKeyRow kCTypeRows[] = {
    {{Equals("p_search_1"), Equals("p_search_2")}, Pending("PuzzleSearchManager", Extra::kResetByData), kStart, kNoData},
};

// The maze and box-pushing board (type 4). At most one digit after the
// prefix: p_maze_ and p_maze_3 match, p_maze_12 does not.
const PuzzleKeyRow kDTypeRows[] = {
    {{Pattern("^p_pushpush_[0-9]?$")}, Maker<PushpushGameManager, Extra::kResetWithData>("PushpushGameManager"), kStartAndStop, kNoData},
    {{Pattern("^p_maze_[0-9]?$")}, Maker<MazePuzzleManager, Extra::kResetByData>("MazePuzzleManager"), kStart, kNoData},
};

// clang-format on

const PuzzleKeyRow* test_rows = nullptr;
std::size_t test_row_count = 0;

bool TestMatches(const PuzzleKeyTest& test, const char* key) {
    switch (test.kind) {
        case PuzzleKeyTestKind::kPattern:
            return StringUtil::isRegMatch(key, test.text);
        case PuzzleKeyTestKind::kEquals:
            return test.text && StringUtil::isEqual(key, test.text);
        case PuzzleKeyTestKind::kNone:
            break;
    }
    return false;
}

const PuzzleKeyRow* FirstMatch(const PuzzleKeyRow* rows, std::size_t count, const char* key) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].Matches(key)) return &rows[i];
    return nullptr;
}

}  // namespace

bool PuzzleKeyRow::Matches(const char* key) const {
    if (!key) return false;
    for (const PuzzleKeyTest& test : tests)
        if (TestMatches(test, key)) return true;
    return false;
}

PuzzleKeyTable PuzzleBTypeKeyTable() {
    return {kBTypeRows, std::size(kBTypeRows)};
}

PuzzleKeyTable PuzzleCTypeKeyTable() {
    return {kCTypeRows, std::size(kCTypeRows)};
}

PuzzleKeyTable PuzzleDTypeKeyTable() {
    return {kDTypeRows, std::size(kDTypeRows)};
}

const PuzzleKeyRow* FindPuzzleKeyRow(const PuzzleKeyTable& table, const char* key) {
    if (!key || !*key) return nullptr;
    if (const PuzzleKeyRow* row = FirstMatch(test_rows, test_row_count, key)) return row;
    return FirstMatch(table.rows, table.count, key);
}

void SetPuzzleKeyTestRows(const PuzzleKeyRow* rows, std::size_t count) {
    test_rows = rows;
    test_row_count = rows ? count : 0;
}
