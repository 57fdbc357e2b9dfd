// The tutorial controller's overlay on the place screen: which control it
// points at for each kind of step, where it lies, and the steps whose
// control is not there or not open.

#include <gtest/gtest.h>

#include <string>

#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/views/main/place/place_menus_fixture.h"
#include "utils/table_view.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/base/popup/popup_controller.h"
#include "views/main/place/entity/place_item.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/tutorial/entity/tutorial_arrow.h"
#include "views/tutorial/entity/tutorial_bubble.h"
#include "views/tutorial/entity/tutorial_highlight.h"
#include "views/tutorial/layer/tutorial_layer.h"

namespace place_test {
namespace {

// Failed checks are told apart by the source path their text begins with; this prefix has no
// extension.
const char* const kControllerSource = "controller/tutorial_controller";

class TutorialOverlayTest : public PlaceMenusTest {
public:
    TutorialController* tutorial() { return TutorialController::SharedController(); }
    // The frame lets the overlay settle on the running scene before a test reads it.
    void Start(const char* key) {
        tutorial()->StartTutorial(Step(key));
        h().StepFrames(1);
    }
    // Null has two meanings: there is no view, or the view exists but does not hang on the running
    // scene. An overlay that waits behind a page therefore reads as null here while the controller
    // may still hold it.
    TutorialLayer* Overlay() {
        TutorialLayer* view = tutorial()->view();
        return view && view->getParent() == h().RunningScene() ? view : nullptr;
    }
    // The arrow is preferred and the hole serves when there is no arrow. The position is stored in
    // the parent's space, so it is converted to world space before any comparison. With neither
    // pointer, or no overlay, the result is (-1, -1), which no expected control position should
    // equal.
    engine::Point Pointed() {
        TutorialLayer* view = Overlay();
        engine::Node* pointer = view ? (view->arrow() ? static_cast<engine::Node*>(view->arrow())
                                                      : static_cast<engine::Node*>(view->hole()))
                                     : nullptr;
        return pointer ? pointer->getParent()->convertToWorldSpace(pointer->getPosition())
                       : engine::Point(-1, -1);
    }
    // Type 0 stands for no highlight at all. Other types are padded to two digits, so 3 looks for
    // tutorial_highlight_03.png, 25 characters that fit the buffer with their terminator.
    static bool HighlightIs(TutorialLayer* view, int type) {
        if (type == 0) return view->highlight() == nullptr;
        char frame[40];
        std::snprintf(frame, sizeof frame, "tutorial_highlight_%02d.png", type);
        return view->highlight() && view->highlight()->isFrameDisplayed(
                                        engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
    // A null picture asks for the absence of a copy. Otherwise the textures are compared by
    // identity, which works because the cache hands out one texture per key.
    static bool CopyIs(TutorialLayer* view, const char* picture) {
        if (!picture) return view->button() == nullptr;
        return view->button() &&
               view->button()->getTexture() == engine::TextureCache::shared().textureForKey(picture);
    }
    std::size_t ControllerChecks() {
        std::size_t checks = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; its bool adds 0 or 1. The count covers all texts gathered so far, which is why
        // tests expect 0 or compare with an earlier count.
        for (const std::string& text : h().AssertTexts()) checks += text.rfind(kControllerSource, 0) == 0;
        return checks;
    }
};

TEST_F(TutorialOverlayTest, EachKindOfStepPointsAtItsControl) {
    PlaceScene* scene = EnterTearoom();
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    auto* umbrella = engine::as<PlaceItem>(
        scene->background_layer()->item_dic()->objectForKey(std::string("ep_m_it_umbrella_entity_id")));
    ASSERT_NE(umbrella, nullptr);
    // Each row gives the step, the control it should point at, the picture of the copied button,
    // the highlight type and the text key of the bubble.
    const struct {
        const char* step;
        engine::Node* control;
        const char* copy;
        int highlight;
        const char* key;
    } cases[] = {
        {"tu_talk", bar->shown_interview_button(), "main_b(01)_02.png", 3, "input_touch_interview"},
        {"tu_search", bar->shown_search_button(), "main_b(02)_02.png", 3, "input_touch_search"},
        {"tu_move", bar->shown_movement_button(), "main_b(03)_02.png", 3, "input_touch_move"},
        {"tu_bag", top->icon_bag(), "interview_icon_bag.png", 2, "input_touch_bag"},
        {"tu_fold", top->icon_fold_button(), "interview_icon_button.png", 1, "input_touch_fold"},
        // No highlight around the notebook.
        {"tu_note", top->icon_note(), "interview_icon_note.png", 0, "input_touch_note"},
        {"tu_collection", top->icon_collection(), "interview_icon_collection.png", 7,
         "input_touch_collection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Start(c.step);
        TutorialLayer* view = Overlay();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getZOrder(), TutorialLayer::kZOrderOnScene);
        // The control's own position is compared with a world point, so this holds while the bar
        // and the strip lie unscaled at the world's origin. Controls nested deeper are compared by
        // their world centre instead, as the umbrella is below.
        EXPECT_EQ(Pointed(), c.control->getPosition());
        EXPECT_TRUE(CopyIs(view, c.copy));
        EXPECT_TRUE(HighlightIs(view, c.highlight));
        EXPECT_EQ(view->bubble()->input_key(), std::string(c.key));
        // Drops the step without passing it, then takes its overlay away, so the next row begins
        // with neither.
        tutorial()->set_tutorial_static(nullptr);
        tutorial()->RemoveTutorialView();
    }
    // The notebook and collection steps opened the folded strip for their
    // icons.
    EXPECT_FALSE(data()->is_fold());
    EXPECT_TRUE(top->icon_note()->isVisible());

    Start("tu_umbrella");
    ASSERT_NE(Overlay(), nullptr);
    // An item in the background gets the pointer at its centre, with no copied button and no
    // highlight.
    EXPECT_EQ(Pointed(), testing_support::Harness::WorldCentre(umbrella));
    EXPECT_TRUE(CopyIs(Overlay(), nullptr));
    EXPECT_TRUE(HighlightIs(Overlay(), 0));
    EXPECT_EQ(Overlay()->bubble()->input_key(), std::string("input_touch_item"));
    // Passing the step takes the overlay with it.
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, "it_umbrella"));
    EXPECT_EQ(tutorial()->view(), nullptr);
    // Covers the whole test: none of the steps above may have failed a check inside the
    // controller.
    EXPECT_EQ(ControllerChecks(), 0u);
}

TEST_F(TutorialOverlayTest, APlaceStepPointsAtItsCellOnceTheListShows) {
    PlaceScene* scene = EnterTearoom();
    Place("pl_garden")->set_is_locked(false, true);
    Start("tu_move");
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    // The tap does two things at once: it opens the list and passes tu_move, which makes tu_garden
    // the current step without another Start.
    Tap(bar->button(PlaceBottomMenuLayer::kTagMovementButton));
    ASSERT_STREQ(tutorial()->tutorial_static()->system_key(), "tu_garden");
    ASSERT_NE(Overlay(), nullptr);
    // Where the list comes to rest, while it still glides there.
    TableView* table = bar->movement_table_view();
    // Built from the resting page offset, the offset of the cell at index 1 and a point (95, 73.5)
    // from there, all in the table's space, and converted to world space last. Reading the cell's
    // present position would give a point that changes from frame to frame.
    const engine::Point cell = table->convertToWorldSpace(table->getPageOffset() + table->OffsetFromIndex(1) +
                                                          engine::Point(95, 73.5f));
    EXPECT_EQ(Pointed(), cell);
    EXPECT_EQ(Overlay()->bubble()->input_key(), std::string("input_touch_place"));
    EXPECT_EQ(ControllerChecks(), 0u);
}

TEST_F(TutorialOverlayTest, AStepWhoseControlIsNotThereShowsWithoutPointingAtIt) {
    EnterTearoom();
    for (const char* step : {"tu_ghost_item", "tu_ghost_place"}) {
        SCOPED_TRACE(step);
        // Failed checks pile up over the loop, so each pass takes its own starting count and
        // expects exactly one more.
        const std::size_t checks = ControllerChecks();
        Start(step);
        EXPECT_EQ(ControllerChecks(), checks + 1);
        TutorialLayer* view = Overlay();
        ASSERT_NE(view, nullptr) << "the step still explains itself";
        EXPECT_NE(view->bubble(), nullptr);
        EXPECT_NE(view->character(), nullptr);
        // Everything that would mark a spot is absent, while the bubble and the character above
        // remain.
        EXPECT_EQ(view->hole(), nullptr);
        EXPECT_EQ(view->arrow(), nullptr);
        EXPECT_EQ(view->button(), nullptr);
        EXPECT_EQ(view->highlight(), nullptr);
        tutorial()->set_tutorial_static(nullptr);
    }
}

TEST_F(TutorialOverlayTest, OverlayLiesAboveThePopupsAndWaitsOutThePages) {
    PlaceScene* scene = EnterTearoom();
    auto* popup = new CenterPopAOneType;
    popup->Init(nullptr, "message", nullptr);
    popup->OpenPopup(true, true);
    // Gives up the reference that came from new. The pointer is used again for the tap below, so
    // from here the open popup must be kept alive by its holder.
    popup->release();
    Start("tu_bag");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_GT(Overlay()->getZOrder(), scene->popup_controller()->root_layer()->getZOrder());
    // Closes the popup so that it does not lie over the controls of the next part.
    Tap(popup->yes_item());

    // The bag covers the strip the step points at: the overlay waits.
    Start("tu_fold");
    scene->game_manager()->OpenBag();
    EXPECT_EQ(Overlay(), nullptr);
    // No new Start follows: closing the bag alone must bring the overlay back, pointing at the
    // same control as before.
    scene->game_manager()->CloseBag();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Pointed(), scene->top_menu_layer()->icon_fold_button()->getPosition());

    // The next place screen brings it back.
    PlaceScene* garden = EnterPlace("pl_garden");
    // Asks the controller's view for its parent directly, so the check names the very scene it
    // must have moved to.
    EXPECT_EQ(tutorial()->view()->getParent(), garden);
}

TEST_F(TutorialOverlayTest, AStepWaitingOnlyForAPuzzlesCloseGatesNothingOutsideThePuzzle) {
    PlaceScene* scene = EnterTearoom();
    // This step expects one input, the puzzle's back button, which the place screen cannot give.
    // If it blocked other inputs there, the player could never reach the puzzle.
    Start("tu_close_only");
    ASSERT_TRUE(tutorial()->IsOnTutorial());
    // The place screen's controls work and the step stays.
    Tap(scene->top_menu_layer()->icon_bag());
    EXPECT_NE(Page(), nullptr);
    h().PressBack();
    h().StepFrames(1);
    // A true result means the screen may act on the input, not that the step was passed. Here the
    // step stays, while the umbrella step in the first test is passed by the same call, so
    // IsOnTutorial has to be asked as well.
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, "it_umbrella"));
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_MOVEMENT));
    EXPECT_TRUE(tutorial()->IsOnTutorial());

    // In the puzzle, the back button passes it; nothing else does.
    SceneController* trip = SceneController::SharedController();
    // The receiver and handler given here are the ones used at the end of the trip; the way back
    // below passes null for both.
    trip->InitData(kPM_SCENE_STATE_PUZZLE, false, scene->game_manager(),
                   engine::memberHandler(&PlaceManager::HandleAction), Action("a_puzzle"), nullptr, false);
    trip->ChangeScene();
    h().StepFrames(1);
    ASSERT_NE(dynamic_cast<APuzzleScene*>(h().RunningScene()), nullptr);
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_HINT));
    // The same item input was accepted on the place screen above, so the refusal comes from being
    // in the puzzle.
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_ITEM, "it_umbrella"));
    // Only asks whether the input would be accepted. HandleInput would pass the step here, and
    // nothing would be left for the trip's end to pass.
    EXPECT_TRUE(tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_BACK, nullptr));

    // Left by its result instead: the trip's end passes it all the same.
    trip->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    trip->ChangeScene();
    // The return and the story's callback need several frames after ChangeScene, so the checks
    // below would come too early without them.
    h().StepFrames(4);
    EXPECT_FALSE(tutorial()->IsOnTutorial());
    // Being off the tutorial could also mean that the step was dropped; the completed record shows
    // that it was really passed.
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_close_only"));
    EXPECT_EQ(Running(), scene);
    EXPECT_STREQ(Item("it_teacup")->use_place(), "done") << "the story went on after the puzzle";

    // Any other step still refuses the puzzle's back button.
    Start("tu_bag");
    EXPECT_FALSE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_BACK));
    // And the back button passes the close step itself.
    tutorial()->set_tutorial_static(Step("tu_close_only"));
    // ChangeScene is left out: the switcher's data says puzzle while the place scene goes on
    // running, which is enough for the input to be judged as one from a puzzle.
    trip->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_BACK));
    EXPECT_FALSE(tutorial()->IsOnTutorial());
    // The switcher is shared and outlives this test's use of it, so its state is put back to the
    // game. No scene was pushed, so there is nothing to switch back.
    trip->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
}

TEST_F(TutorialOverlayTest, APuzzleStepPointsAtTheFramesControl) {
    PlaceScene* scene = EnterTearoom();
    SceneController* trip = SceneController::SharedController();
    trip->InitData(kPM_SCENE_STATE_PUZZLE, false, scene->game_manager(),
                   engine::memberHandler(&PlaceManager::HandleAction), Action("a_puzzle"), nullptr, false);
    trip->ChangeScene();
    h().StepFrames(1);
    auto* puzzle = dynamic_cast<APuzzleScene*>(h().RunningScene());
    ASSERT_NE(puzzle, nullptr);
    PuzzleRootLayer* root = puzzle->RootLayer();
    // The controls are read from the root layer of the running puzzle, so the trip must have been
    // made before this table is built.
    const struct {
        const char* step;
        engine::Node* control;
        const char* key;
    } cases[] = {
        {"tu_puzzle_hint", root->hint_item(), "input_touch_puzzle_hint"},
        {"tu_puzzle_pass", root->solution_item(), "input_touch_pzuzle_pass"},
        {"tu_puzzle_confirm", root->decision_item(), "input_touch_puzzle_confirm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_NE(c.control, nullptr);
        Start(c.step);
        TutorialLayer* view = Overlay();
        ASSERT_NE(view, nullptr);
        // These controls are compared by their world centre, and the three share highlight type 4
        // and show no copied button.
        EXPECT_EQ(Pointed(), testing_support::Harness::WorldCentre(c.control));
        EXPECT_TRUE(CopyIs(view, nullptr));
        EXPECT_TRUE(HighlightIs(view, 4));
        EXPECT_EQ(view->bubble()->input_key(), std::string(c.key));
        tutorial()->set_tutorial_static(nullptr);
        tutorial()->RemoveTutorialView();
    }
    // The information panel's roll: across the middle, just above where
    // the panel rests.
    Start("tu_puzzle_scroll");
    ASSERT_NE(Overlay(), nullptr);
    // The 25 is divided by the content scale factor to bring it into points: at a factor of 2 the
    // roll lies 12.5 above the panel's resting y, at 1 it lies 25 above. The resting position is
    // used so that the result does not depend on where the panel is now.
    const float roll_y = root->info_popup()->default_position().y +
                         25 / h().director().getContentScaleFactor();
    EXPECT_EQ(Pointed(), engine::Point(h().WinSize().width / 2, roll_y));
    EXPECT_TRUE(HighlightIs(Overlay(), 5));
    tutorial()->set_tutorial_static(nullptr);
    tutorial()->RemoveTutorialView();
    EXPECT_EQ(ControllerChecks(), 0u);

    // Leaves the puzzle properly, so the shared switcher is back in the game state and the place
    // scene, whose pointer was kept from the start, runs again.
    trip->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    trip->ChangeScene();
    h().StepFrames(4);
    EXPECT_EQ(Running(), scene);
}

}  // namespace
}  // namespace place_test
