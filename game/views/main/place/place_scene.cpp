/*
 * Builds, enters and tears down the screen of one place. ResetGameData drops the old layers and
 * manager, makes the manager and then the layers around this scene, stacks them by z-order and
 * starts the entry curtain, which hands the pending action to the manager. Each layer is held
 * twice, by the node tree and by a reference in its field, so teardown detaches it first and then
 * drops the field. SetScriptingBlock and RunPlaceChangeAndScript do nothing while their layer is
 * absent.
 */
#include "views/main/place/place_scene.h"

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "manager/script_manager/script_manager.h"
#include "model/user/user_action.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/touch_pointer_layer.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_layer.h"
#include "views/main/place/layer/place_popup_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"

namespace {

// The music the puzzle frame plays is not the place's.
const char* const kPuzzleMusic = "puzzle";

// Makes a place layer and initialises it with the scene; the caller owns
// the one reference.
template <class T>
T* MakeLayer(PlaceScene* scene) {
    T* layer = new T;
    layer->InitWithScene(scene);
    return layer;
}

// Clears the field before the release, so that a destructor asking the scene for this object finds
// null and not one half destroyed. A null field is left alone, which makes a second call harmless.
template <class T>
void Drop(T*& field) {
    T* old = field;
    field = nullptr;
    if (old) old->release();
}

}  // namespace

PlaceScene::PlaceScene() = default;

PlaceScene::~PlaceScene() {
    ReleaseLayers();
    Drop(game_manager_);
}

void PlaceScene::ReleaseLayers() {
    // Only the screen's own layers: the popup stack and the key handler the
    // scene base put in stay.
    engine::Node* layers[] = {background_layer_,      background_block_layer_,
                              scripting_block_layer_, character_ui_layer_,
                              top_menu_layer_,        bottom_menu_layer_,
                              script_ui_layer_,       place_popup_layer_,
                              touch_pointer_layer_,   curtain_};
    // On the first build every field is still null and the loop does nothing. Afterwards the tree
    // gives up its reference here, while the scene's own keeps each layer alive until its Drop
    // below.
    for (engine::Node* layer : layers)
        if (layer && layer->getParent()) layer->removeFromParentAndCleanup(true);
    // The bag or notebook has no field in the scene, so it is found by its tag.
    removeChildByTag(place_scene::kBagOrNoteLayer, true);
    Drop(background_layer_);
    Drop(background_block_layer_);
    Drop(scripting_block_layer_);
    Drop(character_ui_layer_);
    Drop(top_menu_layer_);
    Drop(bottom_menu_layer_);
    Drop(script_ui_layer_);
    Drop(place_popup_layer_);
    Drop(touch_pointer_layer_);
    Drop(curtain_);
}

void PlaceScene::ResetGameData(UserAction* action) {
    // The old manager may hold the last reference to this action, for example as its deferred one,
    // and is released below. Without this hold the curtain could be given a destroyed object.
    engine::RefPtr<UserAction> pending(action);
    ReleaseLayers();
    Drop(game_manager_);
    // A fresh dialogue for a fresh screen.
    ScriptManager::Purge();

    // Made before the layers, because each of them receives the scene in InitWithScene and can ask
    // it for the manager.
    game_manager_ = new PlaceManager;
    game_manager_->InitWithScene(this);

    background_layer_ = MakeLayer<PlaceBackgroundLayer>(this);
    background_block_layer_ = new VeltoBlockLayer;
    background_block_layer_->init(VeltoBlockLayer::kTypeDim);
    background_block_layer_->SetOpacity(0);
    background_block_layer_->Hide();
    scripting_block_layer_ = new VeltoBlockLayer;
    scripting_block_layer_->init(VeltoBlockLayer::kTypeDim);
    scripting_block_layer_->Hide();
    character_ui_layer_ = MakeLayer<PlaceLayer>(this);
    top_menu_layer_ = MakeLayer<PlaceTopMenuLayer>(this);
    bottom_menu_layer_ = MakeLayer<PlaceBottomMenuLayer>(this);
    script_ui_layer_ = MakeLayer<PlaceLayer>(this);
    place_popup_layer_ = MakeLayer<PlacePopupLayer>(this);
    touch_pointer_layer_ = new TouchPointerLayer;
    touch_pointer_layer_->Init();
    curtain_ = new VeltoBlockLayer;
    curtain_->init(VeltoBlockLayer::kTypeCurtain);

    using namespace place_scene;
    // The first number orders the drawing and the second is the tag, so the sequence of these
    // calls does not decide what covers what. A bag at 8 covers the script layer at 7 but stays
    // under the top menu at 9.
    addChild(background_layer_, kBackgroundLayer, kBackgroundLayer);
    addChild(background_block_layer_, kBackgroundBlockLayer, kBackgroundBlockLayer);
    addChild(scripting_block_layer_, kScriptingBlockLayer, kScriptingBlockLayer);
    addChild(character_ui_layer_, kCharacterUiLayer, kCharacterUiLayer);
    addChild(touch_pointer_layer_, kTouchPointerLayer, kTouchPointerLayer);
    addChild(bottom_menu_layer_, kBottomMenuLayer, kBottomMenuLayer);
    addChild(script_ui_layer_, kScriptUiLayer, kScriptUiLayer);
    addChild(top_menu_layer_, kTopMenuLayer, kTopMenuLayer);
    addChild(curtain_, kCurtainZOrder);
    touch_pointer_layer_->SetUsing(false);
    background_block_layer_->Show();

    // Comes last because the manager's handlers may need any of the layers added above.
    RunPlaceChangeAndScript(action);
}

void PlaceScene::ResetGameDataAfterMove(UserAction* chain_next, UserAction* entry_action) {
    // Kept for the same reason as in ResetGameData, which holds only the action it is given.
    engine::RefPtr<UserAction> entry(entry_action);
    ResetGameData(chain_next ? chain_next : entry_action);
    // Set after the rebuild, since ResetGameData replaces the manager and a value given to the old
    // one would be lost. Without a chain the entry action was already passed on directly, so
    // deferring it too would handle it twice.
    if (chain_next && game_manager_) game_manager_->set_deferred_action(entry_action);
}

void PlaceScene::SetScriptingBlock(bool shown) {
    if (!scripting_block_layer_) return;
    if (shown)
        scripting_block_layer_->Show();
    else
        scripting_block_layer_->Hide();
}

void PlaceScene::RunPlaceChangeAndScript(UserAction* action) {
    if (!curtain_) return;
    curtain_->Show();
    curtain_->Run(game_manager_, engine::objectHandler(&PlaceManager::OnEntryCurtain), action, 0);
}

void PlaceScene::onEnter() {
    BaseScene::onEnter();
    PlayEntryMusic();
    // A tutorial step outlives the screen it was shown on (a move, a
    // puzzle trip, a continued game): its overlay comes back with this one.
    TutorialController::SharedController()->ShowTutorialViewAgain();
}

void PlaceScene::onExit() {
    BaseScene::onExit();
}

void PlaceScene::PlayEntryMusic() {
    PMAudioEngine* audio = PMAudioEngine::SharedObject();
    const char* music = DataController::SharedController()->GetCurBGM();
    // A null or empty name, or the puzzle's own music left over from a puzzle trip, falls through
    // to the place's base sound.
    if (music && *music && !StringUtil::isEqual(music, kPuzzleMusic))
        audio->PlayBackgroundMusic(music, true);
    else
        audio->PlayPlaceBaseSound();
}
