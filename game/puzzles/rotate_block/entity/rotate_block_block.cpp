/*
 * Shows one tile, takes its taps and plays its turn. A tap goes to the delegate, and the new angle
 * comes back through SetAngleWithAction, which works out the steps and schedules update. Each
 * update adds one step until the count runs out, then settles the tile and unschedules itself. In
 * between touchable_ is false, so a tap cannot start another turn from a slanted position.
 */
#include "puzzles/rotate_block/entity/rotate_block_block.h"

#include "engine/director/Director.h"
#include "engine/textures/SpriteFrame.h"
#include "puzzles/rotate_block/controller/rotate_block_delegate.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/touch_util.h"

namespace {
const char* const kSourcePath = "puzzles/rotate_block/entity/rotate_block_block";
constexpr float kFullTurn = 360;
}  // namespace

RotateBlockBlock::RotateBlockBlock() = default;

RotateBlockBlock::~RotateBlockBlock() = default;

bool RotateBlockBlock::init(engine::SpriteFrame* frame, const engine::Rect& rect, int id,
                            RotateBlockDataSource* data_source, RotateBlockDelegate* delegate) {
    if (!frame || !frame->texture() || !initWithTexture(frame->texture(), rect)) {
        PM_FAILED_CHECK(kSourcePath);
        // The failure path carries on below, so even an empty tile gets its id and delegate and
        // can be found by id.
        engine::Sprite::init();
    }
    id_ = id;
    data_source_ = data_source;
    delegate_ = delegate;
    touchable_ = true;
    return true;
}

void RotateBlockBlock::SetAngleWithAction(float x) {
    touchable_ = false;
    next_angle_ = x;
    action_frame_ = kActionFrames;
    frame_count_ = 0;
    // From 270 to 0 this gives (360 - 270) / 6 = 15 degrees a step; aiming at 0 would give -45 and
    // spin the tile backwards.
    const float target = x == 0 ? kFullTurn : x;
    vari_angle_ = (target - getRotation()) / static_cast<float>(action_frame_);
    vari_scale_ = 1.0f / static_cast<float>(action_frame_);
    scheduleUpdate();
}

void RotateBlockBlock::update(float) {
    if (frame_count_ <= action_frame_) {
        setRotation(getRotation() + vari_angle_);
        // Swells for the first half of the turn, shrinks back after.
        setScale(getScale() + (frame_count_ <= action_frame_ / 2 ? vari_scale_ : -vari_scale_));
        ++frame_count_;
        return;
    }
    unscheduleUpdate();
    // The added steps do not land exactly on the end values, so both are set outright. This also
    // brings a tile that was aimed at 360 back to 0.
    setRotation(next_angle_);
    setScale(1.0f);
    touchable_ = true;
}

void RotateBlockBlock::AddToTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void RotateBlockBlock::RemoveFromTouchDelegate() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

void RotateBlockBlock::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDelegate();
}

void RotateBlockBlock::onExit() {
    RemoveFromTouchDelegate();
    engine::Sprite::onExit();
}

bool RotateBlockBlock::onTouchBegan(engine::Touch* touch) {
    // A touch during a turn is declined here, before the sound plays or the model changes.
    if (!touchable_ || !TouchUtil::isTouchForMe(this, touch)) return false;
    PMAudioEngine::SharedObject()->PlayPutObject();
    if (delegate_) delegate_->DidBlockTouchBegin(this, touch);
    return true;
}

void RotateBlockBlock::onTouchMoved(engine::Touch* touch) {
    if (delegate_) delegate_->DidBlockTouchMoved(this, touch);
}

void RotateBlockBlock::onTouchEnded(engine::Touch* touch) {
    if (delegate_) delegate_->DidBlockTouchEnded(this, touch);
}
