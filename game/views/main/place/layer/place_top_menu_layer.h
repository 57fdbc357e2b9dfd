#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "views/base/popup/popup_delegate.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine
class VeltoMenu;

// The top layer of the place screen: the menu button at the top left,
// which opens the in-place menu, and at the top right a strip of bag,
// notebook and collection icons with a fold button at its foot that folds
// the strip up to the bag alone. Each icon carries a "new" badge. The fold
// state and the badge flags live in the data controller, so they carry
// over from one place screen to the next. The layer also owns the screen's
// back key, which returns to the episode list.
class PlaceTopMenuLayer : public PlaceLayer, public PopupDelegate {
public:
    enum Tag {
        kTagMenuButton = 1,
        kTagStrip = 2,
        kTagCollection = 3,
        kTagBag = 4,
        kTagNote = 5,
        kTagFold = 6,
    };
    static constexpr const char* kMenuButtonImage = "interview_menu_button.png";
    static constexpr const char* kStripImage = "interview_icon_background.png";
    static constexpr const char* kBagImage = "interview_icon_bag.png";
    static constexpr const char* kNoteImage = "interview_icon_note.png";
    static constexpr const char* kCollectionImage = "interview_icon_collection.png";
    static constexpr const char* kFoldImage = "interview_icon_button.png";
    static constexpr const char* kBadgeImage = "new_icon.png";
    // Behind the sprite buttons, with the screen's other menus.
    static constexpr int kTouchPriority = -128;
    static constexpr float kMenuButtonMargin = 10;
    static constexpr float kStripTop = 60;
    // The strip stands this many of its widths in from the right edge.
    static constexpr float kStripInset = 0.9f;
    // Where the notebook and the collection icons stand down the strip, in
    // strip heights.
    static constexpr float kNoteDrop = 0.36f;
    static constexpr float kCollectionDrop = 0.7f;
    static constexpr float kFoldedStripScale = 0.25f;
    static constexpr float kFoldedGap = 10;
    static constexpr float kFoldedRotation = 180;
    static constexpr const char* kCollectionEvent = "btn_collection";

    PlaceTopMenuLayer();
    ~PlaceTopMenuLayer() override;

    bool InitWithScene(PlaceScene* scene) override;
    // Fold state from the data controller, its notification, the back key.
    void onEnter() override;
    void onExit() override;
    // Ignored while a popup is open on the running scene; otherwise back
    // to the episode list.
    void keyBackClicked() override;

    void PutBaseUI();
    // Stores the state and shows it; the badges follow the flags.
    void FoldButtons(bool fold);
    void AddNotiHandler();
    void RemoveNotiHandler();
    void OnFoldNoti(engine::Ref* object);
    // Each click handler keeps its item off while it runs, and on again
    // however it ends.
    void OnMenuButtonClicked(engine::Ref* sender);
    void OnNoteClicked(engine::Ref* sender);
    void OnBagClicked(engine::Ref* sender);
    void OnCollectionClicked(engine::Ref* sender);
    void OnFoldButtonClicked(engine::Ref* sender);
    void LogBtnCollection();
    void ReplaceToEpisodeChoiceScene();

    void PopupWillClosed(BasePopup* popup) override;

    engine::MenuItem* icon_note() const { return icon_note_; }
    engine::MenuItem* icon_bag() const { return icon_bag_; }
    engine::MenuItem* icon_collection() const { return icon_collection_; }
    engine::MenuItem* icon_fold_button() const { return icon_fold_button_; }
    engine::MenuItem* menu_button() const { return menu_button_; }
    engine::Sprite* strip_background() const { return strip_background_; }
    engine::MenuItem* note_badge() const { return note_badge_; }
    engine::MenuItem* bag_badge() const { return bag_badge_; }
    engine::MenuItem* collection_badge() const { return collection_badge_; }
    engine::MenuItem* fold_badge() const { return fold_badge_; }
    const engine::Point& folded_position() const { return folded_position_; }
    const engine::Point& unfolded_position() const { return unfolded_position_; }

private:
    // A badge at the top-right corner of its icon, with the icon's
    // callback.
    engine::MenuItem* MakeBadge(engine::MenuItem* icon, engine::ObjectHandler callback);
    // The fold badge follows the fold button's top-right corner.
    void PlaceFoldBadge();

    // The menu, the layer and the strip hold the nodes.
    engine::MenuItem* menu_button_ = nullptr;
    engine::Sprite* strip_background_ = nullptr;
    engine::MenuItem* icon_note_ = nullptr;
    engine::MenuItem* icon_bag_ = nullptr;
    engine::MenuItem* icon_collection_ = nullptr;
    engine::MenuItem* icon_fold_button_ = nullptr;
    engine::MenuItem* note_badge_ = nullptr;
    engine::MenuItem* bag_badge_ = nullptr;
    engine::MenuItem* collection_badge_ = nullptr;
    engine::MenuItem* fold_badge_ = nullptr;
    engine::Point folded_position_;
    engine::Point unfolded_position_;
};
