// The place screen's layers and its entry into a place.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "manager/script_manager/script_manager.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "place_screen_fixture.h"
#include "utils/pm_audio_engine.h"
#include "utils/sprite_button.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/touch_pointer_layer.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_popup_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"

namespace place_test {
namespace {

using place_scene::kPlaceSceneStateInterview;

// Checks how the place screen is put together, how its curtain opens, which mode a pending action
// leaves it in and what the back key does. The screen is run directly through the fixture's Enter,
// always after NewGame, since actions and places belong to the current game. Time is then stepped
// by hand: one frame for the curtain's callback, which starts the entry, or 1.4 seconds when the
// curtain has to be gone.
class PlaceSceneTest : public PlaceScreenTest {};

TEST_F(PlaceSceneTest, LayersStandAtTheirOrdersAndTags) {
    NewGame();
    PlaceScene* scene = Enter(nullptr);
    const struct {
        engine::Node* layer;
        int order;
    } layers[] = {
        {scene->background_layer(), 1},      {scene->background_block_layer(), 2},
        {scene->scripting_block_layer(), 3}, {scene->character_ui_layer(), 4},
        {scene->touch_pointer_layer(), 5},   {scene->bottom_menu_layer(), 6},
        {scene->script_ui_layer(), 7},       {scene->top_menu_layer(), 9},
    };
    for (const auto& entry : layers) {
        ASSERT_NE(entry.layer, nullptr);
        EXPECT_EQ(entry.layer->getParent(), scene);
        // Order and tag are the same number, so a layer can be fetched by the constant that also
        // places it. A change to one has to be made to both.
        EXPECT_EQ(entry.layer->getZOrder(), entry.order);
        EXPECT_EQ(entry.layer->getTag(), entry.order);
    }
    // Above the top menu at 9, so the curtain covers the menus as well while the place is being
    // set up.
    EXPECT_EQ(scene->curtain()->getZOrder(), 11);
    EXPECT_EQ(scene->place_popup_layer()->getParent(), nullptr);
    EXPECT_FALSE(scene->touch_pointer_layer()->is_using());
    // The popup stack survives the screen's own build.
    EXPECT_NE(scene->popup_controller()->root_layer()->getParent(), nullptr);
}

TEST_F(PlaceSceneTest, CurtainCoversTheEntryAndFadesAfterItsCallback) {
    NewGame();
    PlaceScene* scene = Enter(nullptr);
    SpriteButton* curtain = scene->curtain()->bg();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->getOpacity(), 255);
    h().StepFrames(1);
    // The callback has run: interview mode.
    EXPECT_EQ(scene->bottom_menu_layer()->shown_interview_button(),
              scene->bottom_menu_layer()->button(PlaceBottomMenuLayer::kTagInterviewButtonActive));
    EXPECT_TRUE(curtain->isVisible());
    h().StepSeconds(0.65);
    // Half of 255 is about 127, and the limits lie on both sides of it: the fade is roughly
    // halfway. They are wide so that the rounding of time to frames does not matter.
    EXPECT_GT(curtain->getOpacity(), 90);
    EXPECT_LT(curtain->getOpacity(), 165);
    h().StepSeconds(0.7);
    EXPECT_FALSE(curtain->isVisible());
}

TEST_F(PlaceSceneTest, EntryModeFollowsThePendingAction) {
    // Four outcomes of the entry: nothing pending gives interview mode, a dialogue gives the same
    // with the script running, a music step ends in search mode, and a_done ends with no mode at
    // all.
    const struct {
        const char* action;  // none: nothing pending
        int shown;           // the active button shown, or none
        bool dialogue;
        const char* music;
    } cases[] = {
        {nullptr, PlaceBottomMenuLayer::kTagInterviewButtonActive, false, "rain"},
        {"a_dialogue", PlaceBottomMenuLayer::kTagInterviewButtonActive, true, "rain"},
        {"a_music", PlaceBottomMenuLayer::kTagSearchButtonActive, false, "tension"},
        {"a_done", 0, false, "rain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action ? c.action : "none");
        NewGame();
        // The action is looked up after NewGame, because the lookup searches the records of the
        // current episode.
        PlaceScene* scene = Enter(c.action ? Action(c.action) : nullptr);
        h().StepFrames(1);
        PlaceBottomMenuLayer* bottom = scene->bottom_menu_layer();
        if (c.shown == PlaceBottomMenuLayer::kTagSearchButtonActive) {
            EXPECT_EQ(bottom->shown_search_button(),
                      bottom->button(PlaceBottomMenuLayer::kTagSearchButtonActive));
            EXPECT_TRUE(scene->touch_pointer_layer()->is_using());
        } else if (c.shown) {
            EXPECT_EQ(bottom->shown_interview_button(),
                      bottom->button(PlaceBottomMenuLayer::kTagInterviewButtonActive));
        } else {
            EXPECT_TRUE(bottom->IsNonState());
        }
        EXPECT_EQ(ScriptManager::SharedManager()->IsScripting(), c.dialogue);
        // A change of music may still be waiting, so the next track counts if there is one and the
        // current track otherwise.
        EXPECT_STREQ(PMAudioEngine::SharedObject()->next_bgm() ? PMAudioEngine::SharedObject()->next_bgm()
                                                               : PMAudioEngine::SharedObject()->cur_bgm(),
                     c.music);
        // The null test comes first, as the case with nothing pending has no key to make a string
        // from.
        if (c.action && std::string(c.action) == "a_done") {
            auto* teacup = engine::as<UserItem>(
                data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, "it_teacup"));
            EXPECT_STREQ(teacup->use_place(), "pl_garden");
        }
        EndProcess();
    }
}

TEST_F(PlaceSceneTest, BackKeyLeavesForTheEpisodeListUnlessAPopupIsOpen) {
    NewGame();
    Enter(nullptr);
    h().StepSeconds(1.4);
    Manager()->HandleAction(Action("a_q2"));
    h().StepFrames(1);
    // The question is not closable by back: the key changes nothing.
    h().PressBack();
    h().StepFrames(1);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Popups().size(), 1u);
    // The question is still open and would go on swallowing the back key, so the second half needs
    // a new process and a new game.
    EndProcess();
    NewGame();
    Enter(nullptr);
    h().StepSeconds(1.4);
    h().PressBack();
    h().StepFrames(1);
    EXPECT_NE(dynamic_cast<EpisodeChoiceScene*>(h().RunningScene()), nullptr);
}

}  // namespace
}  // namespace place_test
