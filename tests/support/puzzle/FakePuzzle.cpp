/*
 * Stands in for a real puzzle kind and logs the calls that the puzzle frame makes on it.
 * FakePuzzleKinds clears the log and registers the key rows, whose makers build the fake. Init
 * hangs a coloured switch under the frame's game board, and from then on taps, completion, retry
 * and auto restart all go through SetSolved, which stores the state, repaints the switch and
 * reports to the frame. The log and the last-made pointer are shared by all fakes, so a test can
 * read them without holding one.
 */
#include "support/puzzle/FakePuzzle.h"

#include <iterator>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_key_table.h"

namespace testing_support {

namespace {

// Does not own the fake: the constructor sets it and the destructor clears it.
FakePuzzleManager* last_made = nullptr;

const engine::Color4B kUnsolved(180, 70, 70, 255);
const engine::Color4B kSolved(70, 170, 90, 255);
const engine::Size kSwitchSize(300, 300);

// clang-format off
const PuzzleKeyRow kFakeRows[] = {
    {{Pattern("^p_fake_stop_")}, Maker<FakePuzzleManager, PuzzleExtraCall::kNone>("FakePuzzleManager"), PuzzleBinding::kStartAndStop, PuzzleBindingData::kArgs},
    {{Pattern("^p_fake_restart_")}, Maker<FakePuzzleManager, PuzzleExtraCall::kNone>("FakePuzzleManager"), PuzzleBinding::kAutoRestartThenStart, PuzzleBindingData::kNone},
    {{Pattern("^p_fake_")}, Maker<FakePuzzleManager, PuzzleExtraCall::kNone>("FakePuzzleManager"), PuzzleBinding::kStart, PuzzleBindingData::kArgs},
};
// clang-format on

}  // namespace

std::vector<std::string>& FakePuzzleManager::Calls() {
    // Being static, the log outlives the fakes, so "destroyed" can still be read after one has
    // gone.
    static std::vector<std::string> calls;
    return calls;
}

FakePuzzleManager* FakePuzzleManager::Last() {
    return last_made;
}

FakePuzzleManager::FakePuzzleManager() {
    last_made = this;
}

FakePuzzleManager::~FakePuzzleManager() {
    Calls().push_back("destroyed");
    // Only the newest fake clears the pointer: when A is destroyed after B was made, Last() still
    // gives B.
    if (last_made == this) last_made = nullptr;
}

void FakePuzzleManager::Init(PuzzleRootLayer* frame) {
    Calls().push_back("Init");
    frame_ = frame;
    engine::Node* board = frame->game_board();
    const engine::Size room = board->getContentSize();
    board_ = engine::LayerColor::create(kUnsolved, kSwitchSize.width, kSwitchSize.height);
    // Centres the switch: a board 500 wide puts its left edge at (500 - 300) / 2 = 100.
    board_->setPosition(
        engine::Point((room.width - kSwitchSize.width) / 2, (room.height - kSwitchSize.height) / 2));
    board->addChild(board_);
    switch_item_ = engine::MenuItem::create(this, engine::objectHandler(&FakePuzzleManager::OnSwitch));
    // The item has the switch's full size with its corner at the origin, so a tap anywhere on the
    // coloured square reaches OnSwitch.
    switch_item_->setContentSize(kSwitchSize);
    switch_item_->setAnchorPoint(engine::Point(0, 0));
    switch_item_->setPosition(engine::Point(0, 0));
    // The kinds' pieces take touches behind the frame's menus.
    engine::Menu* menu = engine::Menu::createWithPriority(0, {switch_item_});
    menu->setPosition(engine::Point(0, 0));
    board_->addChild(menu);
}

void FakePuzzleManager::RunPuzzle() {
    Calls().push_back("RunPuzzle");
}

void FakePuzzleManager::RunPuzzleComplete() {
    Calls().push_back("RunPuzzleComplete");
    SetSolved(true);
}

void FakePuzzleManager::StopPuzzle() {
    Calls().push_back("StopPuzzle");
    // As a kind with a pad lets go of it: the frame is still whole here.
    if (frame_) frame_->set_game_pad(nullptr);
    // Logged only if the frame still has its puzzle during the stop, so a test can check that the
    // stop comes before the frame lets go of it.
    if (frame_ && frame_->GetUserPuzzle()) Calls().push_back("StopPuzzle saw its puzzle");
}

void FakePuzzleManager::RunRetry() {
    Calls().push_back("RunRetry");
    // Changes nothing yet: the frame gets RetryLogic as a callback, and the score and the switch
    // change only when that runs.
    frame_->RetryEventAlert(this, engine::voidHandler(&FakePuzzleManager::RetryLogic));
}

void FakePuzzleManager::RunUndo() {
    Calls().push_back("RunUndo");
    PuzzleAbstract::RunUndo();
}

void FakePuzzleManager::RetryLogic() {
    Calls().push_back("RetryLogic");
    frame_->DownScoreAndUpdateStars();
    SetSolved(false);
}

void FakePuzzleManager::RunAutoRestart() {
    Calls().push_back("RunAutoRestart");
    // Unlike RetryLogic, this turns the switch back without lowering the score.
    SetSolved(false);
}

void FakePuzzleManager::OnSwitch(engine::Ref*) {
    SetSolved(!solved_);
}

void FakePuzzleManager::SetSolved(bool solved) {
    solved_ = solved;
    Paint();
    // Before Init there is no frame, so only the state is kept. Every call reports, even when the
    // state did not change.
    if (frame_) frame_->UpdateUserSolution(solved, show_);
}

void FakePuzzleManager::Paint() {
    // SetSolved may run before Init has made the board; Init itself starts with the unsolved
    // colour.
    if (!board_) return;
    const engine::Color4B& colour = solved_ ? kSolved : kUnsolved;
    board_->setColor(engine::Color3B(colour.r, colour.g, colour.b));
}

FakePuzzleKinds::FakePuzzleKinds() {
    FakePuzzleManager::Calls().clear();
    // Passes a pointer and a count; the rows are static, so they stay valid for as long as they
    // are registered.
    SetPuzzleKeyTestRows(kFakeRows, std::size(kFakeRows));
}

FakePuzzleKinds::~FakePuzzleKinds() {
    // Null with a count of zero takes the rows out, so later tests do not meet the fake keys.
    SetPuzzleKeyTestRows(nullptr, 0);
}

}  // namespace testing_support
