#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "utils/owned_text.h"

namespace engine {
class SpriteFrame;
class Touch;
}  // namespace engine
class CollectionCharacterCell;
class UserCharacter;

// One slot of a character collection page: the card of a met character,
// a lock for one not met yet, or nothing past the last character. A tap
// clicks, highlights the slot alone on its page and, for a met character,
// opens its portrait pages. A touch that travels more than 10 points is
// handed to the page's table, which scrolls from then on as if it had had
// the touch from the start; a touch cancelled meanwhile ends the table's
// drag too.
class CollectionCharacterSubCell : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -128;
    // The distance (|dx| + |dy| summed) past which a touch is a drag.
    static constexpr float kDragDistance = 10;
    static constexpr const char* kNormalFrame = "c_collection_cell_bg.png";
    static constexpr const char* kSelectedFrame = "c_collection_selected_bg.png";
    static constexpr const char* kLockedFrame = "c_collection_cell_lock.png";

    CollectionCharacterSubCell();
    ~CollectionCharacterSubCell() override;

    // The slot's frames and its page; an unusable frame is reported. True.
    bool initByParent(CollectionCharacterCell* parent);
    void LoadFrames();
    void LoadView();

    // Shows the character of key: its card when met, else the lock. The
    // selected look stays.
    void ResetByKey(const char* key);
    // The empty slot of a new page: no key, no character, no picture, not
    // selected.
    void Clear();
    void UpdateTexture();
    void UpdateChildrenPosition();
    void OpenDetailView();
    void set_selected(bool selected);
    bool selected() const { return selected_; }

    void onEnter() override;
    void onExit() override;
    void AddToTouchDispatcher();
    void RemoveFromTouchDispatcher();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    const char* system_key() const { return system_key_.get(); }
    // An own copy; an equal text keeps the old one.
    void set_system_key(const char* key) { system_key_.set(key); }

    // Not owned.
    virtual CollectionCharacterCell* parent() const { return page_; }
    virtual void set_parent(CollectionCharacterCell* parent) { page_ = parent; }
    // Null while the player has not met the character.
    virtual UserCharacter* user_character() const { return user_character_; }
    virtual void set_user_character(UserCharacter* character) { user_character_ = character; }
    virtual engine::SpriteFrame* normal_bg_frame() const { return normal_bg_frame_.get(); }
    virtual void set_normal_bg_frame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* selected_bg_frame() const { return selected_bg_frame_.get(); }
    virtual void set_selected_bg_frame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* locked_bg_frame() const { return locked_bg_frame_.get(); }
    virtual void set_locked_bg_frame(engine::SpriteFrame* frame);
    virtual engine::Sprite* character_sprite() const { return character_sprite_.get(); }
    virtual void set_character_sprite(engine::Sprite* sprite) { character_sprite_ = sprite; }
    virtual float delta_sum() const { return delta_sum_; }
    virtual void set_delta_sum(float sum) { delta_sum_ = sum; }
    virtual engine::Touch* origin_touch() const { return origin_touch_; }
    virtual void set_origin_touch(engine::Touch* touch) { origin_touch_ = touch; }
    virtual bool resign_touch() const { return resign_touch_; }
    virtual void set_resign_touch(bool resigned) { resign_touch_ = resigned; }

private:
    void RemoveCharacterSprite();

    CollectionCharacterCell* page_ = nullptr;
    OwnedText system_key_;
    UserCharacter* user_character_ = nullptr;
    engine::RefPtr<engine::SpriteFrame> normal_bg_frame_;
    engine::RefPtr<engine::SpriteFrame> selected_bg_frame_;
    engine::RefPtr<engine::SpriteFrame> locked_bg_frame_;
    engine::RefPtr<engine::Sprite> character_sprite_;
    float delta_sum_ = 0;
    engine::Touch* origin_touch_ = nullptr;
    bool resign_touch_ = false;
    bool selected_ = false;
};
