// The magic-square sums' rules without a screen: the sums, drops on the
// board, the rack and elsewhere, the shown answer, the drop geometry and
// bad arguments.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/solitaire/model/solitaire_board.h"
#include "support/PlatformCapture.h"

namespace {

using Args = std::map<std::string, std::string>;

// 2 7 6 / 9 5 1 / 4 3 8, the 5 fixed in the middle, eight cards on a rack of
// eight slots.
Args Demo() {
    return {{"fixed_objs", "{5}"},      {"card_objs", "{1,2,3,4,5,6,7,8,9}"},
            {"complete_nums", "{15}"},  {"block_num_x", "3"},
            {"block_num_y", "3"},       {"card_frame_num", "8"},
            {"object_num", "15"},       {"fixed_objs_index", "{5}"},
            {"solutions", "{6,1,8,7,5,3,2,9,4}"}};
}

SolitaireBoard Load(const Args& args) {
    auto dictionary = engine::makeRef<engine::Dictionary>();
    for (const auto& [key, value] : args) {
        if (key.rfind("block_num", 0) == 0 || key == "card_frame_num" || key == "object_num")
            dictionary->setObject(engine::Integer::create(std::stoi(value)), key);
        else
            dictionary->setObject(engine::String::create(value), key);
    }
    SolitaireBoard board;
    board.Load(dictionary.get());
    return board;
}

// Columns, rows bottom first, the main diagonal; then the other diagonal.
std::vector<int> Sums(const SolitaireBoard& board) {
    std::vector<int> sums = board.labels();
    sums.push_back(board.anti_diagonal_label());
    return sums;
}

}  // namespace

TEST(SolitaireBoardTest, TheSumsStartWithTheFixedCardsAndFollowEveryDrop) {
    SolitaireBoard board = Load(Demo());
    EXPECT_EQ(Sums(board), (std::vector<int>{0, 5, 0, 0, 5, 0, 5, 5}));
    // Card values are 1 to 9: card i holds i + 1.
    const struct {
        const char* what;
        int card;
        SolitaireBoard::Area area;
        int position;
        int lies_on;
        std::vector<int> sums;
    } drops[] = {
        {"a rack card onto a free block", 1, SolitaireBoard::kBoard, 1, 1, {2, 5, 0, 0, 5, 2, 7, 5}},
        {"onto an occupied block: back to the rack", 6, SolitaireBoard::kBoard, 1, -1, {2, 5, 0, 0, 5, 2, 7, 5}},
        {"onto the fixed card's block", 6, SolitaireBoard::kBoard, 5, -1, {2, 5, 0, 0, 5, 2, 7, 5}},
        {"a board card onto its own block stays", 1, SolitaireBoard::kBoard, 1, 1, {2, 5, 0, 0, 5, 2, 7, 5}},
        {"a board card to another block", 1, SolitaireBoard::kBoard, 9, 9, {0, 5, 2, 2, 5, 0, 7, 5}},
        {"a board card back to the rack", 1, SolitaireBoard::kRack, -1, -1, {0, 5, 0, 0, 5, 0, 5, 5}},
        {"beyond the board's positions", 3, SolitaireBoard::kBoard, 10, -1, {0, 5, 0, 0, 5, 0, 5, 5}},
        {"no position at all", 3, SolitaireBoard::kBoard, -1, -1, {0, 5, 0, 0, 5, 0, 5, 5}},
    };
    for (const auto& d : drops) {
        board.Pick(d.card);
        board.Drop(d.card, d.area, d.position);
        EXPECT_EQ(board.card(d.card)->putted_index, d.lies_on) << d.what;
        EXPECT_EQ(Sums(board), d.sums) << d.what;
        EXPECT_FALSE(board.IsComplete()) << d.what;
    }

    // Dropped on neither area: the card keeps its block, its lines' sums
    // stay without it until a later drop recomputes them.
    board.Drop(8, SolitaireBoard::kBoard, 3);
    EXPECT_EQ(Sums(board), (std::vector<int>{0, 5, 9, 0, 5, 9, 5, 14}));
    board.Pick(8);
    board.Drop(8, SolitaireBoard::kNeither, -1);
    EXPECT_EQ(board.card(8)->putted_index, 3);
    EXPECT_EQ(Sums(board), (std::vector<int>{0, 5, 0, 0, 5, 0, 5, 5}));
    board.Pick(0);
    board.Drop(0, SolitaireBoard::kBoard, 6);
    // The top row, not through the drop, still lacks the 9.
    EXPECT_EQ(Sums(board), (std::vector<int>{0, 5, 10, 0, 6, 0, 5, 14}));
}

TEST(SolitaireBoardTest, TheAnswerAndTheSolvedTest) {
    SolitaireBoard board = Load(Demo());
    const std::vector<int> answer = {6, 1, 8, 7, 5, 3, 2, 9, 4};
    for (int card = 0; card < 9; ++card) {
        EXPECT_FALSE(board.IsComplete()) << card;
        board.Pick(card);
        board.Drop(card, SolitaireBoard::kBoard, answer[static_cast<std::size_t>(card)]);
    }
    EXPECT_EQ(Sums(board), std::vector<int>(8, 15));
    EXPECT_TRUE(board.IsComplete());

    SolitaireBoard shown = Load(Demo());
    shown.Pick(0);
    shown.Drop(0, SolitaireBoard::kBoard, 9);
    shown.ShowAnswer();
    EXPECT_TRUE(shown.IsComplete());
    for (int card = 0; card < 9; ++card)
        EXPECT_EQ(shown.card(card)->putted_index, answer[static_cast<std::size_t>(card)]);
}

TEST(SolitaireBoardTest, WithTheRackExactlyFullEveryCardIsPlacedAndCounted) {
    // The fixed card is the last one: the eight before it fill the rack.
    Args args = Demo();
    args["fixed_objs"] = "{9}";
    args["fixed_objs_index"] = "{9}";
    SolitaireBoard board = Load(args);
    std::vector<int> slots;
    for (int card = 0; card < 8; ++card) slots.push_back(board.card(card)->slot);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board.laid_card_info()[8], 9);
    EXPECT_EQ(Sums(board), (std::vector<int>{0, 0, 9, 9, 0, 0, 9, 0}));
}

TEST(SolitaireBoardTest, NoSumReadsPastTheBoardWhateverTheNumberOfCards) {
    // Four cards on nine blocks: the sums read all nine.
    Args args = Demo();
    args["card_objs"] = "{1,2,3,4}";
    args["fixed_objs"] = "{4}";
    args["fixed_objs_index"] = "{4}";
    args["solutions"] = "{1,2,3,4}";
    SolitaireBoard board = Load(args);
    EXPECT_EQ(board.laid_card_info().size(), 9u);
    board.ShowAnswer();
    EXPECT_EQ(Sums(board), (std::vector<int>{5, 2, 3, 0, 4, 6, 1, 3}));
}

TEST(SolitaireBoardTest, BadArgumentsAreCheckedAndLeaveASafeBoard) {
    const struct {
        const char* what;
        const char* key;
        const char* value;  // null: the key is missing
        int positions;
        int cards;
    } cases[] = {
        {"no card values", "card_objs", nullptr, 9, 0},
        {"no columns", "block_num_x", nullptr, 0, 9},
        {"negative rows", "block_num_y", "-3", 0, 9},
        {"a huge board", "block_num_x", "100000", 0, 9},
        {"negative rack", "card_frame_num", "-2", 9, 9},
        {"a fixed card that is none", "fixed_objs", "{12}", 9, 9},
        {"a fixed card off the board", "fixed_objs_index", "{-1}", 9, 9},
        {"a short answer", "solutions", "{6,1}", 9, 9},
        {"no target", "object_num", nullptr, 9, 9},
    };
    for (const auto& c : cases) {
        testing_support::PlatformCapture capture;
        Args args = Demo();
        if (c.value) args[c.key] = c.value;
        else args.erase(c.key);
        SolitaireBoard board = Load(args);
        EXPECT_FALSE(capture.assertTexts().empty()) << c.what;
        EXPECT_EQ(board.positions(), c.positions) << c.what;
        EXPECT_EQ(board.card_num(), c.cards) << c.what;
        // Whatever came of it, every move is safe.
        for (int card = -1; card <= board.card_num(); ++card) {
            board.Pick(card);
            board.Drop(card, SolitaireBoard::kBoard, card + 1);
        }
        board.ShowAnswer();
        board.ReCalculateSums();
    }
}

TEST(SolitaireBoardTest, ADropNamesTheBlockUnderItOrTheRack) {
    SolitaireBoard board = Load(Demo());
    // The rack's left edge one block left of the board, its bottom two
    // blocks below it.
    SolitaireLayout layout;
    layout.block_size = engine::Size(64, 90);
    layout.card_size = engine::Size(70, 70);
    layout.card_point = engine::Point(100, 20);
    layout.block_point = engine::Point(164, 200);
    const struct {
        engine::Point at;
        SolitaireBoard::Area area;
        int position;
    } cases[] = {
        {{196, 425}, SolitaireBoard::kBoard, 1},  // top left
        {{324, 425}, SolitaireBoard::kBoard, 3},  // top right
        {{260, 335}, SolitaireBoard::kBoard, 5},  // middle
        {{324, 245}, SolitaireBoard::kBoard, 9},  // bottom right
        {{150, 60}, SolitaireBoard::kRack, -1},
        {{370, 150}, SolitaireBoard::kRack, -1},
        {{420, 150}, SolitaireBoard::kNeither, -1},  // the gaps do not widen it
        {{60, 60}, SolitaireBoard::kNeither, -1},
        {{400, 480}, SolitaireBoard::kNeither, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.GetCardArea(c.at, layout), c.area) << c.at.x << "," << c.at.y;
        if (c.area == SolitaireBoard::kBoard) {
            EXPECT_EQ(board.GetCardIndexByLocation(c.at, layout), c.position);
        }
    }
    EXPECT_EQ(board.GetCardIndexByLocation({50, 300}, layout), -1);
    // The rack fills the upper row first.
    EXPECT_EQ(board.SlotCorner(0, layout).y, 100);
    EXPECT_EQ(board.SlotCorner(4, layout).y, 20);
    EXPECT_EQ(board.SlotCorner(3, layout).x, 100 + 3 * 80);
    EXPECT_EQ(board.PositionCentre(1, layout), engine::Point(196, 425));
}
