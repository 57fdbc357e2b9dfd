/*
 * Opens the popup that pages through one character's portraits and checks page order, layout,
 * arrow fading, closing and the case of no character. The fixture builds a character with four
 * portraits, writes the pictures and atlases these need, and marks three portraits as met.
 * OpenPages then opens the layer, hands the character to its data source and runs one frame, so
 * the tests look at pages that already exist. Faults raised by the tested code collect in
 * Asserts(), which the tests read at their end.
 */
#include "views/popup/collection_popup/item_character/layer/collection_character_detail_layer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "collection_test_support.h"
#include "engine/menu/Menu.h"
#include "engine/textures/SpriteFrameCache.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_cell.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_table.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source.h"

namespace {

using collection_testing::Dic;
using collection_testing::IntArray;
using collection_testing::Record;

// A character of four portraits: 1 and 4 animated (drawn from their
// atlases), 3 a plain picture.
class CharacterPagesTest : public collection_testing::CollectionTest {
protected:
    // The record goes in through Start's callback, and pictures and atlases are in place before a
    // test opens the layer. Portrait 1 is animated through its eye count of 3 and portrait 4
    // through its mouth count of 2. Portraits 2 and 3 have 1 in both lists and stay plain.
    void SetUp() override {
        Start([](engine::Dictionary* data) {
            Dic(data, "characters")
                ->setObject(Record("ch_test", {{"image_idx", IntArray({1, 2, 3, 4})},
                                               {"image_exists", engine::Integer::create(1)},
                                               {"eyes_y", engine::Integer::create(300)},
                                               {"mouth_y", engine::Integer::create(250)},
                                               {"eye_anim", IntArray({3, 1, 1, 1})},
                                               {"mouth_anim", IntArray({1, 1, 1, 2})}}),
                            "ch_test");
        });
        h().AddPicture("ch_test_collection_bg.png", 500, 700);
        h().AddPicture("ch_test_03_base.png", 300, 600);
        for (int n : {1, 4}) AddAtlas(n);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("c_collection.plist");
        // The met portraits are given out of order and without 2, so a test can tell the list's
        // order from the order of meeting.
        character_ = Meet("ch_test", {4, 1, 3});
    }
    // "ch_test_0n.plist" with its base frame over "ch_test_0n.png".
    void AddAtlas(int n) {
        // The name holds a single zero before the number, so this works for one-digit portraits
        // only.
        const std::string name = "ch_test_0" + std::to_string(n);
        h().AddPicture(name + ".png", 400, 800);
        // The stream is a temporary: it closes at the end of this statement, so the plist is
        // complete on disk before anything loads it. Its one frame covers the whole 400 by 800
        // picture, unrotated and without offset.
        std::ofstream(h().WritablePath() + "pictures/" + name + ".plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
            << "<key>" << name << "_base.png</key><dict>"
            << "<key>frame</key><string>{{0,0},{400,800}}</string><key>offset</key><string>{0,0}</string>"
            << "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{400,800}}</string>"
            << "<key>sourceSize</key><string>{400,800}</string></dict></dict></dict></plist>\n";
    }
    // The data source is filled only after the layer is open, and the frame that follows lets the
    // table build its cells. That frame also counts towards the arrows' fade-in, which the arrow
    // test has to allow for.
    CollectionCharacterDetailLayer* OpenPages() {
        auto* layer = Open<CollectionCharacterDetailLayer>();
        layer->data_source()->ReLoadData(character_);
        h().StepFrames(1);
        return layer;
    }
    // Returns a cell only for a page the table holds at the moment, so scroll to the index and
    // step a frame first, then check for null.
    static CollectionCharacterDetailCell* PageAt(CollectionCharacterDetailLayer* layer, unsigned int index) {
        return engine::as<CollectionCharacterDetailCell>(layer->table_view()->cellAtIndex(index));
    }

    UserCharacter* character_ = nullptr;
};

TEST_F(CharacterPagesTest, OnePageAPortraitInTheListsOrder) {
    CollectionCharacterDetailLayer* layer = OpenPages();
    TableView* table = layer->table_view();
    // Three pages for four portraits: number 2 was not met and gets no page.
    EXPECT_EQ(layer->data_source()->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(layer->data_source()->cellSizeForTable(table), h().WinSize());
    const engine::Size win = h().WinSize();
    // Met as 4, 1, 3 but expected as 1, 3, 4, the order of image_idx.
    const struct {
        const char* portrait;
        bool atlas;
    } pages[] = {{"ch_test_01_base.png", true}, {"ch_test_03_base.png", false}, {"ch_test_04_base.png", true}};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pages[i].portrait);
        // The jump is not animated, so one frame is enough before the page is read.
        table->ScrollAtIndex(i, false);
        h().StepFrames(1);
        CollectionCharacterDetailCell* page = PageAt(layer, i);
        ASSERT_NE(page, nullptr);
        EXPECT_FLOAT_EQ(page->getPositionX(), win.width * i) << "each page as wide as the window";
        engine::Sprite* portrait = page->character_image();
        // An animated portrait shows a frame from the shared cache, a plain one a picture of its
        // own, so each kind needs its own check.
        if (pages[i].atlas)
            EXPECT_TRUE(portrait->isFrameDisplayed(
                engine::SpriteFrameCache::shared().spriteFrameByName(pages[i].portrait)));
        else
            EXPECT_TRUE(ShowsPicture(portrait, pages[i].portrait));
        EXPECT_FLOAT_EQ(portrait->getScale(), 0.6f);
        // Portrait and background stand on one baseline 43 points up.
        EXPECT_EQ(portrait->getPosition(), engine::Point(page->bg()->getContentSize().width / 2, 43));
        // Equal positions keep the background picture under the portrait; moving one without the
        // other breaks this.
        EXPECT_EQ(page->sub_bg()->getPosition(), portrait->getPosition());
        EXPECT_TRUE(ShowsPicture(page->sub_bg(), "ch_test_collection_bg.png"));
        EXPECT_EQ(portrait->getParent(), page->bg());
    }
    // front() is safe to write here because gtest evaluates the message only when the check fails,
    // and then the list is not empty.
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(CharacterPagesTest, ArrowsHideWhilePagesMoveAndFadeInAfterwards) {
    CollectionCharacterDetailLayer* layer = OpenPages();
    engine::Sprite* left = layer->direction_left();
    engine::Sprite* right = layer->direction_right();
    EXPECT_LT(left->getScaleX(), 0) << "the left arrow is the right one mirrored";
    const engine::Size win = h().WinSize();
    // Both arrows keep a gap of 72 points between their outer edge and the window's side. The
    // positions are centres, hence the added half width.
    EXPECT_FLOAT_EQ(left->getPositionX(), left->getContentSize().width / 2 + 72);
    EXPECT_FLOAT_EQ(right->getPositionX(), win.width - left->getContentSize().width / 2 - 72);

    // Opened: faded in from half a second on, over a second.
    h().StepFrames(29);
    // With the frame from OpenPages this makes 30 frames, half a second at sixty frames a second,
    // so the fade is only about to begin.
    EXPECT_EQ(left->getOpacity(), 0);
    // 92 frames in all, just past the 90 that the half second of waiting and the full second of
    // fading take at that rate.
    h().StepFrames(62);
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_EQ(right->getOpacity(), 255);

    // While a drag moves the pages both vanish.
    const engine::Point from(win.width * 0.75f, win.height / 2);
    // The drag runs left from three quarters of the width, 20 points a step up to 160, so it stays
    // inside the window. Opacity is read straight after each move with no StepFrames between, so
    // hiding must not wait for a later update.
    h().TouchBegan(from);
    for (int i = 1; i <= 8; ++i) {
        h().TouchMoved(from - engine::Point(20 * i, 0));
        EXPECT_EQ(left->getOpacity(), 0);
        EXPECT_EQ(right->getOpacity(), 0);
    }
    h().TouchEnded(from - engine::Point(160, 0));
    // The pages glide on for a while; once they stop the arrows come back.
    h().StepSeconds(3);
    EXPECT_FALSE(layer->table_view()->isMoving());
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_EQ(right->getOpacity(), 255);
}

TEST_F(CharacterPagesTest, BackKeyAndReturnButtonBothCloseOnlyTheButtonClicks) {
    auto* below = Open<CollectionCharacterDetailLayer>();  // stands in for the collection
    CollectionCharacterDetailLayer* layer = OpenPages();
    // Counted after both layers are open, so sounds made by opening do not matter.
    const std::size_t sounds = env_.Effects().size();
    h().PressBack();
    EXPECT_EQ(Top(), below);
    EXPECT_TRUE(Shown(below));
    EXPECT_EQ(env_.Effects().size(), sounds);

    // The back key closed the first pages, so the old pointer must not be used again and a new
    // layer is opened for the button.
    layer = OpenPages();
    engine::Node* menu = nullptr;
    // The menu is found by its type because the title bar's other children are not menus; should
    // there be several, the last one is taken.
    for (engine::Node* child : layer->title()->getChildren())
        if (dynamic_cast<engine::Menu*>(child)) menu = child;
    ASSERT_NE(menu, nullptr);
    const std::size_t before = env_.Effects().size();
    h().TapNode(menu->getChildren().front());
    EXPECT_EQ(Top(), below);
    // The count is asserted first, so that back() reads the sound of this very tap.
    ASSERT_EQ(env_.Effects().size(), before + 1);
    EXPECT_EQ(env_.Effects().back(), "button_click1");
}

TEST_F(CharacterPagesTest, WithoutACharacterNoPageIsShown) {
    auto* layer = Open<CollectionCharacterDetailLayer>();
    // A null character must leave the table empty and raise a report instead of crashing.
    layer->data_source()->ReLoadData(nullptr);
    h().StepFrames(1);
    EXPECT_TRUE(layer->table_view()->liveCells().empty());
    ASSERT_FALSE(Asserts().empty());
    // rfind with position 0 can match only at the start, so this tests that the report begins with
    // the data source's path. The file extension is left out of the comparison.
    EXPECT_EQ(Asserts().front().rfind(
                  "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source", 0),
              0u);
}

}  // namespace
