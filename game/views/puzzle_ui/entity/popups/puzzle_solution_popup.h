#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "views/puzzle_ui/entity/popups/puzzle_help_layout.h"

class DataController;
class PuzzleRootLayer;
class UserPuzzle;

// The shown answer, offered for the puzzle's "solve_coin" in game cash.
// Paid, the mini-puzzle shows its solution, every control but the decision
// is switched off, and the purchase is saved; an answer bought before never
// reaches this popup (the frame shows it again for nothing). It lives in
// the frame's popup layer.
class PuzzleSolutionPopup : public engine::Layer {
public:
    PuzzleSolutionPopup();
    ~PuzzleSolutionPopup() override;

    void Init(PuzzleRootLayer* frame);

    void OnSolutionButonTapped(engine::Ref* sender);
    void OnCloseBtnTapped(engine::Ref* sender);
    void ShowShortagePopup();
    void LogPuzzleSkip();

    int price() const { return price_; }
    const PuzzleHelpLayout& layout() const { return layout_; }

private:
    PuzzleRootLayer* frame_ = nullptr;  // not retained: the frame owns this popup
    DataController* data_ = nullptr;
    UserPuzzle* user_puzzle_ = nullptr;  // the model owns it
    engine::Size win_size_;
    engine::Point centre_;
    int price_ = 0;
    PuzzleHelpLayout layout_;
};
