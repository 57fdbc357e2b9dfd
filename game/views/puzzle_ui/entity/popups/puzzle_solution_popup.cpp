/*
 * Offers the puzzle's answer for coins. Init reads the price once, and that stored value is both
 * displayed and charged. A successful purchase starts the completion in the frame, marks the
 * puzzle, saves and removes the popup; a refused one leaves it open beneath the shortage notice.
 */
#include "views/puzzle_ui/entity/popups/puzzle_solution_popup.h"

#include <string>

#include "controller/data_controller.h"
#include "manager/locale_manager/locale_manager.h"
#include "model/user/user_puzzle.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/entity/popups/puzzle_shortage_notice.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PuzzleSolutionPopup::PuzzleSolutionPopup() {
    init();
}

PuzzleSolutionPopup::~PuzzleSolutionPopup() = default;

void PuzzleSolutionPopup::Init(PuzzleRootLayer* frame) {
    frame_ = frame;
    data_ = DataController::SharedController();
    UserPuzzle* puzzle = frame ? frame->GetUserPuzzle() : nullptr;
    // Looked up again by key in the user's data; without a puzzle the pointer stays null and the
    // price is 0.
    user_puzzle_ = puzzle ? data_->GetUserPuzzleBySystemKey(puzzle->system_key()) : nullptr;
    win_size_ = puzzle_ui::WinSize();
    centre_ = engine::Point(win_size_.width / 2, win_size_.height / 2);
    price_ = user_puzzle_ ? user_puzzle_->GetSolveCoin() : 0;

    LocaleManager* locale = data_->locale_manager();
    const std::string price = std::to_string(price_);
    layout_.Build(this, this, locale->LocaledStr(nullptr, "show_answer"),
                  engine::objectHandler(&PuzzleSolutionPopup::OnSolutionButonTapped),
                  engine::objectHandler(&PuzzleSolutionPopup::OnCloseBtnTapped),
                  locale->LocaledStr(nullptr, "required_solution_coin", price), price_);
}

void PuzzleSolutionPopup::OnSolutionButonTapped(engine::Ref*) {
    engine::RefPtr<PuzzleSolutionPopup> keep(this);
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // The sign is tested before the cast, since -1 would become a huge unsigned amount.
    // DecreaseCash both decides and charges, so nothing may be unlocked before it returns true.
    if (price_ < 0 || !data_->DecreaseCash(static_cast<unsigned int>(price_))) {
        ShowShortagePopup();
        return;
    }
    if (frame_) {
        frame_->StartPuzzleComplete();
        frame_->UpdatePopCloseState();
        frame_->MakeButtonsEnableExceptDecision(false);
    }
    if (user_puzzle_) user_puzzle_->set_is_buy_solution(true, true);
    // Saved after both the charge and the purchase mark, so the two are stored together.
    data_->Save();
    if (frame_) frame_->RefreshUserCoin();
    LogPuzzleSkip();
    removeFromParentAndCleanup(true);
}

void PuzzleSolutionPopup::OnCloseBtnTapped(engine::Ref*) {
    // Keeps the popup alive through its own removal.
    engine::RefPtr<PuzzleSolutionPopup> keep(this);
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (frame_) frame_->UpdatePopCloseState();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void PuzzleSolutionPopup::ShowShortagePopup() {
    puzzle_shortage_notice::Show(this);
}

void PuzzleSolutionPopup::LogPuzzleSkip() {
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    AnalyticsBridge::Current().LogEvent("puzzle_skip", {{"skip", key ? key : ""}});
}
