#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine
class PuzzleStatic;
class UserPuzzle;

// One row of the puzzle collection: a number badge in the colour of the
// open bookmark, and for a puzzle that has been played its title and its
// best score in stars; a puzzle never played shows a cover instead.
class CollectionPuzzleCell : public engine::TableViewCell {
public:
    static constexpr const char* kRowImage = "collection_puzzle_cell_bg.png";
    static constexpr const char* kCoverImage = "collection_puzzle_cell_cover.png";
    static constexpr const char* kFullStarImage = "collection_puzzle_star_complete.png";
    static constexpr const char* kHalfStarImage = "collection_puzzle_star_half.png";
    static constexpr const char* kEmptyStarImage = "collection_puzzle_star_empty.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kFontSize = 30;
    static constexpr int kStarCount = 5;
    static constexpr float kStarGap = 2;
    static constexpr int kBookmarkCount = 5;
    // Tags (equal to the z-orders) of the row picture's children.
    static constexpr int kBadgeTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kStarsTag = 2;
    static constexpr int kCoverTag = 3;

    CollectionPuzzleCell();
    ~CollectionPuzzleCell() override;

    // Autoreleased, built.
    static CollectionPuzzleCell* create();
    bool init() override;

    // Shows the puzzle as row number (1 at the top) of bookmark (1 to 5).
    void ReloadWithData(UserPuzzle* puzzle, int row, int bookmark);
    void PutIndexSprite(int row, int bookmark);
    // Score in half stars.
    void PutStars(int score);
    // A star at point, which then moves on by the star's width.
    void PutStar(const char* file, engine::Point& point);

    // Not owned.
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    PuzzleStatic* puzzle_static() const { return puzzle_static_; }
    engine::Sprite* row_sprite() const { return row_; }
    engine::Sprite* cover() const { return cover_; }
    engine::LabelTTF* title_label() const { return title_; }
    engine::Node* star_holder() const { return stars_; }

private:
    UserPuzzle* user_puzzle_ = nullptr;
    PuzzleStatic* puzzle_static_ = nullptr;
    // Children of the row's own tree; the tree owns them.
    engine::Sprite* row_ = nullptr;
    engine::Sprite* cover_ = nullptr;
    engine::LabelTTF* title_ = nullptr;
    engine::Node* stars_ = nullptr;
};
