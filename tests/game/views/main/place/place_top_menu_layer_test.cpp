// The place screen's top menu: the strip's folding and badges, the pages
// and popups its icons open, and the screen's back key.

#include "views/main/place/layer/place_top_menu_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/tutorial_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "place_menus_fixture.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/main/place/layer/bag_ui_layer.h"
#include "views/main/place/layer/note_ui_layer.h"
#include "views/popup/collection_popup/popup_collection_layer.h"
#include "views/popup/menu_popup/layer/popup_menu_layer.h"

namespace place_test {
namespace {

// Checks the top menu through taps, back presses and the flags kept by the data controller. Those
// flags decide what is shown: is_fold sets the strip's shape, and the "new" flags light badges
// until the matching page or popup is opened. Pages take the screen's slot for bag and notebook
// and send both menus off the scene, while popups go on the popup stack; the back key closes
// either before it leaves the place. A running tutorial step can refuse taps, and the last cases
// pin down which ones.
class PlaceTopMenuTest : public PlaceMenusTest {
public:
    static bool Shown(const engine::Node* node) { return node && node->isVisible(); }
    // The flag and the picture must agree: icons, strip scale, button position and rotation are
    // all looked at. Floats are compared exactly, so this holds only when the strip stands at its
    // end values and not halfway through a turn.
    bool Folded(PlaceTopMenuLayer* top) {
        return data()->is_fold() && !Shown(top->icon_note()) && !Shown(top->icon_collection()) &&
               top->strip_background()->getScaleY() == PlaceTopMenuLayer::kFoldedStripScale &&
               top->icon_fold_button()->getPosition() == top->folded_position() &&
               top->icon_fold_button()->getRotation() == PlaceTopMenuLayer::kFoldedRotation;
    }
    bool Unfolded(PlaceTopMenuLayer* top) {
        return !data()->is_fold() && Shown(top->icon_note()) && Shown(top->icon_collection()) &&
               top->strip_background()->getScaleY() == 1 &&
               top->icon_fold_button()->getPosition() == top->unfolded_position() &&
               top->icon_fold_button()->getRotation() == 0;
    }
};

TEST_F(PlaceTopMenuTest, StripStandsAtTheTopRightAndFoldsUpToTheBag) {
    PlaceScene* scene = EnterTearoom();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    const engine::Size win = h().WinSize();
    // The strip's top centre: 0.9 of its width in from the right, 60 down.
    const engine::Point strip(win.width - 0.9f * 100, win.height - 60);
    EXPECT_EQ(top->strip_background()->getPosition(), strip);
    EXPECT_EQ(top->icon_bag()->getPosition(), strip);
    // From the strip's top the note icon lies 0.36 * 400 = 144 down and the collection icon 0.7 *
    // 400 = 280. The products are not exact in floats, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(top->icon_note()->getPositionY(), strip.y - 0.36f * 400);
    EXPECT_FLOAT_EQ(top->icon_collection()->getPositionY(), strip.y - 0.7f * 400);
    EXPECT_EQ(top->unfolded_position(), engine::Point(strip.x, strip.y - 400));
    // Folded, the button sits (90 + 40) / 2 + 10 = 75 below the strip's top, against 400 when
    // unfolded.
    EXPECT_EQ(top->folded_position(), engine::Point(strip.x, strip.y - (90 + 40) / 2.0f - 10));
    EXPECT_EQ(top->menu_button()->getPosition(), engine::Point(10, win.height - 10));

    // A new game starts folded; each tap turns the strip.
    EXPECT_TRUE(Folded(top));
    Tap(top->icon_fold_button());
    EXPECT_TRUE(Unfolded(top));
    Tap(top->icon_fold_button());
    EXPECT_TRUE(Folded(top));
    Tap(top->icon_fold_button());
    // The state goes on to the next place screen.
    PlaceScene* next = EnterTearoom();
    // EnterTearoom restarts the episode and builds a new screen, and still the strip is open:
    // is_fold lives in the data controller and keeps what the last tap set.
    EXPECT_TRUE(Unfolded(next->top_menu_layer()));
}

TEST_F(PlaceTopMenuTest, BadgesFollowTheFlagsAndClearWhenTheirScreenOpens) {
    PlaceScene* scene = EnterTearoom();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    ASSERT_TRUE(Folded(top));
    EXPECT_FALSE(Shown(top->fold_badge()));
    // A new achievement while folded: the fold button tells of it.
    engine::NotificationCenter::shared().postNotification("new_in_achievement");
    EXPECT_TRUE(Shown(top->fold_badge()));
    EXPECT_FALSE(Shown(top->collection_badge()));
    // Its badge rides on the fold button's top-right corner.
    const engine::Size fold = top->icon_fold_button()->getContentSize();
    EXPECT_EQ(top->fold_badge()->getPosition(),
              top->icon_fold_button()->getPosition() + engine::Point(fold.width / 2, fold.height / 2));

    Tap(top->icon_fold_button());
    // Unfolding hands the mark over: the fold button loses its badge and the icon that has the
    // news shows its own.
    EXPECT_FALSE(Shown(top->fold_badge()));
    EXPECT_TRUE(Shown(top->collection_badge()));
    EXPECT_FALSE(Shown(top->note_badge()));
    // The badge's top-right corner meets the icon's.
    const engine::Size icon = top->icon_collection()->getContentSize();
    const engine::Size badge = top->collection_badge()->getContentSize();
    // Half the difference of the sizes puts the badge inside the corner. With an icon 80 wide and
    // a badge 20 wide the offset is 30, and the badge's right edge is at 30 + 10 = 40, the icon's
    // own edge. The fold badge is instead centred on the corner.
    EXPECT_EQ(top->collection_badge()->getPosition(),
              top->icon_collection()->getPosition() +
                  engine::Point((icon.width - badge.width) / 2, (icon.height - badge.height) / 2));

    // A tap on the badge acts as a tap on the icon: the hub opens.
    const std::size_t events = env_.Events().size();
    Tap(top->collection_badge());
    EXPECT_NE(TopPopup<PopupCollectionLayer>(), nullptr);
    EXPECT_FALSE(data()->is_new_collection());
    EXPECT_FALSE(Shown(top->collection_badge()));
    // The old count is compared first, so exactly one event came from the tap and the last entry
    // is that one.
    ASSERT_EQ(env_.Events().size(), events + 1);
    EXPECT_EQ(env_.Events().back(), "btn_collection from=play");
    h().PressBack();
    h().StepFrames(1);
    EXPECT_TRUE(Popups().empty());

    // The notebook's badge, and the bag's, which no fold shows.
    data()->set_is_new_note(true);
    data()->set_is_new_bag(true);
    // Setting the flags does not redraw anything by itself in this test; laying out the strip
    // again is what makes the badges follow them.
    top->FoldButtons(false);
    EXPECT_TRUE(Shown(top->note_badge()));
    // The flag is set, and yet no badge is shown for the bag. Opening the bag still clears the
    // flag, as the end of the test checks.
    EXPECT_FALSE(Shown(top->bag_badge()));
    Tap(top->note_badge());
    EXPECT_NE(dynamic_cast<NoteUILayer*>(Page()), nullptr);
    EXPECT_FALSE(data()->is_new_note());
    h().PressBack();
    h().StepFrames(1);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(Shown(top->note_badge()));
    Tap(top->icon_bag());
    EXPECT_NE(dynamic_cast<BagUILayer*>(Page()), nullptr);
    EXPECT_FALSE(data()->is_new_bag());
}

TEST_F(PlaceTopMenuTest, PagesTakeTheMenusOffAndTheStateComesBackWithThem) {
    PlaceScene* scene = EnterTearoom();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    Tap(top->icon_bag());
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->getZOrder(), place_scene::kBagOrNoteLayer);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(scene->bottom_menu_layer()->getParent(), nullptr);
    // Meanwhile the strip was unfolded elsewhere and something came in.
    data()->set_is_fold(false);
    h().PressBack();
    h().StepFrames(1);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(top->getParent(), scene);
    EXPECT_EQ(top->getZOrder(), place_scene::kTopMenuLayer);
    EXPECT_EQ(scene->bottom_menu_layer()->getZOrder(), place_scene::kBottomMenuLayer);
    EXPECT_TRUE(Unfolded(top));
}

TEST_F(PlaceTopMenuTest, BackKeyLeavesUnlessAPopupIsOpenWhichItClosesFirst) {
    PlaceScene* scene = EnterTearoom();
    Tap(scene->top_menu_layer()->menu_button());
    auto* menu = TopPopup<PopupMenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->controlled_by_back());
    // The menu popup reports back to the layer that opened it, so that layer has to be the one on
    // this screen.
    EXPECT_EQ(menu->delegate(), scene->top_menu_layer());
    // The first press is used up by the popup and the screen stays. Only the second, with no popup
    // left, leads to the episode list.
    h().PressBack();
    h().StepFrames(1);
    EXPECT_TRUE(Popups().empty()) << "only the menu closed";
    EXPECT_EQ(Running(), scene);
    h().PressBack();
    h().StepFrames(1);
    EXPECT_NE(dynamic_cast<EpisodeChoiceScene*>(h().RunningScene()), nullptr);
}

TEST_F(PlaceTopMenuTest, DuringAStepTheFoldButtonOnlyOpensAndABlockingStepKeepsTheMenuShut) {
    PlaceScene* scene = EnterTearoom();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    TutorialController* tutorial = TutorialController::SharedController();
    top->FoldButtons(false);
    tutorial->StartTutorial(Step("tu_fold"));
    // This tap would normally fold the strip. During the step it only completes the step, so the
    // icons that later steps may need stay in view.
    Tap(top->icon_fold_button());
    EXPECT_TRUE(Unfolded(top)) << "an open strip stays open";
    EXPECT_FALSE(tutorial->IsOnTutorial());

    tutorial->StartTutorial(Step("tu_bag"));
    // Makes sure of the premise: if the fixture's step had no block, the refusal below would say
    // nothing about blocking.
    ASSERT_NE(tutorial->tutorial_static()->block_type(), 0);
    Tap(top->menu_button());
    EXPECT_TRUE(Popups().empty());
    // Swaps the current step in place without starting a new one, so the only thing that differs
    // from the refused tap is the step.
    tutorial->set_tutorial_static(Step("tu_open_menu"));
    Tap(top->menu_button());
    EXPECT_NE(TopPopup<PopupMenuLayer>(), nullptr) << "a step without a block lets the menu open";
}

TEST_F(PlaceTopMenuTest, IconsRefusedByTheTutorialStayUsable) {
    PlaceScene* scene = EnterTearoom();
    PlaceTopMenuLayer* top = scene->top_menu_layer();
    top->FoldButtons(false);
    TutorialController* tutorial = TutorialController::SharedController();
    tutorial->StartTutorial(Step("tu_bag"));
    // Each of these is the wrong icon for a step that waits for the bag. The step has to survive
    // all three taps, since the loop never starts it again.
    for (engine::MenuItem* icon : {top->icon_note(), top->icon_collection(), top->icon_fold_button()}) {
        SCOPED_TRACE(icon->getTag());
        Tap(icon);
        // An icon left disabled by a refused tap would be dead once the step is over.
        EXPECT_TRUE(icon->isEnabled()) << "the refused tap left the icon on";
        EXPECT_EQ(Page(), nullptr);
        EXPECT_TRUE(Popups().empty());
        EXPECT_TRUE(tutorial->IsOnTutorial());
    }
    // The fold button was among the refused icons, so the strip must not have turned either.
    EXPECT_TRUE(Unfolded(top));
    // The icon the step waits for: its tap goes through, opens the bag and ends the step.
    Tap(top->icon_bag());
    EXPECT_NE(Page(), nullptr);
    EXPECT_TRUE(top->icon_bag()->isEnabled());
    EXPECT_FALSE(tutorial->IsOnTutorial());
}

}  // namespace
}  // namespace place_test
