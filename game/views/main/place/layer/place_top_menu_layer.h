#pragma once

#include "engine/base/Geometry.h"
#include "views/base/popup/popup_delegate.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

// The top layer of the place screen: the menu button at the top left, the
// strip of bag, notebook and collection icons with its fold button at the
// top right, and the screen's back key, which returns to the episode list.
//
// Built so far: the back key. The menu button, the icon strip with its
// folding and badges and the popups they open come with the top menu's
// own work; until then the icon accessors answer null.
class PlaceTopMenuLayer : public PlaceLayer, public PopupDelegate {
public:
    PlaceTopMenuLayer();
    ~PlaceTopMenuLayer() override;

    bool InitWithScene(PlaceScene* scene) override;
    void onEnter() override;
    void onExit() override;
    // Ignored while a popup is open on the running scene; otherwise back
    // to the episode list.
    void keyBackClicked() override;

    void PutBaseUI();
    void FoldButtons(bool fold);
    void AddNotiHandler();
    void RemoveNotiHandler();
    void OnFoldNoti(engine::Ref* object);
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

private:
    engine::MenuItem* icon_note_ = nullptr;
    engine::MenuItem* icon_bag_ = nullptr;
    engine::MenuItem* icon_collection_ = nullptr;
    engine::MenuItem* icon_fold_button_ = nullptr;
    engine::Point folded_position_;
    engine::Point unfolded_position_;
};
