#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// Where the board's blocks and the rack's slots lie on the view, from the
// pictures' sizes.
struct SolitaireLayout {
    engine::Point block_point;
    engine::Size block_size;
    engine::Point card_point;
    engine::Size card_size;
};

// The magic-square sums' rules and state: a board of x by y blocks
// (positions from 1, row by row from the top), numbered cards on the board
// or on the rack, the sums shown beside the board and the target. Cards are
// named by their place in "card_objs" (0-based here).
class SolitaireBoard {
public:
    // Areas a card may be dropped on.
    enum Area { kNeither = -1, kRack = 0, kBoard = 1 };

    struct Card {
        int value = 0;
        bool fixed = false;
        // Board position, -1 on the rack.
        int putted_index = -1;
        // Its rack slot after the last relocation, -1 when it has none.
        int slot = -1;
    };

    // Every key must be there (the failed check for each one missing); bad
    // numbers are checked and leave an empty or smaller board. False when
    // there is nothing to play.
    bool Load(const engine::Dictionary* args);

    int block_num_x() const { return x_; }
    int block_num_y() const { return y_; }
    int card_frame_num() const { return card_frame_num_; }
    int object_num() const { return object_num_; }
    int card_num() const { return static_cast<int>(cards_.size()); }
    int positions() const { return x_ * y_; }
    const std::vector<Card>& cards() const { return cards_; }
    const Card* card(int index) const;
    const std::vector<int>& solutions() const { return solutions_; }
    // The value on each position (index position - 1), 0 where empty.
    const std::vector<int>& laid_card_info() const { return laid_; }
    // What the labels show: the x column sums, the y row sums (bottom row
    // first), the main diagonal; and the other diagonal.
    const std::vector<int>& labels() const { return labels_; }
    int anti_diagonal_label() const { return anti_label_; }

    // A position a card may lie on.
    bool IsPosition(int position) const;
    // Taken by some card (the card itself included).
    bool IsDuplicatedIndex(int position) const;

    // ---- a drag
    // Off its block: the block empties and its lines' sums follow.
    void Pick(int card);
    // Dropped on the area, at the position under it on the board; the
    // cards are laid out again except for a drop on neither area.
    void Drop(int card, Area area, int position);
    // Board cards onto their blocks and every other card into a rack slot
    // (the upper row first), the laid values rebuilt.
    void RelocateCards();
    // The sums of the lines through the position onto their labels.
    void UpdateSumsByMovedCard(int position);
    void ReCalculateSums();
    // Every sum is the target.
    bool IsComplete() const;
    // Every card on its position of "solutions", the sums shown.
    void ShowAnswer();

    // ---- geometry of the view
    Area GetCardArea(const engine::Point& point, const SolitaireLayout& layout) const;
    // The position of the block under the point, -1 when there is none.
    int GetCardIndexByLocation(const engine::Point& point, const SolitaireLayout& layout) const;
    // A board position's block centre; a rack slot's lower-left corner.
    engine::Point PositionCentre(int position, const SolitaireLayout& layout) const;
    engine::Point SlotCorner(int slot, const SolitaireLayout& layout) const;

private:
    int Laid(int index) const;

    int x_ = 0;
    int y_ = 0;
    int card_frame_num_ = 0;
    int object_num_ = 0;
    std::vector<int> complete_nums_;
    std::vector<Card> cards_;
    std::vector<int> solutions_;
    std::vector<int> laid_;
    std::vector<int> labels_;
    int anti_label_ = 0;
};
