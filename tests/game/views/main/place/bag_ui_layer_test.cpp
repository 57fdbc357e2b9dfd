// The bag: the carried items newest first, the selected item's panel and
// using an item.

#include "views/main/place/layer/bag_ui_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "manager/script_manager/script_manager.h"
#include "place_menus_fixture.h"
#include "utils/table_view.h"
#include "views/main/place/entity/bag_table_cell.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"

namespace place_test {
namespace {

// Works on the bag as the player reaches it, through the top menu of a running place, so a test
// enters a place before it calls OpenBag. Items come from running story actions, and their order
// of arrival decides the order of the cells.
class BagTest : public PlaceMenusTest {
public:
    BagUILayer* OpenBag() {
        Tap(Top()->icon_bag());
        // Null when the tap brought up another page or none.
        return dynamic_cast<BagUILayer*>(Page());
    }
    BagTableCell* Cell(BagUILayer* bag, unsigned int index) {
        return dynamic_cast<BagTableCell*>(bag->item_table_view()->cellAtIndex(index));
    }
    // Uses the selected item; the message it shows, or "" when none.
    std::string Use(BagUILayer* bag) {
        Tap(bag->confirm_button());
        auto* message = TopPopup<CenterPopAOneType>();
        if (!message) return "";
        // Copied before the tap on yes, which closes the popup the text belongs to.
        const std::string text = message->message();
        Tap(message->yes_item());
        return text;
    }
    void Select(BagUILayer* bag, const char* key) {
        for (unsigned int i = 0; i < bag->numberOfCellsInTableView(bag->item_table_view()); ++i) {
            BagTableCell* cell = Cell(bag, i);
            // Rows without a live cell are stepped over. The touch is then passed straight to the
            // bag's table callback, so no screen position is needed.
            if (cell && std::string(cell->user_item()->system_key()) == key) {
                bag->tableCellTouched(bag->item_table_view(), cell);
                return;
            }
        }
        // Records a failure without stopping the test; the lines after it run with the old
        // selection.
        ADD_FAILURE() << key << " is not in the bag";
    }
    std::string UsePlaceOfKey() {
        UserItem* key = Item("it_key");
        // A null use_place becomes "", as a std::string cannot be built from null. The tests see
        // "pl_garden" while the key waits for its event and "used" afterwards.
        return key && key->use_place() ? key->use_place() : "";
    }
};

TEST_F(BagTest, EmptyBagShowsNoCellsNoItemAndNoUse) {
    EnterTearoom();
    BagUILayer* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->numberOfCellsInTableView(bag->item_table_view()), 0u);
    EXPECT_TRUE(bag->item_table_view()->liveCells().empty());
    EXPECT_EQ(bag->selected_item(), nullptr);
    EXPECT_EQ(bag->name_label()->getString(), "");
    EXPECT_EQ(bag->desc_label()->getString(), "");
    EXPECT_EQ(bag->item_picture(), nullptr);
    EXPECT_FALSE(bag->confirm_button()->isEnabled());
    // Its button does nothing but click.
    bag->OnConfirmButtonClicked(nullptr);
    // The handler was called past the disabled button, so it has to cope with an empty selection
    // itself.
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Page(), bag);
    // The back key closes it.
    h().PressBack();
    h().StepFrames(1);
    EXPECT_EQ(Page(), nullptr);
    // The top menu must hang on the running scene again, or the bag could not be opened a second
    // time.
    EXPECT_EQ(Top()->getParent(), Running());
}

TEST_F(BagTest, ItemsComeNewestFirstWithTheFirstSelected) {
    ASSERT_TRUE(h().AddPicture("it_wide_thumb.png", 300, 100));
    EnterTearoom();
    // The order of these actions is the age of the items: the wide picture arrives last and so
    // must come first in the bag.
    for (const char* action : {"a_get_letter", "a_get_key", "a_get_wide"}) Run(action);
    BagUILayer* bag = OpenBag();
    ASSERT_EQ(bag->numberOfCellsInTableView(bag->item_table_view()), 3u);
    EXPECT_EQ(bag->cellSizeForTable(bag->item_table_view()), engine::Size(140, 140));
    const char* order[] = {"it_wide", "it_key", "it_letter"};
    for (unsigned int i = 0; i < 3; ++i) {
        ASSERT_NE(Cell(bag, i), nullptr);
        EXPECT_STREQ(Cell(bag, i)->user_item()->system_key(), order[i]);
        EXPECT_EQ(Cell(bag, i)->data(), Cell(bag, i)->user_item());
    }
    // Nothing has been touched yet; opening the bag selects the first row by itself.
    EXPECT_EQ(bag->selected_item(), Item("it_wide"));
    EXPECT_EQ(bag->name_label()->getString(), "넓은 그림");
    EXPECT_EQ(bag->desc_label()->getString(), "넓은 그림 설명");
    ASSERT_NE(bag->item_picture(), nullptr);
    EXPECT_EQ(bag->item_picture()->getParent(), bag->item_panel());
    EXPECT_EQ(bag->item_picture()->getPosition(), bag->item_picture_position());
    EXPECT_TRUE(bag->confirm_button()->isEnabled());

    Select(bag, "it_letter");
    EXPECT_EQ(bag->selected_item(), Item("it_letter"));
    EXPECT_EQ(bag->name_label()->getString(), "편지");
    // Counted after a second selection: if the wide picture stayed when the letter's came, there
    // would be five children.
    EXPECT_EQ(bag->item_panel()->getChildren().size(), 4u) << "one picture at a time";
}

TEST_F(BagTest, PicturesFitTheGuideWithoutGrowing) {
    const engine::Size guide(120, 120);
    const struct {
        engine::Size picture;
        // 120 divided by the longer side, or 1 when both sides fit. 300 x 100 gives 120 / 300 =
        // 0.4 and is drawn 120 x 40; 130 x 110 is too wide only, and gives 120 / 130.
        float scale;
    } cases[] = {
        {{300, 100}, 0.4f},  // wide: by the width
        {{80, 300}, 0.4f},   // tall: by the height
        {{60, 60}, 1},       // small: as it is
        {{150, 150}, 0.8f},  // square and larger: by the width
        {{130, 110}, 120.0f / 130},
        {{110, 100}, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BagTableCell::FitScale(c.picture, guide), c.scale)
            << c.picture.width << " x " << c.picture.height;

    // The pictures must be known before the bag opens, since its cells are measured against them.
    ASSERT_TRUE(h().AddPicture("it_tall_thumb.png", 80, 300));
    ASSERT_TRUE(h().AddPicture("it_small_thumb.png", 60, 60));
    EnterTearoom();
    Run("a_get_tall");
    Run("a_get_small");
    BagUILayer* bag = OpenBag();
    const auto picture = [&](unsigned int index) {
        return Cell(bag, index)->getChildByTag(BagTableCell::kPictureTag);
    };
    EXPECT_FLOAT_EQ(picture(0)->getScale(), 1);     // the small one, newest
    EXPECT_FLOAT_EQ(picture(1)->getScale(), 0.4f);  // the tall one
    // Ties the table of cases to the real cell: with another guide size the scales above would
    // prove nothing about the bag.
    EXPECT_EQ(Cell(bag, 0)->guide()->getContentSize(), guide);
}

TEST_F(BagTest, UsingAnItemGivesEachOfTheFourAnswers) {
    EnterTearoom();
    Run("a_get_letter");
    Run("a_get_key");
    BagUILayer* bag = OpenBag();
    // An item no open event wants while another is open.
    Select(bag, "it_letter");
    EXPECT_EQ(Use(bag), "여기에 쓸 물건이 아닙니다.");
    // The key's event is for the garden.
    Select(bag, "it_key");
    EXPECT_EQ(Use(bag), "지금은 사용할 수 없습니다.");
    EXPECT_EQ(Page(), bag) << "the bag stays open";
    // A refused use must not touch the record, or the key could not be used in the garden later.
    EXPECT_EQ(UsePlaceOfKey(), "pl_garden");

    // In the garden, once its dialogue has ended, the key is found.
    PlaceScene* garden = EnterPlace("pl_garden");
    // At most ten taps, so a dialogue that never ends fails at the assert below instead of looping
    // forever.
    for (int taps = 0; taps < 10 && ScriptManager::SharedManager()->IsScripting(); ++taps)
        Tap(garden->bottom_menu_layer()->next_menu_item());
    ASSERT_FALSE(ScriptManager::SharedManager()->IsScripting());
    bag = OpenBag();
    Select(bag, "it_key");
    // Tapped directly and not through Use, which would close a message and so hide it from the
    // popup check that follows.
    Tap(bag->confirm_button());
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Page(), nullptr) << "the bag closes and the story goes on";
    // The mark that the key's event has run; it replaces the place name read before.
    EXPECT_EQ(UsePlaceOfKey(), "used");
    EXPECT_EQ(garden->top_menu_layer()->getParent(), garden);

    // No use-item event is open any more.
    bag = OpenBag();
    Select(bag, "it_letter");
    // In the tearoom the letter got the other refusal, because an event was open there that wanted
    // something else. With none open, the item no longer matters.
    EXPECT_EQ(Use(bag), "지금은 사용할 수 없습니다.");
}

TEST_F(BagTest, UsingTheRightItemDuringADialogueAsksToWait) {
    EnterTearoom();
    Run("a_get_key");
    PlaceScene* garden = EnterPlace("pl_garden");
    // The dialogue must still be running, otherwise the key would simply be used, as in the test
    // above.
    ASSERT_TRUE(ScriptManager::SharedManager()->IsScripting());
    Tap(garden->top_menu_layer()->icon_bag());
    auto* bag = dynamic_cast<BagUILayer*>(Page());
    ASSERT_NE(bag, nullptr);
    // The right item in the right place: only the running dialogue holds it back, and the bag
    // itself can be opened meanwhile.
    EXPECT_EQ(Use(bag), "대화가 끝난 뒤에 사용해 주세요.");
    EXPECT_EQ(Page(), bag);
    EXPECT_EQ(UsePlaceOfKey(), "pl_garden") << "nothing ran";
}

}  // namespace
}  // namespace place_test
