/*
 * Runs one slot of a collection page: it looks up the player's character for a key, shows the card
 * or the lock picture, and sorts each touch into a tap or a drag. initByParent comes first,
 * because it loads the frames that later calls draw with; ResetByKey and Clear then refill the
 * same slot. Touches arrive between onEnter and onExit. The movement summed over a touch decides
 * whether its end opens the portrait popup or goes to the page's table.
 */
#include "views/popup/collection_popup/item_character/entity/collection_character_sub_cell.h"

#include <cmath>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/textures/SpriteFrameCache.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/user_character.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/table_view.h"
#include "utils/touch_util.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_cell.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_detail_layer.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/entity/collection_character_sub_cell";

// The result is used as a divisor, so a factor of zero or less is replaced by 1.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

engine::SpriteFrame* CachedFrame(const char* name) {
    return engine::SpriteFrameCache::shared().spriteFrameByName(name);
}

}  // namespace

CollectionCharacterSubCell::CollectionCharacterSubCell() = default;
CollectionCharacterSubCell::~CollectionCharacterSubCell() = default;

void CollectionCharacterSubCell::set_normal_bg_frame(engine::SpriteFrame* frame) { normal_bg_frame_ = frame; }
void CollectionCharacterSubCell::set_selected_bg_frame(engine::SpriteFrame* frame) { selected_bg_frame_ = frame; }
void CollectionCharacterSubCell::set_locked_bg_frame(engine::SpriteFrame* frame) { locked_bg_frame_ = frame; }

bool CollectionCharacterSubCell::initByParent(CollectionCharacterCell* parent) {
    LoadFrames();
    if (!normal_bg_frame_ || !initWithSpriteFrame(normal_bg_frame_.get())) {
        PM_FAILED_CHECK(kSourcePath);
        // Without a usable frame the sprite is still initialised, empty, so the steps below work
        // on a valid node.
        engine::Sprite::init();
    }
    set_parent(parent);
    selected_ = false;
    LoadView();
    return true;
}

void CollectionCharacterSubCell::LoadFrames() {
    set_normal_bg_frame(CachedFrame(kNormalFrame));
    set_selected_bg_frame(CachedFrame(kSelectedFrame));
    set_locked_bg_frame(CachedFrame(kLockedFrame));
}

void CollectionCharacterSubCell::LoadView() {}

// ---- contents

void CollectionCharacterSubCell::RemoveCharacterSprite() {
    // The parent test limits removeChild to a sprite still attached to this slot; the reference is
    // dropped in either case.
    if (character_sprite_ && character_sprite_->getParent() == this)
        removeChild(character_sprite_.get(), true);
    set_character_sprite(nullptr);
}

void CollectionCharacterSubCell::ResetByKey(const char* key) {
    // The key is stored before the lookup and kept when nothing is found, so a locked slot still
    // knows which character it stands for.
    set_system_key(key);
    ModelManager* model = DataController::SharedController()->model();
    // A null key or a missing model leaves the character null, which shows the lock below. Clear
    // is the call that leaves a slot with no picture at all.
    set_user_character(model && key ? engine::as<UserCharacter>(
                                          model->FindUserDataByParentKeyBySystemKey(UserCharacter::kKind, key))
                                    : nullptr);
    RemoveCharacterSprite();
    engine::Sprite* picture = nullptr;
    if (user_character_)
        picture = engine::Sprite::create(user_character_->GetCardImageName());
    else if (locked_bg_frame_)
        picture = engine::Sprite::createWithSpriteFrame(locked_bg_frame_.get());
    // When no picture can be made, an empty sprite takes its place, so addChild and the centring
    // have something to work on.
    set_character_sprite(picture ? picture : engine::Sprite::create());
    addChild(character_sprite_.get());
    UpdateChildrenPosition();
}

void CollectionCharacterSubCell::Clear() {
    set_system_key(nullptr);
    set_user_character(nullptr);
    RemoveCharacterSprite();
    set_selected(false);
}

void CollectionCharacterSubCell::set_selected(bool selected) {
    // An unchanged state returns before any frame is touched, so repeated calls cost nothing.
    if (selected == selected_) return;
    selected_ = selected;
    UpdateTexture();
}

void CollectionCharacterSubCell::UpdateTexture() {
    engine::SpriteFrame* frame = selected_ ? selected_bg_frame_.get() : normal_bg_frame_.get();
    if (frame) setDisplayFrame(frame);
    // The two backgrounds may differ in size, and the picture is centred from the content size, so
    // it is placed again after a switch.
    UpdateChildrenPosition();
}

void CollectionCharacterSubCell::UpdateChildrenPosition() {
    const engine::Size size = getContentSize();
    if (character_sprite_) character_sprite_->setPosition(engine::Point(size.width / 2, size.height / 2));
}

void CollectionCharacterSubCell::OpenDetailView() {
    // A locked slot only clicks and highlights.
    if (!user_character_) return;
    auto* detail = new CollectionCharacterDetailLayer;
    // InitWithDelegate creates the data source that is read two lines below, so it must run first.
    // The reference from new is held until release(), which keeps the layer alive through all
    // these steps.
    detail->InitWithDelegate(nullptr);
    detail->OpenPopup(true, true);
    detail->data_source()->ReLoadData(user_character_);
    detail->release();
}

// ---- touches

void CollectionCharacterSubCell::onEnter() {
    engine::Sprite::onEnter();
    AddToTouchDispatcher();
}

void CollectionCharacterSubCell::onExit() {
    RemoveFromTouchDispatcher();
    engine::Sprite::onExit();
}

void CollectionCharacterSubCell::AddToTouchDispatcher() {
    // Registered after the page's table, so served before it at the same
    // priority.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CollectionCharacterSubCell::RemoveFromTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
}

bool CollectionCharacterSubCell::onTouchBegan(engine::Touch* touch) {
    if (!TouchUtil::isTouchForMe(this, touch)) return false;
    delta_sum_ = 0;
    // A plain pointer, meant to last only as long as the touch; both the end and the cancel
    // handler reset it.
    origin_touch_ = touch;
    resign_touch_ = false;
    return true;
}

void CollectionCharacterSubCell::onTouchMoved(engine::Touch* touch) {
    const engine::Point delta = touch->getDelta();
    // This is the length of the path, not the distance from the start: 4 to the right and 4 back
    // again count as 8. The limit shrinks with the content scale, so at scale 2 a sum above 5 is a
    // drag, while exactly 5 is not yet one.
    delta_sum_ += std::fabs(delta.x) + std::fabs(delta.y);
    TableView* table = page_ ? page_->table_view() : nullptr;
    // With no page or table there is nobody to hand the touch to, so it still ends as a tap,
    // however far it moved.
    if (delta_sum_ <= kDragDistance / ScaleFactor() || !table) return;
    // The table has to see a start before it sees moves, so it gets onTouchBegan once per touch.
    // The sum only grows during a touch, so later moves pass the test above and reach the table
    // too.
    if (!resign_touch_) {
        resign_touch_ = true;
        table->onTouchBegan(origin_touch_ ? origin_touch_ : touch);
    }
    table->onTouchMoved(touch);
}

void CollectionCharacterSubCell::onTouchEnded(engine::Touch* touch) {
    // A handed-over touch belongs to the table and must not click or open anything here. The flag
    // stays set until the next onTouchBegan clears it.
    if (resign_touch_) {
        TableView* table = page_ ? page_->table_view() : nullptr;
        if (table) table->onTouchEnded(touch);
        delta_sum_ = 0;
        origin_touch_ = nullptr;
        return;
    }
    // A tap.
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // Holds the slot to the end of the tap, so the member writes below stay valid even if a call
    // in between drops its last other reference.
    engine::RefPtr<CollectionCharacterSubCell> keep(this);
    // The page is cleared first; in the opposite order this slot would lose the highlight it had
    // just been given.
    if (page_) page_->SetUnSelectedAllSubCell();
    set_selected(true);
    OpenDetailView();
    delta_sum_ = 0;
    origin_touch_ = nullptr;
}

void CollectionCharacterSubCell::onTouchCancelled(engine::Touch* touch) {
    // Handed over, the table follows this touch: without its end the table
    // would keep tracking it and refuse every later drag.
    if (resign_touch_) {
        if (TableView* table = page_ ? page_->table_view() : nullptr) {
            table->onTouchCancelled(touch);
            // A cancelled drag can leave the table between two pages, so it is sent to its page
            // offset.
            table->ScrollAtOffset(table->getPageOffset(), true);
        }
    }
    resign_touch_ = false;
    delta_sum_ = 0;
    origin_touch_ = nullptr;
}
