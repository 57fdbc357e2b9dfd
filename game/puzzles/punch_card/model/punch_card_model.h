#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

// The punch cards, apart from their sprites: a 5 x 5 grid of letters (cell
// c in column c mod 5 and row c div 5, row 0 on top) under two cards whose
// caps cover cells. A card is laid on the grid by its thumbnail (on top of
// the other one) and the card on top turns by a quarter clockwise. The
// puzzle is solved when both cards lie on the grid, each at its target
// rotation.
class PunchCardModel {
public:
    static constexpr int kSide = 5;
    static constexpr int kCells = kSide * kSide;
    static constexpr int kCardCount = 2;
    static constexpr int kQuarterTurn = 90;
    static constexpr int kFullTurn = 360;

    struct Params {
        // "character_list": the first 25 letters, each a whole UTF-8
        // character; an empty text for a cell the list does not reach.
        std::vector<std::string> characters;
        // "card_cap_1", "card_cap_2": the cells each card caps.
        std::array<std::vector<int>, kCardCount> caps;
        // "card_degree_1", "card_degree_2": the target rotations.
        std::array<int, kCardCount> degrees{};
    };
    // A list shorter than 25 letters, a cap outside the grid and a missing
    // key are the failed check; what is usable is kept.
    static Params ReadParams(const engine::Dictionary* args);
    // The first `count` characters of the text, whole; an ill-formed byte
    // counts as one character (U+FFFD). Never reads past the text.
    static std::vector<std::string> SplitCharacters(const std::string& text, std::size_t count);

    PunchCardModel() = default;

    // Both cards off the grid at rotation 0.
    void Reset(const Params& params);
    const Params& params() const { return params_; }
    const std::string& character(int cell) const;

    // Lays the card on the grid (again), on top.
    void ShowCard(int card);
    // The card on top a quarter further: (rotation + 90) mod 360. Nothing
    // without a card on top.
    void RotateTopCard();
    void SetRotation(int card, int degrees);

    bool is_on(int card) const { return IsCard(card) && on_[static_cast<std::size_t>(card)]; }
    int rotation(int card) const { return IsCard(card) ? rotation_[static_cast<std::size_t>(card)] : 0; }
    // -1 before any card is laid.
    int top_card() const { return top_; }
    bool IsPuzzleCompleted() const;

    // Where a card's cap on `cell` lies on the grid once the card is turned
    // by `degrees` (a multiple of 90; others count as unturned) about its
    // centre.
    static int RotatedCell(int cell, int degrees);
    // Whether the letter of the cell shows through the laid cards.
    bool IsCellVisible(int cell) const;

    static bool IsCard(int card) { return card >= 0 && card < kCardCount; }

private:
    Params params_;
    std::array<bool, kCardCount> on_{};
    std::array<int, kCardCount> rotation_{};
    int top_ = -1;
};
