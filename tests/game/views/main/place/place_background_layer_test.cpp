// The place picture and its touchable items.

#include "views/main/place/layer/place_background_layer.h"

#include <gtest/gtest.h>

#include "controller/tutorial_controller.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/script_static.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "place_screen_fixture.h"
#include "utils/velto_menu.h"
#include "views/main/place/entity/place_item.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/manager/place_manager.h"

namespace place_test {
namespace {

// Taps items in the place picture and follows a touch through its stages: the tutorial's gate, a
// short wait during which the layer is busy, then the item's event. The outcome is read in two
// places, since the umbrella's event starts a script line and the teacup's sets the garden's
// current script; Line and GardenLine report these, with an empty string for nothing. EnterSearch
// prepares most tests, while those about a missing event or a talking screen do their own, shorter
// setup.
class PlaceBackgroundLayerTest : public PlaceScreenTest {
public:
    // The tea room past its curtain, in search mode so its items take
    // touches; the teacup starts an event too.
    PlaceBackgroundLayer* EnterSearch() {
        NewGame();
        PlaceScene* scene = Enter(nullptr);
        h().StepSeconds(1.4);
        // Without this action the teacup has no event, and touching it leaves the garden's script
        // empty.
        Manager()->HandleAction(Action("a_register_event"));
        Manager()->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
        h().StepFrames(1);
        return scene->background_layer();
    }
    PlaceItem* Item(PlaceBackgroundLayer* layer, const char* key) {
        // The dictionary is keyed by entity id and not by system key: "it_umbrella" is looked up
        // as "ep_t_it_umbrella_entity_id".
        const std::string id = std::string("ep_t_") + key + "_entity_id";
        return engine::as<PlaceItem>(layer->item_dic()->objectForKey(id));
    }
    std::string Line() {
        ScriptStatic* line = ScriptManager::SharedManager()->script_static();
        return line ? line->system_key() : "";
    }
    std::string GardenLine() {
        auto* garden = engine::as<UserPlace>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, "pl_garden"));
        // A garden without a record and one without a current script both read as "".
        return garden && garden->cur_script_key() ? garden->cur_script_key() : "";
    }
};

TEST_F(PlaceBackgroundLayerTest, PicturePlacesItsItemsOfStateOneOrMore) {
    PlaceBackgroundLayer* layer = EnterSearch();
    EXPECT_EQ(layer->GetBgSize(), engine::Size(640, 880));
    EXPECT_EQ(layer->item_dic()->count(), 2u);
    PlaceItem* umbrella = Item(layer, "it_umbrella");
    ASSERT_NE(umbrella, nullptr);
    // Items hang on the picture itself, so the position below is in the picture's coordinates.
    EXPECT_EQ(umbrella->getParent(), layer->background());
    EXPECT_EQ(umbrella->getPosition(), engine::Point(96, 360));
    EXPECT_EQ(umbrella->getContentSize(), umbrella->sprite()->getContentSize());
    EXPECT_EQ(umbrella->menu()->priority(), PlaceItem::kTouchPriority);
}

TEST_F(PlaceBackgroundLayerTest, TouchedItemStartsItsEventAfterThreeTenthsOfASecond) {
    PlaceBackgroundLayer* layer = EnterSearch();
    h().TapNode(Item(layer, "it_umbrella"));
    // The gate answers on a later frame; then the wait begins.
    h().StepFrames(2);
    EXPECT_TRUE(layer->is_busy());
    // A quarter second is still short of the 0.3 wait; the further 0.1 makes 0.35 and passes it.
    h().StepSeconds(0.25);
    EXPECT_EQ(Line(), "");
    h().StepSeconds(0.1);
    EXPECT_EQ(Line(), "sc_umbrella");
    // The layer is free again once the event has started, or later touches would be dropped.
    EXPECT_FALSE(layer->is_busy());
}

TEST_F(PlaceBackgroundLayerTest, SecondTouchWithinTheWaitIsDropped) {
    PlaceBackgroundLayer* layer = EnterSearch();
    h().TapNode(Item(layer, "it_umbrella"));
    // Three frames take the first touch past the gate, so the second falls into the running wait.
    h().StepFrames(3);
    h().TapNode(Item(layer, "it_teacup"));
    // Twice the wait, and the teacup's event would show in GardenLine had it run.
    h().StepSeconds(0.6);
    EXPECT_EQ(Line(), "sc_umbrella");
    // The teacup's event did not run.
    EXPECT_EQ(GardenLine(), "");
}

TEST_F(PlaceBackgroundLayerTest, TouchRefusedByTheTutorialDoesNothingAndTheItemStaysTouchable) {
    PlaceBackgroundLayer* layer = EnterSearch();
    auto* step =
        engine::as<TutorialStatic>(data()->model()->FindStaticDataBySystemKey("tutorials", "tu_teacup"));
    // From here the gate lets through only what the step awaits, the teacup.
    TutorialController::SharedController()->StartTutorial(step);
    PlaceItem* umbrella = Item(layer, "it_umbrella");
    h().TapNode(umbrella);
    h().StepSeconds(0.5);
    EXPECT_EQ(Line(), "");
    // A refused touch never begins the wait, so the layer must not be left busy.
    EXPECT_FALSE(layer->is_busy());
    EXPECT_TRUE(umbrella->menu_item()->isEnabled());
    // The awaited item passes the step.
    h().TapNode(Item(layer, "it_teacup"));
    h().StepSeconds(0.5);
    // One touch does both: it runs the teacup's event, seen as the garden's "sc_idle", and ends
    // the tutorial.
    EXPECT_EQ(GardenLine(), "sc_idle");
    EXPECT_FALSE(TutorialController::SharedController()->IsOnTutorial());
}

TEST_F(PlaceBackgroundLayerTest, ItemWithoutAnEventShowsNothing) {
    NewGame();
    PlaceScene* scene = Enter(nullptr);
    h().StepSeconds(1.4);
    // The setup is that of EnterSearch less a_register_event, so the teacup takes the touch but
    // has nothing to start.
    Manager()->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
    h().StepFrames(1);
    h().TapNode(Item(scene->background_layer(), "it_teacup"));
    h().StepSeconds(0.5);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(GardenLine(), "");
}

TEST_F(PlaceBackgroundLayerTest, ItemsAreCoveredWhileTheScreenTalks) {
    NewGame();
    PlaceScene* scene = Enter(nullptr);
    h().StepSeconds(1.4);
    // Interview mode: the background's blocker takes the touch first.
    h().TapNode(Item(scene->background_layer(), "it_umbrella"));
    // Longer than the gate and the wait together, so an accepted touch would have shown by now.
    h().StepSeconds(0.5);
    EXPECT_FALSE(scene->background_layer()->is_busy());
    EXPECT_EQ(Line(), "");
}

TEST_F(PlaceBackgroundLayerTest, MissingItemPictureIsShownAsAMessageAndTheItemStillBuilt) {
    PlaceBackgroundLayer* layer = EnterSearch();
    auto* teacup = engine::as<UserItem>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, "it_teacup"));
    // The picture's name is built from key and state, so state 7 asks for "it_teacup_7.png", which
    // does not exist.
    teacup->set_state(7, true);
    layer->RefreshItems();
    bool shown = false;
    // Other messages may have been captured as well, so one match among them is enough.
    for (const auto& box : h().capture().boxes())
        shown = shown || (box.title == PlaceItem::kMissingPictureTitle &&
                          box.text == "image not found(it_teacup_7.png)");
    EXPECT_TRUE(shown);
    ASSERT_NE(Item(layer, "it_teacup"), nullptr);
    // With no picture to take a size from, the item stays at zero by zero.
    EXPECT_EQ(Item(layer, "it_teacup")->getContentSize(), engine::Size());
}

}  // namespace
}  // namespace place_test
