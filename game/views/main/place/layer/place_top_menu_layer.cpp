#include "views/main/place/layer/place_top_menu_layer.h"

#include "engine/director/Director.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"

PlaceTopMenuLayer::PlaceTopMenuLayer() = default;
PlaceTopMenuLayer::~PlaceTopMenuLayer() = default;

bool PlaceTopMenuLayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    return true;
}

void PlaceTopMenuLayer::onEnter() {
    PlaceLayer::onEnter();
    AddNotiHandler();
    setKeypadEnabled(true);
}

void PlaceTopMenuLayer::onExit() {
    setKeypadEnabled(false);
    RemoveNotiHandler();
    PlaceLayer::onExit();
}

void PlaceTopMenuLayer::keyBackClicked() {
    if (PopupController::IsExistPopupOnScreen()) return;
    ReplaceToEpisodeChoiceScene();
}

void PlaceTopMenuLayer::ReplaceToEpisodeChoiceScene() {
    auto* scene = new EpisodeChoiceScene;
    scene->init();
    scene->ResetGameData();
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

// The rest comes with the top menu's own work: the menu button and the
// icon strip (PutBaseUI), folding, the badges and their notification, and
// the bag, notebook, collection and in-place menu openers.
void PlaceTopMenuLayer::PutBaseUI() {}
void PlaceTopMenuLayer::FoldButtons(bool) {}
void PlaceTopMenuLayer::AddNotiHandler() {}
void PlaceTopMenuLayer::RemoveNotiHandler() {}
void PlaceTopMenuLayer::OnFoldNoti(engine::Ref*) {}
void PlaceTopMenuLayer::OnMenuButtonClicked(engine::Ref*) {}
void PlaceTopMenuLayer::OnNoteClicked(engine::Ref*) {}
void PlaceTopMenuLayer::OnBagClicked(engine::Ref*) {}
void PlaceTopMenuLayer::OnCollectionClicked(engine::Ref*) {}
void PlaceTopMenuLayer::OnFoldButtonClicked(engine::Ref*) {}
void PlaceTopMenuLayer::LogBtnCollection() {}
void PlaceTopMenuLayer::PopupWillClosed(BasePopup*) {}
