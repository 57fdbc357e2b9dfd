/*
 * Holds the values of one tutorial step: numbers that lay out the overlay, flags and keys for the
 * awaited input, and the key of the next step. UnMarshalling fills them through the setters, and a
 * key missing from the data leaves the initial value given at the member, so the data needs to
 * list only what differs from 0, false or no text. The number and flag accessors are virtual and
 * the setter table calls them through member pointers, so an override in a subclass is used during
 * reading too. The text accessors are not virtual.
 */
#pragma once

#include "model/static/abstract_static_data.h"

// One tutorial step ("tutorials"): the overlay's layout and the input that
// passes the step (an item, a place, or one of the control flags).
class TutorialStatic : public AbstractStaticData {
public:
    // Calls the setters in the table's order. A repeated call overwrites only the keys present in
    // the new data, so other values from an earlier read stay.
    void UnMarshalling(engine::Dictionary* data) override;

    virtual bool show_view() const { return show_view_; }
    // Receives the result of a test against 0: a 0 in the data gives false, a 1 or a 2 gives true.
    virtual void set_show_view(bool show) { show_view_ = show; }
    // Overlay layout.
    virtual int character_type() const { return character_type_; }
    // Stored as read, with no range check, so code that uses the layout numbers has to cope with a
    // value it does not know.
    virtual void set_character_type(int value) { character_type_ = value; }
    virtual int character_position() const { return character_position_; }
    virtual void set_character_position(int value) { character_position_ = value; }
    virtual int bubble_type() const { return bubble_type_; }
    virtual void set_bubble_type(int value) { bubble_type_ = value; }
    virtual int bubble_position() const { return bubble_position_; }
    virtual void set_bubble_position(int value) { bubble_position_ = value; }
    virtual int arrow_type() const { return arrow_type_; }
    virtual void set_arrow_type(int value) { arrow_type_ = value; }
    virtual int arrow_angle() const { return arrow_angle_; }
    // The data must hold an integer: 45 is stored, while 45.0 is a real, is logged as the wrong
    // kind and leaves the angle at 0.
    virtual void set_arrow_angle(int value) { arrow_angle_ = value; }
    virtual int block_type() const { return block_type_; }
    virtual void set_block_type(int value) { block_type_ = value; }
    virtual int hole_type() const { return hole_type_; }
    virtual void set_hole_type(int value) { hole_type_ = value; }
    // Inputs that pass the step (TutorialInputType 3 to 18); puzzle_close
    // only names the puzzle frame's notification.
    virtual bool script() const { return script_; }
    // Each flag is set on its own; nothing here stops a step from having several of them on at
    // once, or none.
    virtual void set_script(bool on) { script_ = on; }
    virtual bool search() const { return search_; }
    virtual void set_search(bool on) { search_ = on; }
    virtual bool move() const { return move_; }
    virtual void set_move(bool on) { move_ = on; }
    virtual bool bag() const { return bag_; }
    virtual void set_bag(bool on) { bag_ = on; }
    virtual bool fold() const { return fold_; }
    virtual void set_fold(bool on) { fold_ = on; }
    virtual bool note() const { return note_; }
    virtual void set_note(bool on) { note_ = on; }
    virtual bool collection() const { return collection_; }
    virtual void set_collection(bool on) { collection_ = on; }
    virtual bool collection_puzzle() const { return collection_puzzle_; }
    virtual void set_collection_puzzle(bool on) { collection_puzzle_ = on; }
    virtual bool collection_character() const { return collection_character_; }
    virtual void set_collection_character(bool on) { collection_character_ = on; }
    virtual bool collection_achievement() const { return collection_achievement_; }
    virtual void set_collection_achievement(bool on) { collection_achievement_ = on; }
    virtual bool collection_close() const { return collection_close_; }
    virtual void set_collection_close(bool on) { collection_close_ = on; }
    virtual bool puzzle_scroll() const { return puzzle_scroll_; }
    virtual void set_puzzle_scroll(bool on) { puzzle_scroll_ = on; }
    virtual bool puzzle_hint() const { return puzzle_hint_; }
    virtual void set_puzzle_hint(bool on) { puzzle_hint_ = on; }
    virtual bool puzzle_pass() const { return puzzle_pass_; }
    virtual void set_puzzle_pass(bool on) { puzzle_pass_ = on; }
    virtual bool puzzle_confirm() const { return puzzle_confirm_; }
    virtual void set_puzzle_confirm(bool on) { puzzle_confirm_ = on; }
    virtual bool puzzle_share() const { return puzzle_share_; }
    virtual void set_puzzle_share(bool on) { puzzle_share_ = on; }
    virtual bool puzzle_close() const { return puzzle_close_; }
    virtual void set_puzzle_close(bool on) { puzzle_close_ = on; }

    // Hands out the record's own text, which set_next_tutorial replaces; a caller that needs the
    // key beyond that must copy it.
    const char* next_tutorial() const { return next_tutorial_.get(); }
    void set_next_tutorial(const char* key) { next_tutorial_.set(key); }
    // Input 1: the item the step waits for; input 2: the place.
    const char* item() const { return item_.get(); }
    // The record copies the key, so the data dictionary need not outlive the reading.
    void set_item(const char* key) { item_.set(key); }
    const char* place() const { return place_.get(); }
    void set_place(const char* key) { place_.set(key); }

    // The step that follows; none when next_tutorial is missing, empty or
    // names no step.
    TutorialStatic* GetNextTutorial() const;

private:
    OwnedText next_tutorial_;
    // These initial values also stand when a key holds the wrong kind of value, as its setter is
    // then not called.
    bool show_view_ = false;
    int character_type_ = 0;
    int character_position_ = 0;
    int bubble_type_ = 0;
    int bubble_position_ = 0;
    int arrow_type_ = 0;
    int arrow_angle_ = 0;
    int block_type_ = 0;
    int hole_type_ = 0;
    OwnedText item_;
    OwnedText place_;
    bool script_ = false;
    bool search_ = false;
    bool move_ = false;
    bool bag_ = false;
    bool fold_ = false;
    bool note_ = false;
    bool collection_ = false;
    bool collection_puzzle_ = false;
    bool collection_character_ = false;
    bool collection_achievement_ = false;
    bool collection_close_ = false;
    bool puzzle_scroll_ = false;
    bool puzzle_hint_ = false;
    bool puzzle_pass_ = false;
    bool puzzle_confirm_ = false;
    bool puzzle_share_ = false;
    bool puzzle_close_ = false;
};
