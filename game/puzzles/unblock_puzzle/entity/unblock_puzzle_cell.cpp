/*
 * Shows one sliding piece and turns the player's touches into moves of that piece in the model.
 * During a drag, steps go to the model first and the sprite is then placed from the model's
 * answer; Move and ResetRect go the other way and derive the squares from the sprite's pixel
 * position. When a drag ends with the agent free to leave, the piece slides off the screen, and
 * the callback at the end reports the result. The manager does the conversions between pixels and
 * squares.
 */
#include "puzzles/unblock_puzzle/entity/unblock_puzzle_cell.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

namespace {

const char* const kSourcePath = "puzzles/unblock_puzzle/entity/unblock_puzzle_cell";
constexpr float kQuarterTurn = 90;

}  // namespace

UnblockPuzzleCell::UnblockPuzzleCell() = default;
UnblockPuzzleCell::~UnblockPuzzleCell() = default;

UnblockPuzzleCell* UnblockPuzzleCell::create(UnblockPuzzleManager* manager, int cell) {
    UnblockPuzzleModel* model = manager ? manager->model() : nullptr;
    const UnblockPiece* piece = model ? model->Piece(cell) : nullptr;
    if (!piece) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    auto* sprite = new UnblockPuzzleCell;
    // The cell number, manager and key must be set before the frame is looked up, because
    // GetFrameName and Rotate read the piece's rectangle through them.
    sprite->cell_ = cell;
    sprite->manager_ = manager;
    sprite->set_key(piece->key.c_str());
    sprite->agent_ = piece->agent;
    sprite->move_restrict_ = model->move_restrict();
    sprite->flag_ = piece->flag;
    if (!sprite->initWithSpriteFrameName(sprite->GetFrameName())) {
        PM_FAILED_CHECK(kSourcePath);
        sprite->init();
    }
    sprite->Rotate();
    // Hands over the reference from new; a caller that keeps the piece beyond the current pool has
    // to retain it or give it a parent.
    sprite->autorelease();
    return sprite;
}

UnblockPuzzleModel* UnblockPuzzleCell::model() const {
    return manager_ ? manager_->model() : nullptr;
}

UnblockRect UnblockPuzzleCell::rect() const {
    const UnblockPuzzleModel* m = model();
    const UnblockPiece* piece = m ? m->Piece(cell_) : nullptr;
    return piece ? piece->rect : UnblockRect();
}

void UnblockPuzzleCell::set_rect(const UnblockRect& rect) {
    if (UnblockPuzzleModel* m = model()) m->SetRect(cell_, rect);
}

std::string UnblockPuzzleCell::GetFrameName() const {
    const UnblockRect r = rect();
    // Putting the smaller side first lets lying and standing pieces share one upright picture: 3
    // by 1 and 1 by 3 both give "<key>_1_3.png", and Rotate makes the difference.
    return engine::formatString("%s_%d_%d.png", key_.c_str(), std::min(r.w, r.h), std::max(r.w, r.h));
}

void UnblockPuzzleCell::Rotate() {
    const UnblockRect r = rect();
    setRotation(r.w > r.h ? kQuarterTurn : 0);
}

void UnblockPuzzleCell::Move(const engine::Point& pos) {
    UnblockPuzzleModel* m = model();
    if (!m || !manager_) return;
    setPosition(pos);
    m->Move(cell_, manager_->SquaresOf(this, pos));
}

void UnblockPuzzleCell::Arrange() {
    if (UnblockPuzzleModel* m = model()) m->Arrange(cell_);
    SyncPosition();
}

void UnblockPuzzleCell::ResetRect() {
    // The sprite stays where it is; going through Move only makes the model take over its position
    // in squares.
    Move(getPosition());
}

void UnblockPuzzleCell::SyncPosition() {
    const UnblockPuzzleModel* m = model();
    const UnblockPiece* piece = m ? m->Piece(cell_) : nullptr;
    if (piece) setPosition(manager_->PixelOf(this, piece->pos));
}

void UnblockPuzzleCell::AddToTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void UnblockPuzzleCell::RemoveFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void UnblockPuzzleCell::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void UnblockPuzzleCell::onExit() {
    RemoveFromTouchDispatcher();
    engine::Sprite::onExit();
}

bool UnblockPuzzleCell::onTouchBegan(engine::Touch* touch) {
    UnblockPuzzleModel* m = model();
    // While the agent leaves (or has been shown out) the board is done.
    if (!m || m->exiting()) return false;
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    // Remembers the start in pixels, while BeginDrag tells the model that a drag of this piece
    // starts.
    origin_pos_ = getPosition();
    m->BeginDrag(cell_);
    dragging_ = true;
    return true;
}

void UnblockPuzzleCell::onTouchMoved(engine::Touch* touch) {
    UnblockPuzzleModel* m = model();
    if (!dragging_ || !m || !manager_) return;
    // The model counts in squares, so the movement is divided by the pixels per square: 40 pixels
    // at a unit of 80 is half a square. A unit of 0 means the size is unknown and would make the
    // division meaningless.
    const float unit = manager_->UnitOf(this);
    if (unit <= 0) return;
    // The board is not scaled: a movement on screen is one on the board.
    if (m->DragBy(cell_, touch->getDelta() / unit)) SyncPosition();
}

void UnblockPuzzleCell::onTouchEnded(engine::Touch*) {
    EndDrag();
}

void UnblockPuzzleCell::onTouchCancelled(engine::Touch*) {
    EndDrag();
}

void UnblockPuzzleCell::EndDrag() {
    UnblockPuzzleModel* m = model();
    if (!dragging_ || !m || !manager_) return;
    // Cleared first, so a further end or cancel without a new touch does nothing. A cancelled
    // touch is finished just like a lifted finger.
    dragging_ = false;
    PMAudioEngine::SharedObject()->PlayBlock();
    m->EndDrag(cell_);
    // The model has closed the drag by now, so the sprite is placed from its final position before
    // the solution is checked.
    SyncPosition();
    manager_->CheckSolution();
    if (agent_ && m->IsFinishableState()) MoveToSolution();
}

engine::Point UnblockPuzzleCell::GetGoalPos() const {
    const UnblockPuzzleModel* m = model();
    const engine::Size screen = engine::Director::shared().getWinSize();
    const engine::Size& size = getContentSize();
    // One coordinate is kept so that the agent leaves in a straight line. With a 640 wide screen
    // and an 80 wide picture, the sideways goal is x = 720; downward, a 960 high screen and a 160
    // high picture give y = -1120.
    switch (m ? m->ExitDirection() : UnblockPuzzleModel::Exit::kNone) {
        case UnblockPuzzleModel::Exit::kSideways:
            return engine::Point(size.width + screen.width, getPositionY());
        case UnblockPuzzleModel::Exit::kDownward:
            return engine::Point(getPositionX(), -(size.height + screen.height));
        case UnblockPuzzleModel::Exit::kNone:
            break;
    }
    return engine::Point();
}

void UnblockPuzzleCell::MoveToSolution() {
    UnblockPuzzleModel* m = model();
    if (!m) return;
    // Set before the slide starts: onTouchBegan and the manager's undo refuse to act while it is
    // on.
    m->set_exiting(true);
    const engine::Point goal = GetGoalPos();
    const engine::Point& here = getPosition();
    // With an exit, one of the two differences is zero, so the sum is the length of the path: 560
    // pixels take 0.7 seconds at 800 a second.
    const float seconds = (std::fabs(goal.x - here.x) + std::fabs(goal.y - here.y)) / kExitSpeed;
    engine::Action* slide = engine::Sequence::create(
        engine::MoveTo::create(seconds, goal),
        engine::CallFunc::create(this, engine::voidHandler(&UnblockPuzzleCell::MoveToSolutionCallBack)));
    slide->setTag(kExitActionTag);
    runAction(slide);
}

void UnblockPuzzleCell::MoveToSolutionCallBack() {
    PMAudioEngine::SharedObject()->PlayBlock();
    // The model must learn the position outside the board before CheckSolution asks it whether the
    // puzzle is solved.
    ResetRect();
    if (manager_) manager_->CheckSolution();
}

void UnblockPuzzleCell::SetToSolution() {
    UnblockPuzzleModel* m = model();
    if (!m) return;
    // A slide under way ends here, not again later.
    stopActionByTag(kExitActionTag);
    m->set_exiting(true);
    setPosition(GetGoalPos());
    MoveToSolutionCallBack();
}
