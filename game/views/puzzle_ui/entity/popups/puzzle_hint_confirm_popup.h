#pragma once

#include "engine/base/Geometry.h"
#include "views/base/popup/base_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_help_layout.h"

class DataController;
class PuzzleRootLayer;
class PuzzleStatic;
class UserPuzzle;

// The hint, offered for the puzzle's "hint_coin" in game cash: a price row
// and the "show hint" button until it is paid, then the hint (a localized
// "phint" text or, for "hint" 2, the puzzle's hint picture). A hint bought
// before opens at once and costs nothing. It lives in the frame's popup
// layer, outside the scene's popup stack.
class PuzzleHintConfirmPopup : public BasePopup {
public:
    PuzzleHintConfirmPopup();
    ~PuzzleHintConfirmPopup() override;

    // show_only is false in every use.
    void Init(PuzzleRootLayer* frame, bool show_only, PuzzleStatic* puzzle);

    void PayAndShowHint(engine::Ref* sender);
    void OnCloseBtnTapped(engine::Ref* sender);
    void ShowHintView();
    // The not-enough-ink notice, over this popup.
    void ShowShortagePopup();
    void LogPuzzleHint();
    void LogPuzzleHintPaid();

    int price() const { return price_; }
    const PuzzleHelpLayout& layout() const { return layout_; }

private:
    PuzzleRootLayer* frame_ = nullptr;  // not retained: the frame owns this popup
    bool show_only_ = false;
    PuzzleStatic* puzzle_static_ = nullptr;  // the model owns the records
    UserPuzzle* user_puzzle_ = nullptr;
    DataController* data_ = nullptr;
    engine::Size win_size_;
    engine::Point centre_;
    int price_ = 0;
    PuzzleHelpLayout layout_;
};
