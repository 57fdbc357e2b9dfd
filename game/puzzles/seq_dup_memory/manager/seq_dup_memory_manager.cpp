/*
 * Ties the memory puzzle's model, its view and the surrounding frame together. Init reads the
 * puzzle's arguments into the model first and then builds the view, which fills the shared block
 * array with one lamp per model index. RunPuzzle starts the show; from then on the view's frame
 * time comes in through AdvanceQuestion, which blinks the lamps the model names and gives the
 * controls back when the model opens the taps. A tap goes to the model, and its judgement goes on
 * to the root layer.
 */
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"

#include <iterator>

#include "model/user/user_puzzle.h"
#include "puzzles/seq_dup_memory/entity/seq_dup_memory_block.h"
#include "puzzles/seq_dup_memory/view/seq_dup_memory_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/seq_dup_memory/manager/seq_dup_memory_manager";

// Indexed by kPM_SPRITE_FRAME_NAME_INDEX in GetSpriteFrameName, so the order here must stay that
// of the enum.
const char* const kFrameSuffixes[] = {".png", "_bg.png", "_default.png", "_selected.png", "_retry_btn.png"};

}  // namespace

SeqDupMemoryManager::SeqDupMemoryManager() : block_arr_(engine::Array::create()) {}

SeqDupMemoryManager::~SeqDupMemoryManager() {
    // The board may outlive this manager: nothing may call back.
    for (std::size_t i = 0; i < block_arr_->count(); ++i)
        if (auto* block = engine::as<SeqDupMemoryBlock>(block_arr_->objectAtIndex(i))) block->set_manager(nullptr);
    if (view_) {
        // The view may be held elsewhere after it leaves its parent; without a manager its update
        // does nothing.
        view_->set_manager(nullptr);
        view_->removeFromParent();
    }
}

void SeqDupMemoryManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
    // The model must be filled first: the view reads the lamp count, the asset name and the layout
    // from it while it is being built.
    InitVariables();
    MakeView();
}

void SeqDupMemoryManager::InitVariables() {
    UserPuzzle* puzzle = root_layer_ ? root_layer_->GetUserPuzzle() : nullptr;
    model_.Parse(puzzle ? puzzle->GetArgs() : nullptr, kSourcePath);
}

void SeqDupMemoryManager::MakeSolutionList() {
    model_.MakeSolutionList();
}

void SeqDupMemoryManager::MakeView() {
    // The old board goes first. The new view appends its lamps to block_arr_, and a lamp's place
    // there must equal its model index.
    if (view_) view_->removeFromParent();
    block_arr_->removeAllObjects();
    view_ = engine::RefPtr<SeqDupMemoryView>::adopt(new SeqDupMemoryView);
    view_->Init(this);
    if (engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr) {
        view_->setPosition(engine::Point(0, 0));
        board->addChild(view_.get());
    }
}

void SeqDupMemoryManager::RunPuzzle() {
    RunQuestion();
}

void SeqDupMemoryManager::RunQuestion() {
    if (root_layer_) root_layer_->ChangeInfoButtonEnable(false);
    ShowSequencialBright(false);
    EnableTouchMode(SeqDupMemoryModel::OpenSeconds(static_cast<int>(model_.solution_list().size())));
}

void SeqDupMemoryManager::ShowSequencialBright(bool turn_on) {
    // Kept for the whole show: AdvanceQuestion reads it at each lamp to choose between staying lit
    // and a blink.
    turn_on_ = turn_on;
    model_.StartQuestion();
}

void SeqDupMemoryManager::EnableTouchMode(int) {
    // The model opens the taps at the end of its show; the controls follow
    // in AdvanceQuestion.
    if (!root_layer_) return;
    root_layer_->MakeButtonsEnable(false);
    root_layer_->ChangeInfoButtonEnable(false);
}

void SeqDupMemoryManager::EnableTouchMode() {
    model_.set_touch_enable(true);
}

void SeqDupMemoryManager::AdvanceQuestion(float dt) {
    const SeqDupMemoryModel::Tick tick = model_.Advance(dt);
    // A long frame can bring several lamps at once: a first step of 1.7 s holds the moments 0.85
    // and 1.7, so two lamps blink together.
    for (int index : tick.blinks) {
        SeqDupMemoryBlock* block = Block(index);
        if (!block) continue;
        if (turn_on_)
            block->TurnOnBlockSprite();
        else
            block->BlinkBlockSpriet();
    }
    // Set in a single tick per show, since the model stops showing in that same step; the controls
    // therefore come back once.
    if (tick.opened) {
        EnableTouchMode();
        if (root_layer_) {
            root_layer_->EnableButtons();
            root_layer_->EnableInfoButton();
        }
    }
}

void SeqDupMemoryManager::TapBlock(int index) {
    if (!model_.touch_enable()) return;
    model_.Tap(index);
    if (root_layer_) root_layer_->UpdateUserSolution(model_.solved(), model_.solved());
    if (SeqDupMemoryBlock* block = Block(index)) block->TurnOnBlockSprite();
}

// Unlike TapBlock, this does not ask whether taps are open and leaves the lamp's state and picture
// alone.
void SeqDupMemoryManager::AddTappedObjectIndex(int index) {
    model_.AddTappedObjectIndex(index);
    if (root_layer_) root_layer_->UpdateUserSolution(model_.solved(), model_.solved());
}

void SeqDupMemoryManager::ClearAllBlockState() {
    model_.ClearAllBlockState();
    for (int i = 0; i < model_.block_num(); ++i)
        if (SeqDupMemoryBlock* block = Block(i)) {
            // Running actions stop before the lamp is cleared, so none of them can change it
            // afterwards.
            block->stopAllActions();
            block->ClearBlock();
        }
}

void SeqDupMemoryManager::ShowAllBright() {
    for (int index : model_.solution_list())
        if (SeqDupMemoryBlock* block = Block(index)) block->TurnOnBlockSprite();
}

void SeqDupMemoryManager::RunPuzzleComplete() {
    // Clearing has to come before lighting, or the answer would go dark again. ShowAnswer then
    // clears only the model's taps and states, so the lamps stay lit on screen.
    ClearAllBlockState();
    ShowAllBright();
    model_.ShowAnswer();
    if (root_layer_) root_layer_->UpdateUserSolution(true, true);
}

void SeqDupMemoryManager::StopPuzzle() {}

void SeqDupMemoryManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    // Nothing is reset yet; the new sequence waits for the frame to call RetryLogic.
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&SeqDupMemoryManager::RetryLogic));
}

void SeqDupMemoryManager::RetryLogic() {
    // The old taps and judgement go first, then the new sequence is drawn, and only then does the
    // show start, because it plays whatever list the model holds.
    ClearAllBlockState();
    MakeSolutionList();
    RunQuestion();
}

void SeqDupMemoryManager::RunAutoRestart() {
    RetryLogic();
}

std::string SeqDupMemoryManager::GetSpriteFrameName(kPM_SPRITE_FRAME_NAME_INDEX index) const {
    const int i = static_cast<int>(index);
    // An index outside the table gives an empty name. Otherwise asset "lamp" with index 1 gives
    // "lamp_bg.png".
    if (i < 0 || i >= static_cast<int>(std::size(kFrameSuffixes))) return std::string();
    return model_.asset_name() + kFrameSuffixes[i];
}

SeqDupMemoryBlock* SeqDupMemoryManager::Block(int index) const {
    // Checked before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0) return nullptr;
    return engine::as<SeqDupMemoryBlock>(block_arr_->objectAtIndex(static_cast<std::size_t>(index)));
}
