#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/solitaire/model/solitaire_board.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PuzzleRootLayer;
class SolitaireCard;
class SolitaireView;

// Picture kinds of the magic-square sums, named after the system key.
enum kPM_SOLITAIRE_FILE_TYPE {
    kPM_SOLITAIRE_FILE_BLOCK = 0,
    kPM_SOLITAIRE_FILE_CARD_BLOCK = 1,
    kPM_SOLITAIRE_FILE_CARD = 2,
    kPM_SOLITAIRE_FILE_CARD_LAYED = 3,
};

// The magic-square sums: numbered cards dragged from the rack onto the
// board until every column, row and diagonal adds up to the target. The
// board model holds the rules; the manager lays out the view. Retry and
// undo only click.
class SolitaireManager : public PuzzleAbstract {
public:
    static constexpr int kCardZ = 1;
    static constexpr int kDraggedCardZ = 2;

    SolitaireManager();
    ~SolitaireManager() override;

    void Init(PuzzleRootLayer* root) override;
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    void RunRetry() override;

    const char* system_key() const { return system_key_.c_str(); }
    int block_num_x() const { return board_.block_num_x(); }
    int block_num_y() const { return board_.block_num_y(); }
    int card_frame_num() const { return board_.card_frame_num(); }
    int card_num() const { return board_.card_num(); }
    bool is_complete() const { return is_complete_; }
    const SolitaireBoard& board() const { return board_; }
    SolitaireView* view() const { return view_.get(); }
    const std::vector<SolitaireCard*>& cards() const { return cards_; }
    const std::vector<engine::LabelTTF*>& labels() const { return labels_; }
    engine::LabelTTF* anti_label() const { return anti_label_; }
    const SolitaireLayout& Layout();
    std::string GetFileName(kPM_SOLITAIRE_FILE_TYPE type) const;

    // A card's drag began and ended.
    void PickedCard(SolitaireCard* card);
    void MovedCard(SolitaireCard* card);
    void CheckComplete();

private:
    void InitVariables();
    void InitView();
    void InitBlocks();
    void InitCards();
    void InitCardBlocks();
    void InitLabels();
    void LoadBlocks();
    void LoadCards();
    void LoadLabels();
    void AttatchAndMakeView();
    // Every card where the model has it; the labels show its sums.
    void RelocateCards();
    void RefreshLabels();

    PuzzleRootLayer* root_ = nullptr;
    std::string system_key_;
    SolitaireBoard board_;
    bool is_complete_ = false;
    engine::RefPtr<SolitaireView> view_;
    std::vector<engine::Sprite*> blocks_;
    std::vector<SolitaireCard*> cards_;
    std::vector<engine::Sprite*> card_blocks_;
    std::vector<engine::LabelTTF*> labels_;
    engine::LabelTTF* anti_label_ = nullptr;
    SolitaireLayout layout_;
    bool layout_made_ = false;
};
