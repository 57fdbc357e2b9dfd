#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelTTF;
class Touch;
}  // namespace engine

class SolitaireManager;

// One numbered card of the magic-square sums on screen, dragged by the
// player unless it is fixed. Where it lies is the board model's; the card
// shows it and reports its drags to the manager.
class SolitaireCard : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    // Autoreleased; the card picture of the manager, the value written on
    // it. Index: its place among the cards.
    static SolitaireCard* create(SolitaireManager* manager, int index, int value, const char* image);

    virtual bool is_putted() const { return is_putted_; }
    virtual void set_is_putted(bool putted) { is_putted_ = putted; }
    virtual int putted_index() const { return putted_index_; }
    virtual void set_putted_index(int index) { putted_index_ = index; }
    virtual int value() const { return value_; }
    virtual void set_value(int value) { value_ = value; }
    int index() const { return index_; }
    bool is_fixed() const { return is_fixed_; }
    void set_is_fixed(bool fixed);
    void set_manager(SolitaireManager* manager) { manager_ = manager; }
    engine::LabelTTF* value_label() const { return value_label_; }

    void MakeValueLabel();
    void RefreshValue();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    bool is_putted_ = false;
    int putted_index_ = -1;
    int value_ = 0;
    int index_ = -1;
    SolitaireManager* manager_ = nullptr;
    engine::LabelTTF* value_label_ = nullptr;
    bool is_fixed_ = false;
    bool dragging_ = false;
};
