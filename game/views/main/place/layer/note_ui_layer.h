#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "views/main/place/entity/place_page_head.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class LabelTTF;
class MenuItem;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class UserAction;

// The notebook: a full-screen page over the place screen (z-order 8,
// tag 8) showing the episode's notes behind up to six bookmark tabs; a note
// shows its picture, when it has one, over its text. When a note action
// opened it, closing it carries the story on with the pending next action,
// once the page is gone and the menus are back.
class NoteUILayer : public PlaceLayer {
public:
    static constexpr const char* kTopImage = "note_bg_top.png";
    static constexpr const char* kReturnImage = place_page_head::kReturnImage;
    static constexpr const char* kPanelImage = "note_popup_bg.png";
    // "note_icon_<tab>_01.png" selected, "..._02.png" unselected.
    static constexpr const char* kTabFormat = "note_icon_%02d_%02d.png";
    static constexpr int kTabCount = 6;
    // Children of the page.
    static constexpr int kCoverTag = place_page_head::kCoverTag;
    static constexpr int kTopTag = place_page_head::kTopTag;
    static constexpr int kTitleTag = place_page_head::kTitleTag;
    static constexpr int kReturnTag = place_page_head::kReturnTag;
    static constexpr int kPanelTag = 5;
    // Children of the panel.
    static constexpr int kPictureTag = 0;
    static constexpr int kTextTag = 1;
    static constexpr int kTabsTag = 14;
    // Tab n (1 to 6) is tagged 2n selected and 2n + 1 unselected.
    static constexpr int kFirstTabTag = 2;
    // In front of the menus and the cover, without taking the touch.
    static constexpr int kTouchPriority = -254;

    NoteUILayer();
    // Drops the note list.
    ~NoteUILayer() override;

    // The page; the episode's notes, the last of two to six open, else the
    // first; with none every tab is hidden.
    bool InitWithScene(PlaceScene* scene) override;
    // The back key and a touch handler in front of the page's menus.
    void onEnter() override;
    void onExit() override;

    virtual engine::Array* user_notes() const { return user_notes_.get(); }
    virtual void set_user_notes(engine::Array* notes) { user_notes_ = notes; }
    // The back key acts as the return button.
    void keyBackClicked() override;

    // Not retained (the model owns the record).
    void set_next_action(UserAction* action) { next_action_ = action; }
    UserAction* next_action() const { return next_action_; }

    void PutBaseUI();
    void PutBookmark(engine::Node* panel, const engine::Size& size);
    // A tab at the running point; every tab after the first of its column
    // first moves the point down by its own height and the gap.
    engine::MenuItem* MakeBookmark(const char* image, engine::Point& point, int tag);
    void OnBookmarkClicked(engine::Ref* sender);
    // Shows note index (0 to 5) on the panel; a negative index clears it.
    void OpenBookmark(int index);
    // Every tab hidden, then the unselected tabs of notes 1 to count (at
    // most six) shown.
    void ShowBookmarksUnactive(int count);
    // The click; the notebook closes and the pending action, if any, goes
    // to the place manager.
    void OnReturnButtonClicked(engine::Ref* sender);

    // A touch that begins on the note's text closes the notebook.
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* picture() const { return picture_; }
    engine::LabelTTF* text_label() const { return text_label_; }
    // Tab of note n (1 to 6), selected or not.
    engine::MenuItem* bookmark(int note, bool selected) const;
    engine::MenuItem* return_button() const { return return_button_; }

private:
    engine::RefPtr<engine::Array> user_notes_;
    // Nodes of the page; the page holds them.
    engine::MenuItem* return_button_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::LabelTTF* text_label_ = nullptr;
    // Selected 1, unselected 1, selected 2, ...
    engine::MenuItem* bookmarks_[2 * kTabCount] = {};
    UserAction* next_action_ = nullptr;
};
