#pragma once

// The place screen's menus over a story made for them: five places (the
// tea room open, the others locked), items to carry with pictures of every
// shape, seven notes, a use-item event for the key in the garden, a
// dialogue in the garden and tutorial steps for each menu.

#include <string>

#include "engine/menu/MenuItem.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "place_screen_fixture.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"

namespace place_test {

inline const std::string& MenusContent() {
    static const std::string dir = std::string(TEST_FIXTURES_DIR) + "/place_menus";
    return dir;
}

class PlaceMenusTest : public PlaceScreenTest {
public:
    PlaceMenusTest() : PlaceScreenTest(MenusContent()) {}

    // A new game of the menus' episode, in the tea room past its curtain.
    PlaceScene* EnterTearoom() {
        NewGame("ep_m");
        PlaceScene* scene = Enter(nullptr);
        h().StepSeconds(1.4);
        return scene;
    }
    // The same screen, idle: no mode shown, the mode hint on.
    PlaceScene* EnterIdle() {
        PlaceScene* scene = EnterTearoom();
        Manager()->ChangeState(place_scene::kPlaceSceneStateNone, nullptr);
        Manager()->SetHint();
        h().StepFrames(1);
        return scene;
    }
    // Another place of the episode made current and entered anew.
    PlaceScene* EnterPlace(const char* key) {
        UserPlace* place = Place(key);
        place->set_is_locked(false, true);
        engine::RefPtr<UserAction> entry(data()->MoveToPlace(place->entity_id(), false));
        PlaceScene* scene = Enter(entry.get());
        h().StepSeconds(1.4);
        return scene;
    }

    PlaceBottomMenuLayer* Bottom() { return Running() ? Running()->bottom_menu_layer() : nullptr; }
    PlaceTopMenuLayer* Top() { return Running() ? Running()->top_menu_layer() : nullptr; }
    UserPlace* Place(const char* key) {
        return engine::as<UserPlace>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, key));
    }
    UserItem* Item(const char* key) {
        return engine::as<UserItem>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, key));
    }
    // A story step executed as the story would, without its screen.
    void Run(const char* action_key) { data()->ExcuteActionByUserAction(Action(action_key)); }
    TutorialStatic* Step(const char* key) {
        return engine::as<TutorialStatic>(data()->model()->FindStaticDataBySystemKey("tutorials", key));
    }
    // The bag or the notebook in the screen's slot for them.
    engine::Node* Page() {
        return Running() ? Running()->getChildByTag(place_scene::kBagOrNoteLayer) : nullptr;
    }
    void Tap(engine::Node* node) {
        h().TapNode(node);
        h().StepFrames(1);
    }
};

}  // namespace place_test
