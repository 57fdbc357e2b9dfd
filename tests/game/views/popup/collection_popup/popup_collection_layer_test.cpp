/*
 * Drives the collection hub popup with simulated taps and back key presses, and checks its layout,
 * the popups its buttons open, how it closes and which of its controls answer while a tutorial
 * step waits. Each test starts the game content and a plain scene first, then opens the hub on
 * that scene's popup stack. Results are read from the stack, from the recorded events and sounds,
 * and from the shared tutorial controller. The tests that look for the overlay start their step
 * before the hub opens, because the overlay is shown as the hub enters.
 */
#include "views/popup/collection_popup/popup_collection_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection_test_support.h"
#include "controller/tutorial_controller.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "model/static/tutorial_static.h"
#include "support/ui/UiProbes.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_layer.h"
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_layer.h"
#include "views/tutorial/entity/tutorial_highlight.h"
#include "views/tutorial/layer/tutorial_layer.h"

namespace {

using collection_testing::Dic;
using collection_testing::Record;

class CollectionHubTest : public collection_testing::CollectionTest {
protected:
    // Unlike the base fixture's Open, this hands over a delegate and checks that the set-up
    // succeeded. The release gives up the creator's reference, so the returned pointer is
    // borrowed: it may be used only while the stack still holds the hub.
    PopupCollectionLayer* OpenHub(PopupDelegate* delegate = nullptr) {
        auto* hub = new PopupCollectionLayer;
        EXPECT_TRUE(hub->InitWithDelegate(delegate));
        hub->OpenPopup(true, true);
        hub->release();
        h().StepFrames(1);
        return hub;
    }
    // Each band button sits in a menu of its own, tagged with the button's z order, so the button
    // is that menu's first child. A missing or empty menu gives null.
    static engine::Node* Button(PopupCollectionLayer* hub, int z_order) {
        engine::Node* menu = hub->container()->getChildByTag(z_order);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // Found the same way as a band button, but its menu hangs on the panel and not on the
    // container.
    static engine::Node* CloseButton(PopupCollectionLayer* hub) {
        engine::Node* menu = hub->panel()->getChildByTag(PopupCollectionLayer::kCloseButtonZ);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // The tutorial overlay on the running scene, or null.
    TutorialLayer* Overlay() {
        // A view that exists but hangs on anything other than the running scene counts as no
        // overlay.
        TutorialLayer* view = TutorialController::SharedController()->view();
        return view && view->getParent() == h().RunningScene() ? view : nullptr;
    }
    // Where the overlay's highlight stands, in window coordinates.
    static engine::Point Pointed(TutorialLayer* overlay) {
        // The highlight's position is in its parent's space, so the parent does the conversion.
        // Without a highlight the point (-1, -1) lies outside the window, and a comparison with a
        // button's centre fails without a crash.
        TutorialHighlight* highlight = overlay ? overlay->highlight() : nullptr;
        return highlight ? highlight->getParent()->convertToWorldSpace(highlight->getPosition())
                         : engine::Point(-1, -1);
    }
    // Two steps: the puzzle button, then the achievement button; and one
    // step for the close button, one for a control elsewhere.
    void StartWithTutorial() {
        // The records join the demo steps and do not replace them. A step names the control it
        // waits for by a member such as "collection_puzzle", and "next_tutorial" links
        // tu_hub_puzzle to tu_hub_board. Each record is stored under the same key it carries as
        // its system key, which is the key Step looks up.
        Start([](engine::Dictionary* data) {
            engine::Dictionary* steps = Dic(data, "tutorials");
            steps->setObject(Record("tu_hub_puzzle", {{"collection_puzzle", engine::Integer::create(1)},
                                                      {"next_tutorial", engine::String::create("tu_hub_board")}}),
                             "tu_hub_puzzle");
            steps->setObject(Record("tu_hub_board", {{"collection_achievement", engine::Integer::create(1)},
                                                     {"next_tutorial", engine::String::create("")}}),
                             "tu_hub_board");
            steps->setObject(Record("tu_hub_close", {{"collection_close", engine::Integer::create(1)},
                                                     {"next_tutorial", engine::String::create("")}}),
                             "tu_hub_close");
            steps->setObject(Record("tu_elsewhere", {{"bag", engine::Integer::create(1)},
                                                     {"next_tutorial", engine::String::create("")}}),
                             "tu_elsewhere");
        });
    }
    // Searches the loaded static data, so it finds the added steps only after StartWithTutorial.
    static TutorialStatic* Step(ModelManager* model, const char* key) {
        return engine::as<TutorialStatic>(model->FindStaticDataBySystemKey("tutorials", key));
    }
};

TEST_F(CollectionHubTest, ThreeButtonsShareTheBandEqually) {
    // Four equal gaps: 25 each around buttons 100 high in a band of 400.
    EXPECT_FLOAT_EQ(PopupCollectionLayer::ButtonTop(400, 100, 0), 375);
    // Each next top lies one button and one gap lower: 375 - 125 = 250, then 250 - 125 = 125. The
    // last button's foot is then at 25, which is the fourth gap.
    EXPECT_FLOAT_EQ(PopupCollectionLayer::ButtonTop(400, 100, 1), 250);
    EXPECT_FLOAT_EQ(PopupCollectionLayer::ButtonTop(400, 100, 2), 125);

    Start();
    PopupCollectionLayer* hub = OpenHub();
    const float band = hub->container()->getContentSize().height;
    EXPECT_FLOAT_EQ(band, hub->panel()->getContentSize().height - 110 - 58);
    // The first button's height stands for all three, so the expected tops hold only while the
    // buttons are equally tall.
    const float button = Button(hub, PopupCollectionLayer::kPuzzleButtonZ)->getContentSize().height;
    for (int index = 0; index < 3; ++index) {
        // The lookup needs the three z orders to be consecutive, starting from the puzzle
        // button's.
        engine::Node* item = Button(hub, PopupCollectionLayer::kPuzzleButtonZ + index);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getPositionY(), PopupCollectionLayer::ButtonTop(band, button, index));
    }
    EXPECT_TRUE(hub->controlled_by_back());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(CollectionHubTest, EachButtonOpensItsPopupAloneAndLogsOnce) {
    Start();
    PopupCollectionLayer* hub = OpenHub();
    // The lambdas capture nothing and so convert to plain function pointers, which lets each row
    // carry its own type check.
    const struct {
        int button;
        const char* event;
        bool (*is)(BasePopup*);
    } cases[] = {
        {PopupCollectionLayer::kPuzzleButtonZ, "btn_collection_puzzle",
         [](BasePopup* p) { return dynamic_cast<CollectionPuzzleLayer*>(p) != nullptr; }},
        {PopupCollectionLayer::kCharacterButtonZ, "btn_collection_character",
         [](BasePopup* p) { return dynamic_cast<CollectionCharacterLayer*>(p) != nullptr; }},
        {PopupCollectionLayer::kAchievementButtonZ, "btn_collection_achievement",
         [](BasePopup* p) { return dynamic_cast<AchievementPopupLayer*>(p) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Counted anew in each round, so that events from earlier rounds do not hide a missing or
        // doubled one.
        const std::size_t events = env_.Events().size();
        h().TapNode(Button(hub, c.button));
        // The hub keeps its place on the stack while it is off the screen, hence two entries.
        ASSERT_EQ(Stack()->count(), 2u);
        EXPECT_TRUE(c.is(Top()));
        EXPECT_TRUE(Shown(Top()));
        EXPECT_FALSE(Shown(hub)) << "the hub waits off the screen";
        ASSERT_EQ(env_.Events().size(), events + 1);
        EXPECT_EQ(env_.Events().back(), c.event);
        // The tapped button must be enabled again after its tap, or it would be dead when the hub
        // returns.
        EXPECT_TRUE(engine::as<engine::MenuItem>(Button(hub, c.button))->isEnabled());
        // Closes only the opened popup. The hub has to be back on the screen before the next round
        // can tap its button.
        h().PressBack();
        ASSERT_EQ(Stack()->count(), 1u);
        EXPECT_TRUE(Shown(hub)) << "back once the popup closes";
    }
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(CollectionHubTest, CloseButtonClicksAndTellsTheDelegateOnce) {
    Start();
    testing_support::CountingPopupDelegate top_menu;
    PopupCollectionLayer* hub = OpenHub(&top_menu);
    // Taken after the hub is open, so only sounds that follow the opening are counted.
    const std::size_t clicks = env_.Effects().size();
    h().TapNode(CloseButton(hub));
    EXPECT_EQ(Stack()->count(), 0u);
    ASSERT_EQ(top_menu.closed.size(), 1u);
    // Compares addresses only; the closed hub is not dereferenced.
    EXPECT_EQ(top_menu.closed.front(), hub);
    ASSERT_EQ(env_.Effects().size(), clicks + 1);
    EXPECT_EQ(env_.Effects().back(), "button_click1");

    // The main menu's hub has no delegate; the back key closes it without a click.
    OpenHub();
    const std::size_t before_back = env_.Effects().size();
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(env_.Effects().size(), before_back);
    // Still the one call from the first hub, since the second was given no delegate.
    EXPECT_EQ(top_menu.closed.size(), 1u);
}

TEST_F(CollectionHubTest, TutorialStepLetsOnlyItsButtonThrough) {
    StartWithTutorial();
    TutorialController* tutorial = TutorialController::SharedController();
    tutorial->StartTutorial(Step(model(), "tu_hub_board"));
    ASSERT_TRUE(tutorial->IsOnTutorial());

    PopupCollectionLayer* hub = OpenHub();
    ASSERT_NE(Overlay(), nullptr) << "shown as the hub enters";
    EXPECT_NEAR(Pointed(Overlay()).y, hub->AchievementButtonCentre().y, 0.01) << "at the achievement button";
    const std::size_t events = env_.Events().size();
    // Every control of the hub except the awaited one is tried. A refused tap must leave the hub
    // alone on the stack and the step still waiting.
    for (engine::Node* blocked : {Button(hub, PopupCollectionLayer::kPuzzleButtonZ),
                                  Button(hub, PopupCollectionLayer::kCharacterButtonZ), CloseButton(hub)}) {
        h().TapNode(blocked);
        EXPECT_EQ(Stack()->count(), 1u);
        EXPECT_EQ(Top(), hub);
    }
    EXPECT_EQ(env_.Events().size(), events) << "nothing logged for a refused tap";
    EXPECT_TRUE(tutorial->IsOnTutorial());

    // One tap does three things here: it opens the board, ends the step together with its overlay,
    // and records the step as completed under its system key.
    h().TapNode(Button(hub, PopupCollectionLayer::kAchievementButtonZ));
    EXPECT_TRUE(dynamic_cast<AchievementPopupLayer*>(Top()));
    EXPECT_FALSE(tutorial->IsOnTutorial()) << "the step is passed";
    EXPECT_EQ(tutorial->view(), nullptr) << "its overlay with it";
    EXPECT_TRUE(DataController::SharedController()->IsCompletedTutorial("tu_hub_board"));
}

TEST_F(CollectionHubTest, OverlayPointsAtTheAchievementButtonEachTimeTheHubComesBack) {
    StartWithTutorial();
    TutorialController* tutorial = TutorialController::SharedController();
    tutorial->StartTutorial(Step(model(), "tu_hub_puzzle"));
    PopupCollectionLayer* hub = OpenHub();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_NEAR(Pointed(Overlay()).y, hub->BandButtonCentre(hub->puzzle_button()).y, 0.01)
        << "the first step waits for the puzzle button";

    // The tap passes tu_hub_puzzle and makes tu_hub_board the current step, but no overlay appears
    // over the puzzle popup.
    h().TapNode(Button(hub, PopupCollectionLayer::kPuzzleButtonZ));
    ASSERT_TRUE(dynamic_cast<CollectionPuzzleLayer*>(Top()));
    EXPECT_EQ(Overlay(), nullptr) << "the next step shows only when its screen asks";
    // The waiting step concerns the hub, so the back key still closes the puzzle popup. The hub
    // enters again and brings up the overlay for the new step.
    h().PressBack();
    EXPECT_EQ(Top(), hub);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_NEAR(Pointed(Overlay()).y, hub->AchievementButtonCentre().y, 0.01)
        << "the next step waits for the achievement button";

    // The point is the button's centre, at the window's middle.
    engine::Node* board_button = Button(hub, PopupCollectionLayer::kAchievementButtonZ);
    const engine::Point centre = testing_support::Harness::WorldCentre(board_button);
    EXPECT_FLOAT_EQ(hub->AchievementButtonCentre().x, h().WinSize().width / 2);
    EXPECT_NEAR(hub->AchievementButtonCentre().y, centre.y, 0.01);
    EXPECT_EQ(hub->achievement_button(), board_button);
}

TEST_F(CollectionHubTest, BackKeyGoesThroughTheGateWhileAStepWaitsForTheHub) {
    StartWithTutorial();
    TutorialController* tutorial = TutorialController::SharedController();
    // Waiting for a hub button: the back key would leave the step's screen
    // with no way back into it, so it does nothing.
    tutorial->StartTutorial(Step(model(), "tu_hub_board"));
    PopupCollectionLayer* hub = OpenHub();
    h().PressBack();
    EXPECT_EQ(Top(), hub);
    EXPECT_TRUE(tutorial->IsOnTutorial());
    // Waiting for the close button: the back key is that button.
    tutorial->set_tutorial_static(Step(model(), "tu_hub_close"));
    // The step was exchanged while the same hub stayed open, so the gate must consult the current
    // step at each press and not the one the hub opened with.
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_FALSE(tutorial->IsOnTutorial());
    EXPECT_TRUE(DataController::SharedController()->IsCompletedTutorial("tu_hub_close"));
    // A step about another screen leaves the back key as it is.
    tutorial->StartTutorial(Step(model(), "tu_elsewhere"));
    OpenHub();
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
    // Closing the hub does not pass a step that waits for something else, unlike the close
    // button's step above.
    EXPECT_TRUE(tutorial->IsOnTutorial());
}

}  // namespace
