/*
 * Tests the collection's character grid: pages of sixteen slots, page dots, locks for characters
 * not met, highlighting, and the way a slot passes a drag on to the pages. Each test first starts
 * the model with its records, then marks characters as met, and opens the layer last, since the
 * layer is checked against the data it was opened with. Slots are reached through the table's live
 * cells, and scrolling is followed by stepped frames before anything is read. Touches go through
 * the harness, so slot and table receive them as they would from a player.
 */
#include "views/popup/collection_popup/item_character/layer/collection_character_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_test_support.h"
#include "engine/menu/Menu.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/velto_page_view_controller.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_cell.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_sub_cell.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_table.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_detail_layer.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_data_source.h"

namespace {

using collection_testing::Character;
using collection_testing::Dic;
using Harness = testing_support::Harness;

// The helpers turn slots and pages into plain values, so that a whole page can be compared in one
// check.
class CharacterCollectionTest : public collection_testing::CollectionTest {
protected:
    // The demo's sixteen characters and, when asked, more after them.
    void StartWith(std::vector<engine::Dictionary*> extra) {
        // Runs on the model's data before the layer opens. Each extra record is filed under its
        // own system_key, so the dictionary's key and the record agree.
        Start([&](engine::Dictionary* data) {
            engine::Dictionary* characters = Dic(data, "characters");
            for (engine::Dictionary* record : extra)
                characters->setObject(record, engine::as<engine::String>(record->objectForKey("system_key"))->str());
        });
    }
    static CollectionCharacterCell* Page(CollectionCharacterLayer* layer, unsigned int index) {
        return engine::as<CollectionCharacterCell>(layer->table_view()->cellAtIndex(index));
    }
    // An empty slot has a null key, and building a std::string from null is undefined, so null
    // becomes "" here.
    static std::string Key(CollectionCharacterSubCell* slot) {
        return slot->system_key() ? slot->system_key() : "";
    }
    // Each slot of a page: its key, "" for an empty slot.
    static std::vector<std::string> Keys(CollectionCharacterCell* page) {
        // The result has kSlots entries even for a page that is partly filled, so a position in
        // the list is the slot's number.
        std::vector<std::string> keys;
        for (unsigned int i = 0; i < CollectionCharacterCell::kSlots; ++i) keys.push_back(Key(page->SubCellAt(i)));
        return keys;
    }
    // False for an empty slot, which has no sprite. The lock frame itself must be in the cache
    // too: without that condition a frame that failed to load would be passed on as null.
    static bool ShowsLock(CollectionCharacterSubCell* slot) {
        engine::SpriteFrame* lock =
            engine::SpriteFrameCache::shared().spriteFrameByName(CollectionCharacterSubCell::kLockedFrame);
        return slot->character_sprite() && lock && slot->character_sprite()->isFrameDisplayed(lock);
    }
    // Looks at the slot's own background frame, normal or selected, whereas the lock and the card
    // are shown by the sprite inside it.
    static bool ShowsFrame(CollectionCharacterSubCell* slot, const char* frame) {
        return slot->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
    // A drag that begins on the slot and travels horizontally, in steps.
    void DragFrom(CollectionCharacterSubCell* slot, float dx, int steps = 10) {
        // The centre is read once, before the touch. The slot moves along with its page, so
        // reading it again during the drag would add the page's movement to the finger's.
        const engine::Point from = Harness::WorldCentre(slot);
        h().TouchBegan(from);
        // For dx = -400 and ten steps the moves end at -40, -80 and so on up to -400. dx is a
        // float, so the division keeps fractions.
        for (int i = 1; i <= steps; ++i) h().TouchMoved(from + engine::Point(dx * i / steps, 0));
        h().TouchEnded(from + engine::Point(dx, 0));
    }
    // The table's offset turns negative as later pages come in. Negated and divided by the view's
    // width it gives 0 on the first page, 1 on the second and fractions in between.
    static float PageX(CollectionCharacterLayer* layer) {
        return -layer->table_view()->getContentOffset().x / layer->table_view()->getViewSize().width;
    }
};

TEST_F(CharacterCollectionTest, SixteenCharactersFillOnePage) {
    StartWith({});
    auto* layer = Open<CollectionCharacterLayer>();
    // Exactly sixteen must not open an empty second page: this is the upper edge of the page
    // count.
    EXPECT_EQ(layer->data_source()->numberOfCellsInTableView(layer->table_view()), 1u);
    EXPECT_EQ(layer->page_view()->count(), 1);
    CollectionCharacterCell* page = Page(layer, 0);
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> keys = Keys(page);
    // First and last key together fix the direction in which the slots are filled.
    EXPECT_EQ(keys.front(), "ch_hana");
    EXPECT_EQ(keys.back(), "ch_jin");
    for (const std::string& key : keys) EXPECT_FALSE(key.empty());
    // Four rows of four from the top left: slot 1 right of slot 0, slot 4 below it.
    EXPECT_GT(page->SubCellAt(1)->getPositionX(), page->SubCellAt(0)->getPositionX());
    EXPECT_FLOAT_EQ(page->SubCellAt(1)->getPositionY(), page->SubCellAt(0)->getPositionY());
    // y grows upwards, so a lower row has the smaller y.
    EXPECT_LT(page->SubCellAt(4)->getPositionY(), page->SubCellAt(0)->getPositionY());
    EXPECT_FLOAT_EQ(page->SubCellAt(4)->getPositionX(), page->SubCellAt(0)->getPositionX());
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(CharacterCollectionTest, SeventeenthCharacterStartsASecondPage) {
    StartWith({Character("ch_extra")});
    auto* layer = Open<CollectionCharacterLayer>();
    // 17 characters at 16 a page give one full page and one with a single slot in use.
    EXPECT_EQ(layer->data_source()->numberOfCellsInTableView(layer->table_view()), 2u);
    EXPECT_EQ(layer->page_view()->count(), 2);
    EXPECT_EQ(layer->page_view()->selected_index(), 0);

    // One key and fifteen empty strings; compared as a whole, this also catches a key left behind
    // in a slot that should be empty.
    std::vector<std::string> second(CollectionCharacterCell::kSlots, "");
    second[0] = "ch_extra";
    // Page 2, back to page 1 and page 2 again: the same slots each time.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The jump takes effect without animation; the frame after it lets the table bring in the
        // page's cell before it is looked up.
        layer->table_view()->ScrollAtIndex(1, false);
        h().StepFrames(1);
        CollectionCharacterCell* page = Page(layer, 1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Keys(page), second);
        // The extra character was never met, so its slot shows the lock, while the slots after it
        // have no sprite at all.
        EXPECT_TRUE(ShowsLock(page->SubCellAt(0)));
        for (unsigned int i = 1; i < CollectionCharacterCell::kSlots; ++i) {
            EXPECT_EQ(page->SubCellAt(i)->character_sprite(), nullptr) << i;
            EXPECT_FALSE(page->SubCellAt(i)->selected()) << i;
        }
        // The dots must follow a scroll made by code too, not only one made by a finger.
        EXPECT_EQ(layer->page_view()->selected_index(), 1);
        layer->table_view()->ScrollAtIndex(0, false);
        h().StepFrames(1);
        ASSERT_NE(Page(layer, 0), nullptr);
        EXPECT_EQ(Keys(Page(layer, 0)).back(), "ch_jin");
        EXPECT_EQ(layer->page_view()->selected_index(), 0);
    }
}

TEST_F(CharacterCollectionTest, NoCharacterToShowIsReportedAndShowsNoPage) {
    // The whole section is replaced by an empty dictionary, so the key still exists but holds no
    // characters.
    Start([](engine::Dictionary* data) { data->setObject(engine::Dictionary::create(), "characters"); });
    auto* layer = Open<CollectionCharacterLayer>();
    EXPECT_EQ(layer->data_source()->numberOfCellsInTableView(layer->table_view()), 0u);
    EXPECT_EQ(layer->page_view()->count(), 0);
    EXPECT_TRUE(layer->table_view()->liveCells().empty());
    // Exactly one report: asking for the cell count again, as done above, must not add another.
    ASSERT_EQ(Asserts().size(), 1u);
    EXPECT_EQ(Asserts().front().rfind(
                  "views/popup/collection_popup/item_character/manager/collection_character_data_source", 0),
              0u);
}

TEST_F(CharacterCollectionTest, MetCharactersShowTheirCardsOthersALock) {
    StartWith({Character("ch_hidden", false)});
    // Met before the layer opens, with no portraits named. ch_hidden is met as well, to show that
    // meeting a character does not make up for its missing pictures.
    Meet("ch_hana");
    Meet("ch_yun");
    Meet("ch_hidden");
    auto* layer = Open<CollectionCharacterLayer>();
    // Never shown without pictures, met or not: still one page of sixteen.
    EXPECT_EQ(layer->data_source()->data()->count(), 16u);
    CollectionCharacterCell* page = Page(layer, 0);
    EXPECT_TRUE(ShowsPicture(page->SubCellAt(0)->character_sprite(), "ch_hana_card.png"));
    // A slot carries a user record only once its character is met; a locked slot has null there,
    // so code that uses it must check.
    EXPECT_NE(page->SubCellAt(0)->user_character(), nullptr);
    EXPECT_TRUE(ShowsLock(page->SubCellAt(1)));  // ch_min
    EXPECT_EQ(page->SubCellAt(1)->user_character(), nullptr);
    EXPECT_TRUE(ShowsPicture(page->SubCellAt(2)->character_sprite(), "ch_yun_card.png"));
    // The picture sits at the slot's centre.
    const engine::Size slot = page->SubCellAt(0)->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the slot's size is
    // its centre.
    EXPECT_EQ(page->SubCellAt(0)->character_sprite()->getPosition(), engine::Point(slot.width / 2, slot.height / 2));
}

TEST_F(CharacterCollectionTest, TapHighlightsTheSlotAndOpensOnlyAMetCharacter) {
    StartWith({});
    Meet("ch_hana", {1, 3});
    auto* layer = Open<CollectionCharacterLayer>();
    CollectionCharacterCell* page = Page(layer, 0);
    CollectionCharacterSubCell* locked = page->SubCellAt(1);
    CollectionCharacterSubCell* met = page->SubCellAt(0);

    // Taken after opening, so that only the taps are counted.
    const std::size_t clicks = env_.Effects().size();
    h().TapNode(locked);
    EXPECT_EQ(env_.Effects().size(), clicks + 1);
    EXPECT_EQ(env_.Effects().back(), "button_click1");
    // A locked slot still reacts with sound and highlight; only the opening of the details is held
    // back.
    EXPECT_TRUE(locked->selected());
    EXPECT_TRUE(ShowsFrame(locked, CollectionCharacterSubCell::kSelectedFrame));
    EXPECT_EQ(Top(), layer) << "a locked slot opens nothing";

    h().TapNode(met);
    // The cast gives null if any other layer is on top, so this checks both that something opened
    // and that it is the detail layer.
    auto* detail = dynamic_cast<CollectionCharacterDetailLayer*>(Top());
    ASSERT_NE(detail, nullptr);
    // The grid is hidden but stays on the stack, which is why the slot pointers taken earlier are
    // still used below.
    EXPECT_FALSE(Shown(layer));
    EXPECT_TRUE(met->selected());
    EXPECT_FALSE(locked->selected()) << "one slot of a page highlighted at a time";
    EXPECT_TRUE(ShowsFrame(locked, CollectionCharacterSubCell::kNormalFrame));

    h().PressBack();
    EXPECT_EQ(Top(), layer);
    EXPECT_TRUE(Shown(layer));
    EXPECT_TRUE(met->selected()) << "still highlighted when the collection comes back";
}

// A touch that travels more than 10 points (|dx| + |dy|) from a slot
// belongs to the pages.
TEST_F(CharacterCollectionTest, DragFromASlotHandsTheTouchToThePages) {
    // The extra character provides a second page, without which the drag would have nowhere to go.
    StartWith({Character("ch_extra")});
    auto* layer = Open<CollectionCharacterLayer>();
    // The rightmost column: the whole drag stays over the pages.
    CollectionCharacterSubCell* slot = Page(layer, 0)->SubCellAt(7);
    // Slot 7 is row 7 / 4 = 1, column 7 % 4 = 3, counted from zero. The point is fixed here
    // because the slot moves away with the pages.
    const engine::Point from = Harness::WorldCentre(slot);

    // 4 and 5: a tap.
    h().TouchBegan(from);
    h().TouchMoved(from + engine::Point(4, -5));
    // 4 + 5 = 9 is within the limit of 10, so the slot keeps the touch and the release counts as a
    // tap.
    EXPECT_FALSE(slot->resign_touch());
    h().TouchEnded(from + engine::Point(4, -5));
    EXPECT_TRUE(slot->selected());

    // 6 and 5: handed over; the pages follow the rest of the drag.
    h().TouchBegan(from);
    // 6 + 5 = 11 passes the limit. The table must be dragging straight after this one move, or the
    // start of the drag would be lost.
    h().TouchMoved(from + engine::Point(-6, -5));
    EXPECT_TRUE(slot->resign_touch());
    EXPECT_TRUE(layer->table_view()->isDragging());
    // Continues from -6 in steps of 40 and ends at -406, the point where the touch is released.
    for (int i = 1; i <= 10; ++i) h().TouchMoved(from + engine::Point(-6 - 40 * i, -5));
    EXPECT_GT(PageX(layer), 0.3f);
    h().TouchEnded(from + engine::Point(-406, -5));
    // Gives the pages time to settle; the position is compared with exactly 1 afterwards.
    h().StepSeconds(0.5);
    // Released farther than half a page away: on the next page, its dot lit.
    EXPECT_FLOAT_EQ(PageX(layer), 1);
    EXPECT_EQ(layer->page_view()->selected_index(), 1);
    EXPECT_FALSE(layer->table_view()->isDragging());
}

TEST_F(CharacterCollectionTest, CancelledHandedOverTouchEndsThePagesDrag) {
    StartWith({Character("ch_extra")});
    auto* layer = Open<CollectionCharacterLayer>();
    CollectionCharacterSubCell* slot = Page(layer, 0)->SubCellAt(7);
    const engine::Point from = Harness::WorldCentre(slot);
    h().TouchBegan(from);
    // The first move of 30 points already passes the limit, so the touch is the table's well
    // before the cancel.
    for (int i = 1; i <= 5; ++i) h().TouchMoved(from + engine::Point(-30 * i, 0));
    ASSERT_TRUE(layer->table_view()->isDragging());
    // The cancel still reaches the slot, which has to pass it on. If it did not, the table would
    // keep tracking a touch that no longer exists. The slot's own flag must be cleared as well, so
    // that its next touch starts afresh.
    h().TouchCancelled(from + engine::Point(-150, 0));
    EXPECT_FALSE(layer->table_view()->isDragging());
    EXPECT_EQ(layer->table_view()->trackedTouchCount(), 0u);
    EXPECT_FALSE(slot->resign_touch());
    // 150 points are too few to turn the page, so it returns to 0.
    h().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PageX(layer), 0) << "back on its page";

    // The pages still take the next drag.
    DragFrom(Page(layer, 0)->SubCellAt(7), -400);
    h().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PageX(layer), 1);
}

TEST_F(CharacterCollectionTest, ReturnButtonAndBackKeyClose) {
    StartWith({});
    auto* layer = Open<CollectionCharacterLayer>();
    EXPECT_TRUE(layer->controlled_by_back());
    h().PressBack();
    // The layer was the only one open, so an empty stack means it closed.
    EXPECT_EQ(Stack()->count(), 0u);
    // Opened again because the back key closed the first one; the old pointer is replaced and not
    // used again.
    layer = Open<CollectionCharacterLayer>();
    engine::Node* title = layer->title();
    ASSERT_NE(title, nullptr);
    const std::size_t clicks = env_.Effects().size();
    // The return button is the title bar's menu.
    engine::Node* menu = nullptr;
    // Picks the menu out of the title bar by type, as the bar has other children too.
    for (engine::Node* child : title->getChildren())
        if (dynamic_cast<engine::Menu*>(child)) menu = child;
    ASSERT_NE(menu, nullptr);
    h().TapNode(menu->getChildren().front());
    EXPECT_EQ(Stack()->count(), 0u);
    EXPECT_EQ(env_.Effects().size(), clicks + 1);
}

}  // namespace
