#include "puzzles/cell_puzzle/entity/cells_puzzle_cell.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"
#include "puzzles/cell_puzzle/layer/cells_puzzle_layer.h"
#include "puzzles/cell_puzzle/model/cells_puzzle_model.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

namespace {

float CityBlock(const engine::Point& a, const engine::Point& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

}  // namespace

CellsPuzzleCell::CellsPuzzleCell() = default;

CellsPuzzleCell::~CellsPuzzleCell() = default;

bool CellsPuzzleCell::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated,
                                      CellsPuzzleManager* manager, int position) {
    const bool made = engine::Sprite::initWithTexture(texture, rect, rotated);
    manager_ = manager;
    set_origin_position_num(position);
    return made;
}

bool CellsPuzzleCell::initWithFile(const char* file, CellsPuzzleManager* manager, int position) {
    const bool made = engine::Sprite::initWithFile(file ? file : "");
    manager_ = manager;
    set_origin_position_num(position);
    return made;
}

bool CellsPuzzleCell::initToBlank(CellsPuzzleManager* manager, int position) {
    engine::Sprite::init();
    manager_ = manager;
    b_blank_ = true;
    set_origin_position_num(position);
    return true;
}

engine::Point CellsPuzzleCell::MakeCellPosition(float width, float height, int x_count, int y_count, int position) {
    if (x_count <= 0) return engine::Point();
    return engine::Point((position % x_count + 0.5f) * width, (y_count - 0.5f - position / x_count) * height);
}

void CellsPuzzleCell::move(const engine::Point& point) {
    PMAudioEngine::SharedObject()->PlayBlock();
    stopAllActions();
    runAction(MakeMoveAnimation(point));
}

engine::Action* CellsPuzzleCell::MakeMoveAnimation(const engine::Point& point) {
    const float duration = CityBlock(point, getPosition()) / kSlideSpeed;
    return engine::EaseOut::create(engine::MoveTo::create(duration, point), kSlideEaseRate);
}

int CellsPuzzleCell::MenhattanDistance() const {
    const int x = manager_ ? manager_->cell_row_num() : 0;
    if (x <= 0) return 0;
    return std::abs(cur_position_num_ % x - origin_position_num_ % x) +
           std::abs(cur_position_num_ / x - origin_position_num_ / x);
}

void CellsPuzzleCell::set_origin_position_num(int position) {
    origin_position_num_ = position;
    set_cur_position_num(position);
}

void CellsPuzzleCell::set_cur_position_num(int position) {
    cur_position_num_ = position;
    const engine::Size& size = getContentSize();
    index_position_ = manager_ ? MakeCellPosition(size.width, size.height, manager_->cell_row_num(),
                                                  manager_->cell_col_num(), position)
                               : engine::Point();
}

void CellsPuzzleCell::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CellsPuzzleCell::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool CellsPuzzleCell::onTouchBegan(engine::Touch* touch) {
    move_direction_ = CellsPuzzleModel::kNone;
    if (b_blank_ || !manager_ || !TouchUtil::isTouchForMe(this, touch)) return false;
    const int direction = manager_->movableDirection(this);
    if (direction == CellsPuzzleModel::kNone) return false;
    move_direction_ = direction;
    // The finger takes the tile over from a slide still running.
    stopAllActions();
    return true;
}

void CellsPuzzleCell::onTouchMoved(engine::Touch* touch) {
    engine::Node* parent = getParent();
    if (!parent || move_direction_ == CellsPuzzleModel::kNone) return;
    const engine::Point delta =
        parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
    const engine::Size& size = getContentSize();
    engine::Point position = getPosition();
    // Only along the gap's axis, between the tile's place and one tile
    // towards the gap; a movement past either limit is dropped, not clamped.
    switch (move_direction_) {
        case CellsPuzzleModel::kLeft: {
            const float x = position.x + delta.x;
            if (x <= index_position_.x && x >= index_position_.x - size.width) position.x = x;
            break;
        }
        case CellsPuzzleModel::kRight: {
            const float x = position.x + delta.x;
            if (x >= index_position_.x && x <= index_position_.x + size.width) position.x = x;
            break;
        }
        case CellsPuzzleModel::kUp: {
            const float y = position.y + delta.y;
            if (y >= index_position_.y && y <= index_position_.y + size.height) position.y = y;
            break;
        }
        case CellsPuzzleModel::kDown: {
            const float y = position.y + delta.y;
            if (y <= index_position_.y && y >= index_position_.y - size.height) position.y = y;
            break;
        }
        default:
            break;
    }
    setPosition(position);
}

void CellsPuzzleCell::onTouchEnded(engine::Touch*) {
    const int direction = move_direction_;
    move_direction_ = CellsPuzzleModel::kNone;
    CellsPuzzleCell* gap = manager_ ? manager_->blank_cell() : nullptr;
    if (!gap || direction == CellsPuzzleModel::kNone) {
        move(index_position_);
        return;
    }
    // Halfway (a tie) counts as in the gap.
    if (CityBlock(getPosition(), index_position_) < CityBlock(getPosition(), gap->getPosition())) {
        move(index_position_);
        return;
    }
    CellsPuzzleManager* manager = manager_;
    manager->MoveWithDirection(direction, this);
    if (manager->puzzle_layer()) manager->puzzle_layer()->RunCell(this);
    manager->CheckSuccess();
}

void CellsPuzzleCell::onTouchCancelled(engine::Touch*) {
    move_direction_ = CellsPuzzleModel::kNone;
    move(index_position_);
}
