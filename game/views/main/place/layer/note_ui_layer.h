#pragma once

#include "engine/base/Array.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class Node;
}
class UserAction;

// The notebook: a full-screen page over the place screen (z-order 8,
// tag 8) showing the episode's notes behind up to six bookmark tabs. When
// a note action opened it, closing it carries the story on with the
// pending next action.
//
// Built so far: the page's top with its title and return button, the back
// key, and the pending action handed on when the page closes. The note
// panel, its bookmark tabs and the notes themselves come with the
// notebook's own work.
class NoteUILayer : public PlaceLayer {
public:
    static constexpr const char* kTopImage = "note_bg_top.png";
    static constexpr const char* kReturnImage = "common_button_return.png";

    NoteUILayer();
    ~NoteUILayer() override;

    bool InitWithScene(PlaceScene* scene) override;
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
    void OnBookmarkClicked(engine::Ref* sender);
    void OpenBookmark(int index);
    void ShowBookmarksUnactive(int count);
    // The click; the pending action goes to the place manager first, then
    // the notebook closes.
    void OnReturnButtonClicked(engine::Ref* sender);

private:
    engine::RefPtr<engine::Array> user_notes_;
    UserAction* next_action_ = nullptr;
};
