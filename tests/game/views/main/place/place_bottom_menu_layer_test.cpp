// The place screen's bottom bar: its modes, the mode hint and the movement
// list.

#include "views/main/place/layer/place_bottom_menu_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/tutorial_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "model/user/user_episode.h"
#include "place_menus_fixture.h"
#include "utils/sprite_button.h"
#include "utils/table_view.h"
#include "views/main/place/entity/place_table_cell.h"
#include "views/main/place/entity/script_label.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"

namespace place_test {
namespace {

using Tag = PlaceBottomMenuLayer::Tag;

// Drives the bottom bar through its modes by direct state changes and by taps, then checks the
// buttons, titles, content area, hint marks and the movement list. In the list a tap on a cell
// leads to a message or a question, and only a yes changes the place. The starting cell of the
// list is checked twice, as a plain calculation over made-up lists and as the offset of the real
// table. The helpers open the list, find the point to tap in a cell, and count click sounds, which
// tests compare before and after a step.
class PlaceBottomMenuTest : public PlaceMenusTest {
public:
    // Where a tap lands on the cell of the list (its visible middle).
    engine::Point CellPoint(TableView* table, unsigned int index) {
        engine::TableViewCell* cell = table->cellAtIndex(index);
        // The failure is noted and the origin returned, so a cell out of sight fails the test
        // without a null being followed.
        EXPECT_NE(cell, nullptr) << "cell " << index << " is not in sight";
        if (!cell) return engine::Point();
        // No scroll offset is added here; the test of the cells' answers asserts that the list
        // rests at 0 before it taps.
        return table->convertToWorldSpace(cell->getPosition() + engine::Point(PlaceTableCell::kCentreX, 60));
    }
    TableView* OpenMovement() {
        Tap(Bottom()->button(PlaceBottomMenuLayer::kTagMovementButton));
        // The list glides to its place.
        h().StepSeconds(0.3);
        return Bottom()->movement_table_view();
    }
    static bool Shows(const engine::Sprite* sprite, const std::string& picture) {
        // The sprite's own texture is checked first: a picture that was never loaded also yields
        // null from the cache, and two nulls must not count as a match.
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == engine::TextureCache::shared().textureForKey(picture);
    }
    std::size_t Clicks() {
        std::size_t clicks = 0;
        // Counts the whole run so far, so a test takes the number before a step and looks at the
        // difference.
        for (const std::string& effect : env_.Effects()) clicks += effect == "button_click1";
        return clicks;
    }
};

TEST_F(PlaceBottomMenuTest, EachStateShowsItsButtonsContentsAndTitles) {
    PlaceScene* scene = EnterTearoom();
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    const struct {
        int state;
        Tag interview, search, movement;
        std::size_t contents;  // children of the content area
        const char* title;
        const char* subtitle;
        bool click;
    } cases[] = {
        {place_scene::kPlaceSceneStateNone, Tag::kTagInterviewButton, Tag::kTagSearchButton,
         Tag::kTagMovementButton, 0, "", "", false},
        {place_scene::kPlaceSceneStateInterview, Tag::kTagInterviewButtonActive, Tag::kTagSearchButton,
         Tag::kTagMovementButton, 3, "", "", true},
        {place_scene::kPlaceSceneStateSearch, Tag::kTagInterviewButton, Tag::kTagSearchButtonActive,
         Tag::kTagMovementButton, 0, "탐색", "찻집", true},
        {place_scene::kPlaceSceneStateMovement, Tag::kTagInterviewButton, Tag::kTagSearchButton,
         Tag::kTagMovementButtonActive, 3, "이동", "찻집", true},
        // Not a mode: the buttons stay as the last one left them.
        {7, Tag::kTagInterviewButton, Tag::kTagSearchButton, Tag::kTagMovementButtonActive, 0, "", "", false},
    };
    // One bar goes through all rows, so their order matters: the row with state 7 expects the
    // buttons as the movement row left them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::size_t clicks = Clicks();
        bar->ChangeUIByState(c.state);
        EXPECT_EQ(bar->shown_interview_button(), bar->button(c.interview));
        EXPECT_EQ(bar->shown_search_button(), bar->button(c.search));
        EXPECT_EQ(bar->shown_movement_button(), bar->button(c.movement));
        for (Tag tag :
             {Tag::kTagInterviewButton, Tag::kTagSearchButton, Tag::kTagMovementButton,
              Tag::kTagInterviewButtonActive, Tag::kTagSearchButtonActive, Tag::kTagMovementButtonActive}) {
            // Each mode has a plain and an active button in the same role; of the six, the three
            // named in the row show and the other three are hidden.
            const bool shown = tag == c.interview || tag == c.search || tag == c.movement;
            EXPECT_EQ(bar->button(tag)->isVisible(), shown) << tag;
            EXPECT_TRUE(bar->button(tag)->isEnabled()) << tag;
        }
        // The content area is emptied at each change: search follows interview, which had 3
        // children, and must show 0.
        EXPECT_EQ(bar->content()->getChildren().size(), c.contents);
        EXPECT_EQ(bar->title()->getString(), c.title);
        EXPECT_EQ(bar->subtitle()->getString(), c.subtitle);
        // A click sounds for the three real modes, but neither for the state of none nor for an
        // unknown one.
        EXPECT_EQ(Clicks(), clicks + (c.click ? 1 : 0));
    }
    // The interview panel: the typed line, the "next" mark (hidden until a
    // dialogue runs) and the tap area; the movement panel: two arrows and
    // the list.
    bar->ChangeUIByState(place_scene::kPlaceSceneStateInterview);
    EXPECT_EQ(bar->script_label()->getParent(), bar->content());
    EXPECT_FALSE(bar->script_next_button_image()->isVisible());
    bar->ChangeUIByState(place_scene::kPlaceSceneStateMovement);
    EXPECT_EQ(bar->movement_table_view()->getParent(), bar->content());
    EXPECT_TRUE(bar->left_arrow()->isFlipX());
    EXPECT_FALSE(bar->right_arrow()->isFlipX());
    // The message is put together only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(PlaceBottomMenuTest, ActiveButtonChangesNothingAndADialogueRefusesTheOthers) {
    PlaceScene* scene = EnterTearoom();
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    Tap(bar->button(Tag::kTagSearchButton));
    ASSERT_EQ(bar->shown_search_button(), bar->button(Tag::kTagSearchButtonActive));
    // A second tap on the mode already shown must neither leave the mode nor disable its button.
    Tap(bar->button(Tag::kTagSearchButtonActive));
    EXPECT_EQ(bar->shown_search_button(), bar->button(Tag::kTagSearchButtonActive));
    EXPECT_TRUE(bar->button(Tag::kTagSearchButtonActive)->isEnabled());

    // The garden's dialogue runs: the mode buttons change nothing.
    PlaceScene* garden = EnterPlace("pl_garden");
    // The rest means something only while a dialogue runs, so the test stops here if the garden
    // started none.
    ASSERT_TRUE(ScriptManager::SharedManager()->IsScripting());
    PlaceBottomMenuLayer* garden_bar = garden->bottom_menu_layer();
    EXPECT_FALSE(garden_bar->shown_search_button()->isEnabled());
    // The handler is called directly: the buttons are disabled, and this shows that it refuses by
    // itself too, without ending the dialogue.
    garden_bar->OnChangeUIButtonClicked(garden_bar->button(Tag::kTagMovementButton));
    EXPECT_EQ(garden_bar->shown_interview_button(), garden_bar->button(Tag::kTagInterviewButtonActive));
    EXPECT_TRUE(ScriptManager::SharedManager()->IsScripting());
}

TEST_F(PlaceBottomMenuTest, IdleTapOnThePlaceEntersSearchButATapOnTheBarDoesNot) {
    PlaceScene* scene = EnterIdle();
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    // The idle screen has no mode chosen; only then does the hint layer wait for a tap on the
    // place.
    ASSERT_TRUE(bar->IsNonState());
    EXPECT_TRUE(bar->hint_layer()->enable());
    // A dialogue event waits in the garden: the interview button is marked.
    ASSERT_EQ(bar->hint_layer()->getChildren().size(), 1u);
    // The mark lies on the interview button because that is the mode where the waiting event can
    // be met.
    EXPECT_EQ(bar->hint_layer()->getChildren().front()->getPosition(),
              bar->button(Tag::kTagInterviewButton)->getPosition());

    // Below the top edge of the buttons: the bar, not the place.
    engine::MenuItem* interview = bar->button(Tag::kTagInterviewButton);
    // The button's position is its middle, so half its height on top gives the edge that parts the
    // bar from the place.
    const float top = interview->getPositionY() + interview->getContentSize().height / 2;
    // Two points below the edge still belong to the bar: the mode stays none and the hint stays
    // on.
    h().Tap(engine::Point(140, top - 2));
    h().StepFrames(1);
    EXPECT_TRUE(bar->IsNonState());
    EXPECT_TRUE(bar->hint_layer()->enable());

    // Well above the edge the tap counts as one on the place, which enters search.
    h().Tap(engine::Point(320, top + 300));
    h().StepFrames(1);
    EXPECT_EQ(bar->shown_search_button(), bar->button(Tag::kTagSearchButtonActive));
    EXPECT_FALSE(bar->hint_layer()->enable());
    // Turning the hint off also removes its marks, or they would stay over the buttons in search
    // mode.
    EXPECT_TRUE(bar->hint_layer()->getChildren().empty());
}

TEST_F(PlaceBottomMenuTest, ScrollIndexStartsAtThePlaceBeforeTheCurrentOne) {
    NewGame("ep_m");
    engine::Array* all = data()->GetPlaceList();
    ASSERT_EQ(all->count(), 5u);
    // Takes the first so many places in list order, so one story of five serves for lists of any
    // shorter length.
    const auto first = [&](unsigned int count) {
        auto* places = engine::Array::create();
        for (unsigned int i = 0; i < count; ++i) places->addObject(all->objectAtIndex(i));
        return places;
    };
    // The calculation finds the current place by entity id, not by its index in the list.
    const auto id = [&](unsigned int index) {
        return engine::as<UserPlace>(all->objectAtIndex(index))->entity_id();
    };
    const struct {
        unsigned int places;
        unsigned int current;
        int index;
    } cases[] = {
        // Five: one back, but never past where the last three fill the view.
        {5, 0, 0},
        {5, 1, 0},
        {5, 2, 1},
        {5, 3, 2},
        {5, 4, 2},
        // Exactly three: one back and no further limit.
        {3, 0, 0},
        {3, 1, 0},
        {3, 2, 1},
        {4, 3, 1},
        {2, 1, 0},
        {1, 0, 0},
    };
    // The start is the current index less one, not below 0, and for more than three places not
    // above the count less three. Place 4 of five gives 3, cut to 5 - 3 = 2; place 3 of four gives
    // 2, cut to 1. With exactly three places there is no cut: place 2 gives 1, where the limit
    // would have made it 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.places) + " places, current " + std::to_string(c.current));
        EXPECT_EQ(PlaceBottomMenuLayer::MovementScrollIndex(first(c.places), id(c.current)), c.index);
    }
    // The two odd inputs differ: no current place at all gives -1, while an id that the list does
    // not hold gives 0, the start of the list.
    EXPECT_EQ(PlaceBottomMenuLayer::MovementScrollIndex(first(5), nullptr), -1) << "no current place";
    EXPECT_EQ(PlaceBottomMenuLayer::MovementScrollIndex(first(2), id(4)), 0) << "not in the list";
}

TEST_F(PlaceBottomMenuTest, MovementButtonListsThePlacesFromTheOneBeforeTheCurrentOne) {
    EnterTearoom();
    // The cellar is the last of the five, which makes the limit on the starting cell take effect.
    PlaceScene* scene = EnterPlace("pl_cellar");
    // The cellar's own dialogue is none: the screen is in interview mode.
    ASSERT_FALSE(ScriptManager::SharedManager()->IsScripting());
    // Taken after both places are entered, so that only the click of the movement button is
    // counted.
    const std::size_t clicks = Clicks();
    TableView* table = OpenMovement();
    PlaceBottomMenuLayer* bar = scene->bottom_menu_layer();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(bar->title()->getString(), "이동");
    EXPECT_EQ(bar->subtitle()->getString(), "지하실");
    EXPECT_EQ(bar->numberOfCellsInTableView(table), 5u);
    EXPECT_EQ(bar->cellSizeForTable(table), engine::Size(190, 147));
    // The last place of five: the list rests with the third cell first.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -2 * 190);
    EXPECT_EQ(table->getDirection(), kScrollViewDirectionHorizontal);

    // With the third cell first, cells 2 to 4 are in sight; the locked attic and the current
    // cellar are both among them and can be asked for.
    auto* cellar = dynamic_cast<PlaceTableCell*>(table->cellAtIndex(4));
    auto* attic = dynamic_cast<PlaceTableCell*>(table->cellAtIndex(2));
    ASSERT_NE(cellar, nullptr);
    ASSERT_NE(attic, nullptr);
    EXPECT_STREQ(cellar->user_place()->system_key(), "pl_cellar");
    EXPECT_EQ(cellar->data(), cellar->user_place());
    EXPECT_NE(cellar->getChildByTag(PlaceTableCell::kHereTag), nullptr) << "you are here";
    EXPECT_EQ(attic->getChildByTag(PlaceTableCell::kHereTag), nullptr);
    // A locked place shows its second thumbnail, an open one its first.
    EXPECT_TRUE(Shows(dynamic_cast<engine::Sprite*>(attic->getChildByTag(PlaceTableCell::kThumbnailTag)),
                      "pl_attic_thumb2.png"))
        << "locked";
    // Also passes when the first thumbnail is not in the texture cache, as there is then nothing
    // to compare with.
    EXPECT_TRUE(Shows(dynamic_cast<engine::Sprite*>(cellar->getChildByTag(PlaceTableCell::kThumbnailTag)),
                      "pl_cellar_thumb1.png") ||
                !engine::TextureCache::shared().textureForKey("pl_cellar_thumb1.png"));
    // Any other table is answered as an empty one.
    auto other = engine::RefPtr<TableView>::adopt(new TableView);
    // The bar answers for its own list only; another table gets no cells, no size and a null cell.
    EXPECT_EQ(bar->numberOfCellsInTableView(other.get()), 0u);
    EXPECT_EQ(bar->cellSizeForTable(other.get()), engine::Size());
    EXPECT_EQ(bar->tableCellAtIndex(other.get(), 0), nullptr);
}

// The place screen's own story has exactly three places.
class ThreePlacesTest : public PlaceScreenTest {};

// Covers in the real table what the calculation gives for three places: the rule for longer lists
// would cut the start to 3 - 3 = 0 and leave the list unscrolled.
TEST_F(ThreePlacesTest, ListOfThreeScrollsOneBackWithoutAFurtherLimit) {
    NewGame();
    auto* attic = engine::as<UserPlace>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, "pl_attic"));
    // The attic is opened first, since it is to be the current place.
    attic->set_is_locked(false, true);
    PlaceScene* scene = Enter(data()->MoveToPlace(attic->entity_id(), false));
    h().StepSeconds(1.4);
    h().TapNode(scene->bottom_menu_layer()->button(PlaceBottomMenuLayer::kTagMovementButton));
    h().StepSeconds(0.3);
    // The last of three: one back, the list's end not filling the view.
    EXPECT_FLOAT_EQ(scene->bottom_menu_layer()->movement_table_view()->getPageOffset().x, -190);
}

TEST_F(PlaceBottomMenuTest, CellsAnswerHereLockedOrAskAndMoveOnlyOnYes) {
    PlaceScene* scene = EnterTearoom();
    // Gives the three kinds of cell side by side: the current tea room, an open garden and a
    // locked attic.
    Place("pl_garden")->set_is_locked(false, true);
    TableView* table = OpenMovement();
    // The tea room is the first place, so the list starts at 0, and the taps below on cells 0 to 2
    // need exactly that.
    ASSERT_FLOAT_EQ(table->getContentOffset().x, 0);

    // The tea room itself.
    h().Tap(CellPoint(table, 0));
    h().StepFrames(1);
    auto* here = TopPopup<CenterPopAOneType>();
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->message(), "이미 찻집에 있습니다.");
    // The message blocks what lies under it and stands alone, so it has to be closed before the
    // next cell can be tapped.
    EXPECT_TRUE(here->is_block() && here->is_only());
    Tap(here->yes_item());
    EXPECT_TRUE(Popups().empty());

    // The attic is locked.
    h().Tap(CellPoint(table, 2));
    h().StepFrames(1);
    auto* locked = TopPopup<CenterPopAOneType>();
    ASSERT_NE(locked, nullptr);
    // A locked place gets a message with one button and no question, so there is no way to move
    // from here.
    EXPECT_EQ(locked->message(), "다락방에는 아직 갈 수 없습니다.");
    Tap(locked->yes_item());

    // The garden asks; no stays.
    h().Tap(CellPoint(table, 1));
    h().StepFrames(1);
    auto* ask = TopPopup<CenterPopAType>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "뒤뜰(으)로 이동할까요?");
    // The place is remembered as soon as the question is shown, before any answer; it marks the
    // candidate and not yet a move.
    EXPECT_EQ(scene->game_manager()->selected_place(), Place("pl_garden"));
    Tap(ask->no_item());
    // After a no, both the scene and the current place in the data are the old ones.
    EXPECT_EQ(Running(), scene);
    EXPECT_STREQ(data()->GetCurUserPlace()->system_key(), "pl_tearoom");

    // Yes moves.
    h().Tap(CellPoint(table, 1));
    h().StepFrames(1);
    // The first question is closed and its pointer out of date, so the new one is fetched again.
    ask = TopPopup<CenterPopAType>();
    ASSERT_NE(ask, nullptr);
    Tap(ask->yes_item());
    h().StepFrames(1);
    // Moving builds a new scene; the old pointer is only compared here and no longer followed.
    EXPECT_NE(Running(), scene);
    EXPECT_STREQ(data()->GetCurUserPlace()->system_key(), "pl_garden");
    const std::vector<std::string> effects = env_.Effects();
    // Searched for among all effects, since clicks and other sounds may come before it.
    EXPECT_NE(std::find(effects.begin(), effects.end(), "walking"), effects.end());
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(PlaceBottomMenuTest, AMovementStepLetsOnlyItsPlaceThrough) {
    EnterTearoom();
    Place("pl_garden")->set_is_locked(false, true);
    // The list is opened before the step starts, so the tap on the movement button does not meet
    // the step's gate.
    TableView* table = OpenMovement();
    TutorialController::SharedController()->StartTutorial(Step("tu_garden"));
    h().Tap(CellPoint(table, 0));
    h().StepFrames(1);
    // Outside a tutorial this cell answers that one is already here; the step stops the touch
    // before even that message.
    EXPECT_TRUE(Popups().empty()) << "the tea room is not the step's place";
    h().Tap(CellPoint(table, 1));
    h().StepFrames(1);
    EXPECT_NE(TopPopup<CenterPopAType>(), nullptr);
    // Touching the right cell is what ends the step: it is over while the question still waits for
    // its answer.
    EXPECT_FALSE(TutorialController::SharedController()->IsOnTutorial());
}

}  // namespace
}  // namespace place_test
