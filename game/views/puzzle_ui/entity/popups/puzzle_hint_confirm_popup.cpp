/*
 * Sells a puzzle's hint and then shows it in the same popup. Init builds the offer through the
 * layout and goes straight on to the hint if the user's record says it was bought. Otherwise the
 * action button leads to PayAndShowHint, which takes the cash, marks the record and calls
 * ShowHintView, or shows the shortage notice and leaves the offer standing. The close button and
 * the later confirm button share one handler.
 */
#include "views/puzzle_ui/entity/popups/puzzle_hint_confirm_popup.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/base/Values.h"
#include "manager/locale_manager/locale_manager.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_puzzle.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/entity/popups/puzzle_shortage_notice.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

// The "hint" of a puzzle whose hint is a picture.
constexpr int kPictureHint = 2;

}  // namespace

PuzzleHintConfirmPopup::PuzzleHintConfirmPopup() = default;

PuzzleHintConfirmPopup::~PuzzleHintConfirmPopup() = default;

void PuzzleHintConfirmPopup::Init(PuzzleRootLayer* frame, bool show_only, PuzzleStatic* puzzle) {
    InitWithDelegate(nullptr);
    SetNoneUsingPopCtrllr();
    frame_ = frame;
    show_only_ = show_only;
    puzzle_static_ = puzzle;
    data_ = DataController::SharedController();
    user_puzzle_ = puzzle ? data_->GetUserPuzzleBySystemKey(puzzle->system_key()) : nullptr;
    win_size_ = puzzle_ui::WinSize();
    centre_ = engine::Point(win_size_.width / 2, win_size_.height / 2);
    setContentSize(win_size_);
    price_ = puzzle ? puzzle->hint_coin() : 0;

    LocaleManager* locale = data_->locale_manager();
    const std::string price = std::to_string(price_);
    layout_.Build(this, this, locale->LocaledStr(nullptr, "show_hint"),
                  engine::objectHandler(&PuzzleHintConfirmPopup::PayAndShowHint),
                  engine::objectHandler(&PuzzleHintConfirmPopup::OnCloseBtnTapped),
                  locale->LocaledStr(nullptr, "required_hint_coin", price), price_);
    // Must follow Build, because ShowHintView strips the price row and action button that Build
    // has just made.
    if (user_puzzle_ && user_puzzle_->is_buy_hint()) {
        LogPuzzleHint();
        ShowHintView();
    }
}

void PuzzleHintConfirmPopup::PayAndShowHint(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // The sign is tested before the cast: a price of -1 would otherwise become a huge unsigned
    // amount. Nothing is marked or shown unless the cash was taken.
    if (price_ < 0 || !data_->DecreaseCash(static_cast<unsigned int>(price_))) {
        ShowShortagePopup();
        return;
    }
    if (frame_) frame_->RefreshUserCoin();
    if (user_puzzle_) user_puzzle_->set_is_buy_hint(true, true);
    // Comes after both the payment and the bought mark, so that the save follows both changes.
    data_->Save();
    LogPuzzleHintPaid();
    ShowHintView();
}

void PuzzleHintConfirmPopup::ShowHintView() {
    const engine::Dictionary* args = puzzle_static_ ? puzzle_static_->args() : nullptr;
    const auto* hint = args ? engine::as<engine::Integer>(args->objectForKey("hint")) : nullptr;
    // Holds the file name for as long as ShowLongText uses its characters. It stays empty for a
    // text hint, and the layout then gets a null picture.
    std::string picture;
    if (hint && hint->getValue() == kPictureHint && user_puzzle_) picture = user_puzzle_->GetHintImg()->str();
    const char* text =
        puzzle_static_ ? data_->locale_manager()->LocaledStr("phint", puzzle_static_->system_key()) : "";
    layout_.ShowLongText(this, engine::objectHandler(&PuzzleHintConfirmPopup::OnCloseBtnTapped),
                         data_->locale_manager()->LocaledStr(nullptr, "btn_confirm"), text,
                         picture.empty() ? nullptr : picture.c_str());
}

void PuzzleHintConfirmPopup::OnCloseBtnTapped(engine::Ref*) {
    // Leaving the parent may drop the last reference, so this one keeps the popup alive until the
    // method returns.
    engine::RefPtr<PuzzleHintConfirmPopup> keep(this);
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (frame_) frame_->UpdatePopCloseState();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void PuzzleHintConfirmPopup::ShowShortagePopup() {
    puzzle_shortage_notice::Show(this);
}

// Logs a bought hint being opened again, under "hint"; a purchase made just now goes under
// "hint_paid" in the same event.
void PuzzleHintConfirmPopup::LogPuzzleHint() {
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    AnalyticsBridge::Current().LogEvent("puzzle_hint", {{"hint", key ? key : ""}});
}

void PuzzleHintConfirmPopup::LogPuzzleHintPaid() {
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    AnalyticsBridge::Current().LogEvent("puzzle_hint", {{"hint_paid", key ? key : ""}});
}
