/*
 * Ties the sliding blocks' model, view and atlas together and converts between squares and pixels.
 * Init creates an empty model and layer; ResetByUserPuzzle then fills both, and a retry runs it
 * again for the same puzzle. The pieces call back for conversions and to have the solution
 * checked. The conversions all rest on UnitOf, the pixels per square taken from a piece's own
 * picture, and yield a zero point when it is unknown.
 */
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"

#include <cmath>

#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/unblock_puzzle/entity/unblock_puzzle_cell.h"
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_layer.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/unblock_puzzle/manager/unblock_puzzle_manager";

}  // namespace

UnblockPuzzleManager::UnblockPuzzleManager() = default;

UnblockPuzzleManager::~UnblockPuzzleManager() {
    // The pieces may outlive the manager on the board for a moment: they
    // must not reach back into it.
    if (node_) {
        for (UnblockPuzzleCell* cell : node_->cells())
            if (cell) cell->set_manager(nullptr);
        node_->set_manager(nullptr);
    }
    // The model has a plain pointer back here too, and other holders could keep it alive after
    // this object.
    if (model_) model_->set_manager(nullptr);
    UnloadFrames();
    puzzle_root_ = nullptr;
    user_puzzle_ = nullptr;
    node_.reset();
    model_.reset();
}

void UnblockPuzzleManager::set_node(UnblockPuzzleLayer* node) {
    node_ = node;
}

void UnblockPuzzleManager::Init(PuzzleRootLayer* root) {
    puzzle_root_ = root;
    LoadFrames();
    LoadModel();
    LoadView();
}

void UnblockPuzzleManager::LoadFrames() {
    frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
    if (!frames_loaded_) PM_FAILED_CHECK(kSourcePath);
}

void UnblockPuzzleManager::UnloadFrames() {
    // Frames are removed only if this manager loaded them, and only once.
    if (frames_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
    frames_loaded_ = false;
}

void UnblockPuzzleManager::LoadModel() {
    // The new object already carries one reference; adopt takes that over instead of adding
    // another.
    model_ = engine::RefPtr<UnblockPuzzleModel>::adopt(new UnblockPuzzleModel);
    model_->initByManager(this);
}

void UnblockPuzzleManager::LoadView() {
    LoadLayer();
}

void UnblockPuzzleManager::LoadLayer() {
    node_ = engine::RefPtr<UnblockPuzzleLayer>::adopt(new UnblockPuzzleLayer);
    node_->init();
    engine::Node* board = puzzle_root_ ? puzzle_root_->game_board() : nullptr;
    if (board) {
        // The layer needs its size before the first Reset, which centres the background by it.
        node_->setContentSize(board->getContentSize());
        board->addChild(node_.get(), 0);
    } else {
        PM_FAILED_CHECK(kSourcePath);
    }
    node_->initByManager(this);
}

void UnblockPuzzleManager::ResetByUserPuzzle(UserPuzzle* puzzle) {
    // Set before the rebuild, because the layer names its background file after this puzzle's key.
    user_puzzle_ = puzzle;
    if (!model_ || !node_) return;
    model_->Reset();
    // The data must be in the model before the layer is reset, since the layer makes one sprite
    // for each piece it finds there.
    model_->LoadData();
    node_->Reset(model_.get());
}

void UnblockPuzzleManager::RunPuzzle() {}

void UnblockPuzzleManager::RunPuzzleComplete() {
    const int agent = model_ ? model_->agent_cell() : -1;
    // The agent's number stays -1 without a model, and the layer answers null for it, so nothing
    // moves.
    if (UnblockPuzzleCell* cell = node_ ? node_->cell(agent) : nullptr) cell->SetToSolution();
}

void UnblockPuzzleManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    // The board is not touched yet: RetryLogic is handed over as the callback, and the reset and
    // the lower score happen there.
    if (puzzle_root_) puzzle_root_->RetryEventAlert(this, engine::voidHandler(&UnblockPuzzleManager::RetryLogic));
}

void UnblockPuzzleManager::RetryLogic() {
    ResetByUserPuzzle(user_puzzle_);
    if (puzzle_root_) puzzle_root_->DownScoreAndUpdateStars();
}

void UnblockPuzzleManager::RunUndo() {
    PuzzleAbstract::RunUndo();
    // Nothing comes back while the agent leaves or after the shown answer.
    if (!model_ || model_->exiting()) return;
    // The answer is the number of the piece to show again; one outside the list finds no sprite
    // and moves nothing.
    const int moved = model_->Undo();
    if (UnblockPuzzleCell* cell = node_ ? node_->cell(moved) : nullptr) cell->SyncPosition();
}

float UnblockPuzzleManager::UnitOf(const UnblockPuzzleCell* cell) const {
    if (!cell) return 0;
    // A lying 3 by 1 piece with an 80 by 240 picture gives 240 / 3 = 80; the same piece standing
    // gives 80 / 1 = 80. Callers take 0 as no usable size.
    const UnblockRect rect = cell->rect();
    if (rect.w < 1) return 0;
    const engine::Size& size = cell->getContentSize();
    // Pictures are upright: a turned piece's width along the board is its
    // picture's height.
    return (rect.w > rect.h ? size.height : size.width) / static_cast<float>(rect.w);
}

engine::Point UnblockPuzzleManager::PixelOf(const UnblockPuzzleCell* cell, const engine::Point& squares) const {
    const float unit = UnitOf(cell);
    if (!cell || unit <= 0) return engine::Point();
    const UnblockRect rect = cell->rect();
    // Pieces are one square thick or square: the long side's half length
    // beyond the first square's centre.
    const float along = cell->getContentSize().height / 2 - unit / 2;
    // With a unit of 80, a 3 by 1 piece at square (1, 2) starts from the first square's centre,
    // (120, 200). Half its length less half a square is 120 - 40 = 80, so its centre is (200,
    // 200). A square piece is shifted along both axes, which is why both comparisons include
    // equality.
    engine::Point centre((squares.x + 0.5f) * unit, (squares.y + 0.5f) * unit);
    if (rect.w >= rect.h) centre.x += along;
    if (rect.h >= rect.w) centre.y += along;
    return centre;
}

engine::Point UnblockPuzzleManager::SquaresOf(const UnblockPuzzleCell* cell, const engine::Point& pixel) const {
    const float unit = UnitOf(cell);
    if (!cell || unit <= 0) return engine::Point();
    // Where the piece would stand at square (0, 0). PixelOf only adds whole units to that, so
    // subtracting and dividing reverses it: in the example there, (200, 200) less (120, 40) is
    // (80, 160), which is square (1, 2).
    const engine::Point zero = PixelOf(cell, engine::Point());
    return (pixel - zero) / unit;
}

engine::Point UnblockPuzzleManager::GetPositionByRect(const UnblockPuzzleCell* cell, const UnblockRect& rect) const {
    return PixelOf(cell, engine::Point(static_cast<float>(rect.x), static_cast<float>(rect.y)));
}

engine::Point UnblockPuzzleManager::GetDeltaCoordByPos(const UnblockPuzzleCell* cell, const engine::Point& pixel) const {
    const float unit = UnitOf(cell);
    if (!cell || unit <= 0) return engine::Point();
    // Measured from the rectangle the piece holds now, so the result is a distance in squares and
    // may be fractional.
    return (pixel - GetPositionByRect(cell, cell->rect())) / unit;
}

UnblockRect UnblockPuzzleManager::GetRectByPosition(const UnblockPuzzleCell* cell, const engine::Point& pixel) const {
    if (!cell) return UnblockRect();
    const engine::Point delta = GetDeltaCoordByPos(cell, pixel);
    // Rounds to the nearest whole square; in the default rounding mode halves go to the even
    // number, so 0.5 stays at 0 and 1.5 becomes 2.
    return cell->rect().Moved(static_cast<int>(std::nearbyint(delta.x)), static_cast<int>(std::nearbyint(delta.y)));
}

bool UnblockPuzzleManager::IsMovable(const UnblockRect& rect, int id) const {
    return model_ && model_->IsMovable(rect, id);
}

bool UnblockPuzzleManager::IsMovable(const UnblockPuzzleCell* cell, const engine::Point& pixel) const {
    return model_ && cell && model_->IsMovable(cell->cell(), SquaresOf(cell, pixel));
}

bool UnblockPuzzleManager::IsInInvalidArea(const UnblockRect& rect) const {
    // Without a model each area counts as invalid, in line with IsMovable, which then refuses each
    // move.
    return !model_ || model_->IsInInvalidArea(rect);
}

bool UnblockPuzzleManager::IsFinishableState() const {
    return model_ && model_->IsFinishableState();
}

void UnblockPuzzleManager::CheckSolution() {
    // The root is told the current state whether solved or not.
    if (puzzle_root_ && model_) puzzle_root_->UpdateUserSolution(model_->IsSolved(), true);
}
