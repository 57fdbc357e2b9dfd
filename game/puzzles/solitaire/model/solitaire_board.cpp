/*
 * Loads a card puzzle from a dictionary, moves its cards between board and rack, and keeps the
 * line sums current. Each card's putted_index is the source of truth: RelocateCards derives laid_
 * and the rack slots from it, and the sum methods read laid_ to fill the labels, so relocation
 * comes before summing. A drag is a Pick, which empties the block, then a Drop, which settles the
 * card. Positions count from 1 while vectors count from 0, hence the many steps of one. The
 * geometry methods change no state.
 */
#include "puzzles/solitaire/model/solitaire_board.h"

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/solitaire/model/solitaire_board";

// A side larger than this is a data error, not a board.
constexpr int kMaxSide = 12;
constexpr float kSlotGap = 10;

// A number or a decimal text; anything else is reported.
bool IntArg(const engine::Dictionary* args, const char* key, int& out) {
    if (puzzle_args::NumberOrText(puzzle_args::Value(args, key), out)) return true;
    PM_FAILED_CHECK(kSourcePath);
    return false;
}

// A braced list only; anything else is reported and leaves the list empty.
bool ListArg(const engine::Dictionary* args, const char* key, std::vector<int>& out) {
    out.clear();
    if (puzzle_args::IntList(engine::as<engine::String>(puzzle_args::Value(args, key)), out)) return true;
    PM_FAILED_CHECK(kSourcePath);
    return false;
}

}  // namespace

bool SolitaireBoard::Load(const engine::Dictionary* args) {
    *this = SolitaireBoard();
    std::vector<int> fixed_objs;
    std::vector<int> card_objs;
    std::vector<int> fixed_index;
    ListArg(args, "fixed_objs", fixed_objs);
    ListArg(args, "card_objs", card_objs);
    ListArg(args, "complete_nums", complete_nums_);
    IntArg(args, "block_num_x", x_);
    IntArg(args, "block_num_y", y_);
    IntArg(args, "card_frame_num", card_frame_num_);
    IntArg(args, "object_num", object_num_);
    ListArg(args, "fixed_objs_index", fixed_index);
    ListArg(args, "solutions", solutions_);

    if (x_ < 0 || y_ < 0 || x_ > kMaxSide || y_ > kMaxSide) {
        PM_FAILED_CHECK(kSourcePath);
        x_ = y_ = 0;
    }
    if (card_frame_num_ < 0) {
        PM_FAILED_CHECK(kSourcePath);
        card_frame_num_ = 0;
    }
    for (int value : card_objs) {
        // A negative value is reported but still becomes a card, so the numbers in fixed_objs keep
        // naming the same cards.
        if (value < 0) PM_FAILED_CHECK(kSourcePath);
        Card card;
        card.value = value;
        cards_.push_back(card);
    }
    if (fixed_index.size() != fixed_objs.size()) PM_FAILED_CHECK(kSourcePath);
    // cards_ must be filled by now, because IsPosition tests against card_num(). A 3 in fixed_objs
    // paired with a 5 in fixed_objs_index fixes cards_[2] on position 5.
    for (std::size_t i = 0; i < fixed_objs.size() && i < fixed_index.size(); ++i) {
        const int number = fixed_objs[i];
        // Card numbers count from 1.
        if (number < 1 || number > card_num() || !IsPosition(fixed_index[i])) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        Card& card = cards_[static_cast<std::size_t>(number - 1)];
        card.fixed = true;
        card.putted_index = fixed_index[i];
    }
    if (solutions_.size() != cards_.size()) PM_FAILED_CHECK(kSourcePath);
    // One value per block of the board, whatever the number of cards.
    laid_.assign(static_cast<std::size_t>(positions()), 0);
    labels_.assign(static_cast<std::size_t>(x_ + y_ + 1), 0);
    anti_label_ = 0;
    RelocateCards();
    ReCalculateSums();
    return positions() > 0 && !cards_.empty();
}

const SolitaireBoard::Card* SolitaireBoard::card(int index) const {
    return index >= 0 && index < card_num() ? &cards_[static_cast<std::size_t>(index)] : nullptr;
}

// Bounded by the number of cards as well: with 9 cards on a 4 by 4 board, positions 10 to 16 are
// refused.
bool SolitaireBoard::IsPosition(int position) const {
    return position >= 1 && position <= card_num() && position <= positions();
}

bool SolitaireBoard::IsDuplicatedIndex(int position) const {
    for (const Card& card : cards_)
        if (card.putted_index == position) return true;
    return false;
}

// On a board taller than it is wide the main diagonal runs off the end: 3 by 4 asks for index 12
// of 12 values and gets 0.
int SolitaireBoard::Laid(int index) const {
    // No sum reads past the board.
    return index >= 0 && index < static_cast<int>(laid_.size()) ? laid_[static_cast<std::size_t>(index)] : 0;
}

void SolitaireBoard::Pick(int index) {
    if (index < 0 || index >= card_num()) return;
    Card& card = cards_[static_cast<std::size_t>(index)];
    if (card.fixed) return;
    // putted_index is kept, so the card still claims its block during the drag and Drop can put it
    // back there.
    if (IsPosition(card.putted_index)) {
        laid_[static_cast<std::size_t>(card.putted_index - 1)] = 0;
        UpdateSumsByMovedCard(card.putted_index);
    }
}

void SolitaireBoard::Drop(int index, Area area, int position) {
    if (index < 0 || index >= card_num()) return;
    Card& card = cards_[static_cast<std::size_t>(index)];
    // Saved because a rack drop overwrites putted_index before the old lines are summed.
    const int old_position = card.putted_index;
    switch (area) {
        case kRack:
            card.putted_index = -1;
            RelocateCards();
            UpdateSumsByMovedCard(old_position);
            break;
        case kBoard:
            // A refused position leaves putted_index as it was, so the card goes back to its old
            // block or to the rack. Its own block counts as a duplicate too, with the same result.
            if (IsPosition(position) && !IsDuplicatedIndex(position)) card.putted_index = position;
            RelocateCards();
            // Pick has already refreshed the lines of the block it left; a card still on the rack
            // passes -1, which is ignored.
            UpdateSumsByMovedCard(card.putted_index);
            break;
        case kNeither:
            // It lies where it was dropped until the next relocation.
            break;
    }
}

void SolitaireBoard::RelocateCards() {
    std::fill(laid_.begin(), laid_.end(), 0);
    int k = 0;
    // Every card is walked: with the rack exactly full the cards after the
    // last rack card still lie on the board and count.
    for (Card& card : cards_) {
        if (IsPosition(card.putted_index)) {
            card.slot = -1;
            laid_[static_cast<std::size_t>(card.putted_index - 1)] = card.value;
            continue;
        }
        // k goes on counting past the rack: with 8 slots the ninth loose card gets -1.
        card.slot = k < card_frame_num_ ? k : -1;
        ++k;
    }
}

void SolitaireBoard::UpdateSumsByMovedCard(int position) {
    if (position < 1 || position > positions() || x_ < 1) return;
    int column = position % x_;
    int row = position / x_ + 1;
    // The last column leaves remainder 0 and is corrected here: with x_ 3, position 6 first gives
    // column 0, row 3 and becomes column 3, row 2.
    if (column == 0) {
        column = x_;
        row = position / x_;
    }
    // For position 6 on a 3 by 3 board the column reads indexes 2, 5, 8, the row 3, 4, 5 and the
    // diagonals 0, 4, 8 and 2, 4, 6. The diagonals are summed even when the position lies on
    // neither.
    int column_sum = 0;
    for (int i = 0; i < y_; ++i) column_sum += Laid(column + x_ * i - 1);
    int row_sum = 0;
    for (int i = 0; i < x_; ++i) row_sum += Laid(i + (row - 1) * x_);
    int main_sum = 0;
    for (int i = 0; i < y_; ++i) main_sum += Laid((x_ + 1) * i);
    int anti_sum = 0;
    for (int i = 0; i < y_; ++i) anti_sum += Laid((i + 1) * (x_ - 1));
    labels_[static_cast<std::size_t>(column - 1)] = column_sum;
    // Row labels are kept bottom row first.
    labels_[static_cast<std::size_t>(x_ + y_ + 1 - row - 1)] = row_sum;
    labels_.back() = main_sum;
    anti_label_ = anti_sum;
}

// Steps diagonally so that each call takes a new column and row: positions 1, 5 and 9 refresh all
// the labels of a 3 by 3 board.
void SolitaireBoard::ReCalculateSums() {
    for (int i = 0; i < x_; ++i) UpdateSumsByMovedCard(i * (x_ + 1) + 1);
}

bool SolitaireBoard::IsComplete() const {
    // Before Load there are no labels, and a target of 0 would otherwise count as reached.
    if (labels_.empty()) return false;
    for (int sum : labels_)
        if (sum != object_num_) return false;
    return anti_label_ == object_num_;
}

void SolitaireBoard::ShowAnswer() {
    for (std::size_t i = 0; i < cards_.size() && i < solutions_.size(); ++i)
        if (IsPosition(solutions_[i])) cards_[i].putted_index = solutions_[i];
    RelocateCards();
    ReCalculateSums();
}

SolitaireBoard::Area SolitaireBoard::GetCardArea(const engine::Point& p, const SolitaireLayout& l) const {
    const engine::Point& b = l.block_point;
    // Points on a border are outside, and the board is tested first, so it wins where the areas
    // overlap.
    if (b.x < p.x && p.x < b.x + l.block_size.width * static_cast<float>(x_) && b.y < p.y &&
        p.y < b.y + l.block_size.height * static_cast<float>(y_))
        return kBoard;
    const engine::Point& c = l.card_point;
    if (c.x < p.x && p.x < c.x + l.card_size.width * static_cast<float>(card_frame_num_ / 2) && c.y < p.y &&
        p.y < c.y + l.card_size.height * 2)
        return kRack;
    return kNeither;
}

int SolitaireBoard::GetCardIndexByLocation(const engine::Point& p, const SolitaireLayout& l) const {
    const float dx = p.x - l.card_point.x;
    const float dy = p.y - l.card_point.y;
    if (dx < 0 || dy < 0) return -1;
    const int bw = static_cast<int>(l.block_size.width);
    const int bh = static_cast<int>(l.block_size.height);
    if (bw < 1 || bh < 1) return -1;
    const int column = static_cast<int>(dx) / bw;
    const int row = static_cast<int>(dy) / bh - 1;
    return column + x_ * (y_ - row);
}

engine::Point SolitaireBoard::PositionCentre(int position, const SolitaireLayout& l) const {
    if (x_ < 1) return engine::Point();
    // Positions run from the top while y grows upwards, so the row is turned over: on a 3 by 3
    // board position 6 is column 2, row 1 from the bottom, and with blocks of 100 its centre lies
    // 250, 150 from block_point.
    const int column = (position - 1) % x_;
    const int row = y_ - 1 - (position - 1) / x_;
    return engine::Point(static_cast<float>(column) * l.block_size.width + l.block_point.x + l.block_size.width / 2,
                         static_cast<float>(row) * l.block_size.height + l.block_point.y + l.block_size.height / 2);
}

engine::Point SolitaireBoard::SlotCorner(int slot, const SolitaireLayout& l) const {
    const int per_row = card_frame_num_ / 2;
    if (per_row < 1 || slot < 0) return l.card_point;
    // The upper row first, left to right, then the lower row.
    const int rack_index = (1 - slot / per_row) * per_row + slot % per_row;
    const int row = rack_index / per_row;
    const int column = rack_index % per_row;
    return engine::Point(static_cast<float>(column) * (l.card_size.width + kSlotGap) + l.card_point.x,
                         static_cast<float>(row) * (l.card_size.height + kSlotGap) + l.card_point.y);
}
