#pragma once

#include "views/base/layer/base_scene.h"

class PlaceBackgroundLayer;
class PlaceBottomMenuLayer;
class PlaceLayer;
class PlaceManager;
class PlacePopupLayer;
class PlaceTopMenuLayer;
class TouchPointerLayer;
class UserAction;
class VeltoBlockLayer;

namespace place_scene {

// The screen's mode; the bottom menu keeps the one shown.
enum tagPlaceSceneState {
    kPlaceSceneStateNone = 0,
    kPlaceSceneStateInterview = 1,
    kPlaceSceneStateSearch = 2,
    kPlaceSceneStateMovement = 3,
};

// z-orders of the screen's layers, which are also their tags.
constexpr int kBackgroundLayer = 1;
constexpr int kBackgroundBlockLayer = 2;
constexpr int kScriptingBlockLayer = 3;
constexpr int kCharacterUiLayer = 4;
constexpr int kTouchPointerLayer = 5;
constexpr int kBottomMenuLayer = 6;
constexpr int kScriptUiLayer = 7;
// Taken by the bag or the notebook while one is open.
constexpr int kBagOrNoteLayer = 8;
constexpr int kTopMenuLayer = 9;
// The entry curtain has no tag.
constexpr int kCurtainZOrder = 11;

}  // namespace place_scene

// The scene in which an episode is played: the picture of the current
// place with its items, the bottom and top menus, the dialogue's portraits
// and every popup a story action needs. One scene exists per visit of a
// place; its PlaceManager turns the story's pending actions into what the
// screen shows.
class PlaceScene : public BaseScene {
public:
    PlaceScene();
    // Drops the layers and the manager.
    ~PlaceScene() override;

    // Builds (or rebuilds) the whole screen and starts the entry into the
    // place with the pending action (may be null). Made with the scene
    // base's init first.
    void ResetGameData(UserAction* action);
    // The entry after a move whose chain goes on: the chain's next action
    // is handled by this screen first, the new place's own entry action
    // (may be null) once that chain has ended.
    void ResetGameDataAfterMove(UserAction* chain_next, UserAction* entry_action);
    void ReleaseLayers();
    void SetScriptingBlock(bool shown);
    // The curtain, opaque at once, calling the manager's
    // ChangeNextActionState with the action and then fading away.
    void RunPlaceChangeAndScript(UserAction* action);

    // Plays the episode's music, or the place's base sound.
    void onEnter() override;
    void onExit() override;

    PlaceManager* game_manager() const { return game_manager_; }
    PlaceBackgroundLayer* background_layer() const { return background_layer_; }
    PlaceTopMenuLayer* top_menu_layer() const { return top_menu_layer_; }
    PlaceBottomMenuLayer* bottom_menu_layer() const { return bottom_menu_layer_; }
    PlaceLayer* character_ui_layer() const { return character_ui_layer_; }
    VeltoBlockLayer* background_block_layer() const { return background_block_layer_; }
    VeltoBlockLayer* scripting_block_layer() const { return scripting_block_layer_; }
    PlaceLayer* script_ui_layer() const { return script_ui_layer_; }
    PlacePopupLayer* place_popup_layer() const { return place_popup_layer_; }
    TouchPointerLayer* touch_pointer_layer() const { return touch_pointer_layer_; }
    VeltoBlockLayer* curtain() const { return curtain_; }

private:
    void PlayEntryMusic();

    // Each with one reference of the scene's own.
    PlaceManager* game_manager_ = nullptr;
    PlaceBackgroundLayer* background_layer_ = nullptr;
    VeltoBlockLayer* background_block_layer_ = nullptr;
    VeltoBlockLayer* scripting_block_layer_ = nullptr;
    PlaceLayer* character_ui_layer_ = nullptr;
    PlaceTopMenuLayer* top_menu_layer_ = nullptr;
    PlaceBottomMenuLayer* bottom_menu_layer_ = nullptr;
    PlaceLayer* script_ui_layer_ = nullptr;
    PlacePopupLayer* place_popup_layer_ = nullptr;
    TouchPointerLayer* touch_pointer_layer_ = nullptr;
    VeltoBlockLayer* curtain_ = nullptr;
};
