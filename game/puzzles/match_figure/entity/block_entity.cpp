/*
 * Turns touches on a piece into changes of its record and shows the result. A touch that begins on
 * the piece raises it, moves go to the model through DragBy, and an end without an accepted move
 * becomes a turn. The model changes first and SyncWithStatement then copies the record to the
 * sprite, never the other way. Each end of a touch asks the manager for the completion check.
 */
#include "puzzles/match_figure/entity/block_entity.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/match_figure/manager/match_figure_manager.h"
#include "puzzles/match_figure/model/block_statement.h"
#include "utils/pm_audio_engine.h"
#include "utils/textures/pm_alpha_map.h"
#include "utils/touch_util.h"

BlockEntity* BlockEntity::create(BlockStatement* statement) {
    auto* entity = new BlockEntity;
    entity->block_statement_ = statement;
    entity->autorelease();
    return entity;
}

std::string BlockEntity::GetFrameName(const char* key, int index) {
    // Key "fox" with index 3 gives "fox_03.png"; a null key counts as empty text.
    return engine::formatString("%s_%02d.png", key ? key : "", index);
}

bool BlockEntity::Init(MatchFigureManager* manager, const char* key, int index) {
    manager_ = manager;
    index_ = index;
    rotate_angle_ = manager ? manager->model().rotate_angle() : 0;
    const std::string name = GetFrameName(key, index);
    frame_name_.set(name);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    if (frame && initWithSpriteFrame(frame)) return true;
    // Without its frame the piece still becomes a plain, empty sprite, so it can be added to the
    // view like the others.
    init();
    return false;
}

void BlockEntity::set_alpha_map(PMAlphaMap* map) {
    alpha_map_ = map;
}

void BlockEntity::SyncWithStatement() {
    if (!block_statement_) return;
    setPosition(block_statement_->point());
    setRotation(static_cast<float>(block_statement_->rotated_angle()));
}

void BlockEntity::OrderToTop() {
    if (!manager_) return;
    if (engine::Node* parent = getParent()) parent->reorderChild(this, manager_->GetMaxZ() + 1);
    // This puts every piece back at priority 15, so it must run before this one takes 14; the
    // other way round the raise would be lost.
    manager_->UpdateBlocksZOrder();
    UpdateTouchProirity(kTopTouchPriority);
}

void BlockEntity::RotateEvent() {
    if (!manager_) return;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    manager_->model().Rotate(index_);
    SyncWithStatement();
}

void BlockEntity::UpdateTouchProirity(int priority) {
    touch_priority_ = priority;
    // Off stage only the field changes, and onEnter registers with it later.
    if (isRunning()) engine::Director::shared().getTouchDispatcher()->setPriority(priority, this);
}

void BlockEntity::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, touch_priority_, true);
}

void BlockEntity::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Sprite::onExit();
}

bool BlockEntity::onTouchBegan(engine::Touch* touch) {
    if (!manager_ || manager_->is_completed()) return false;
    moved_ = false;
    if (!block_statement_ || block_statement_->fixed()) return false;
    // Before its mask comes a piece takes no touch.
    if (!TouchUtil::isTouchOnOpaquePixel(this, touch, alpha_map_.get())) return false;
    OrderToTop();
    return true;
}

void BlockEntity::onTouchMoved(engine::Touch* touch) {
    if (!manager_) return;
    // Only a delta the model accepts counts as movement; if it accepts none, the touch ends as a
    // tap.
    if (manager_->model().DragBy(index_, touch->getDelta())) {
        moved_ = true;
        SyncWithStatement();
    }
}

void BlockEntity::onTouchEnded(engine::Touch*) {
    if (!manager_) return;
    // The report may reach the frame, which must not outlive this call's
    // piece.
    engine::RefPtr<BlockEntity> keep(this);
    if (!moved_) RotateEvent();
    if (manager_) manager_->CompleteCheck();
}
