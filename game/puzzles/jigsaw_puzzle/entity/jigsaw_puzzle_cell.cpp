/*
 * Turns touches on a piece's sprite into changes of the manager's model and copies the resulting
 * position back. A touch on an opaque pixel raises the piece, finger movement drags it in the
 * model, and the drop runs the goal test and then the manager's completion check. The model's
 * piece is looked up by index_, so the index must match the model's; without a manager or a
 * matching piece, on_goal() is false and goal_position() is a default point.
 */
#include "puzzles/jigsaw_puzzle/entity/jigsaw_puzzle_cell.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"
#include "puzzles/jigsaw_puzzle/model/jigsaw_puzzle_model.h"
#include "utils/pm_audio_engine.h"
#include "utils/textures/pm_alpha_map.h"
#include "utils/touch_util.h"

JigsawPuzzleCell::JigsawPuzzleCell() = default;

JigsawPuzzleCell::~JigsawPuzzleCell() = default;

std::string JigsawPuzzleCell::GetFrameNameByKeyByIndex(const char* key, int index) {
    // Key "cat" and index 3 give "cat_03.png".
    return engine::formatString("%s_%02d.png", key ? key : "", index);
}

bool JigsawPuzzleCell::initByManagerByKeyByIndex(JigsawPuzzleManager* manager, const char* key, int index) {
    const std::string name = GetFrameNameByKeyByIndex(key, index);
    // The frame must already be in the cache; if it is missing, manager, name and index stay
    // unset.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    manager_ = manager;
    frame_name_.set(name);
    index_ = index;
    return true;
}

void JigsawPuzzleCell::set_alpha_map(PMAlphaMap* map) {
    alpha_map_ = map;
}

bool JigsawPuzzleCell::on_goal() const {
    const JigsawPuzzleModel::Piece* piece = manager_ ? manager_->model().piece(index_) : nullptr;
    return piece && piece->on_goal;
}

engine::Point JigsawPuzzleCell::goal_position() const {
    const JigsawPuzzleModel::Piece* piece = manager_ ? manager_->model().piece(index_) : nullptr;
    return piece ? piece->goal : engine::Point();
}

void JigsawPuzzleCell::SyncPosition() {
    const JigsawPuzzleModel::Piece* piece = manager_ ? manager_->model().piece(index_) : nullptr;
    if (piece) setPosition(piece->position);
}

void JigsawPuzzleCell::ShowSnapped() {
    PMAudioEngine::SharedObject()->PlayPutObject();
    SyncPosition();
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    if (engine::Node* parent = getParent()) parent->reorderChild(this, kOnGoalZOrder);
}

bool JigsawPuzzleCell::CheckGoal() {
    if (!manager_) return false;
    if (manager_->model().CheckGoal(index_)) ShowSnapped();
    // Read from the model's state, so a piece that was already on its place also answers true.
    return on_goal();
}

void JigsawPuzzleCell::MoveToGoal() {
    if (!manager_) return;
    // Unlike ShowSnapped, this plays no sound and leaves the z-order and the touch registration as
    // they are.
    manager_->model().MoveToGoal(index_);
    SyncPosition();
}

void JigsawPuzzleCell::OrderToTop() {
    if (engine::Node* parent = getParent()) parent->reorderChild(this, manager_ ? manager_->GetMaxZ() + 1 : 0);
}

void JigsawPuzzleCell::onEnter() {
    engine::Sprite::onEnter();
    // A snapped piece never takes touches again.
    if (on_goal()) return;
    // A piece at z-order 4 registers at 11 and one at 0 registers at 15, so higher pieces get
    // smaller numbers.
    touch_priority_ = kTouchPriorityBase - getZOrder();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, touch_priority_, true);
}

void JigsawPuzzleCell::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool JigsawPuzzleCell::onTouchBegan(engine::Touch* touch) {
    // Before its mask arrives a piece takes no touch.
    if (!manager_ || !TouchUtil::isTouchOnOpaquePixel(this, touch, alpha_map_.get())) return false;
    OrderToTop();
    return true;
}

void JigsawPuzzleCell::onTouchMoved(engine::Touch* touch) {
    if (!manager_) return;
    // The model applies the movement and the sprite then takes over its position, so the finger's
    // delta is never added to the sprite directly.
    manager_->model().DragBy(index_, touch->getDelta());
    SyncPosition();
}

void JigsawPuzzleCell::onTouchEnded(engine::Touch*) {
    if (!manager_) return;
    // The manager may rebuild the board from its report.
    engine::RefPtr<JigsawPuzzleCell> keep(this);
    JigsawPuzzleManager* manager = manager_;
    CheckGoal();
    // Runs after a drop whether or not the piece snapped.
    manager->CheckComplete();
}
