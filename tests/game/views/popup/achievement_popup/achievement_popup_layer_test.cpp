/*
 * Checks the achievement board as a whole: it builds one tile per usable record, places the tiles
 * by category, shows the touched tile's details in the info panel and closes by button or key.
 * Each test starts the game data, either the full set or a reduced one, then opens the board and
 * reads its parts through accessors. Player data has to be set before the board is shown, because
 * the tiles grade themselves as they enter. Other tests cover the single save per opening, the
 * reports for records that don't fit and the observers removed on closing.
 */
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelTTF.h"
#include "model/static/achievement_static.h"
#include "views/popup/achievement_popup/entity/achievement_popup_entity.h"
#include "views/popup/achievement_popup/entity/achievement_popup_info.h"
#include "views/popup/achievement_popup/entity/achievement_popup_top_bar.h"
#include "../collection_popup/collection_test_support.h"

namespace {

using collection_testing::Achievement;
using collection_testing::SaveWatch;

// Adds lookups by category and by visible text to the shared collection fixture.
class AchievementBoardTest : public collection_testing::CollectionTest {
protected:
    // Searches by category and not by index, since skipped records would shift the positions in
    // the list. Returns null when the category has no tile, so check the result before using it
    // wherever the tile may be missing.
    AchievementEntity* Tile(AchievementPopupLayer* board, int category) {
        for (engine::Ref* element : *board->entities()) {
            auto* tile = engine::as<AchievementEntity>(element);
            if (tile->static_data()->category() == category) return tile;
        }
        return nullptr;
    }
    // Tells a label that is absent or detached ("<not shown>") from one that is attached but holds
    // an empty text (""). The info panel uses both states, so the two results must stay distinct.
    static std::string Shown(engine::LabelTTF* label) {
        return label && label->getParent() ? label->getString() : "<not shown>";
    }
};

TEST_F(AchievementBoardTest, EveryCategoryGetsItsTileAtItsPlace) {
    Start();
    auto* board = Open<AchievementPopupLayer>();
    // The count is asserted first, so that a short list stops the test before the loop looks up
    // eight categories.
    ASSERT_EQ(board->entities()->count(), 8u);
    const engine::Size bg = board->bg()->getContentSize();
    for (int category = 1; category <= 8; ++category) {
        SCOPED_TRACE(category);
        AchievementEntity* tile = Tile(board, category);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getParent(), board->bg());
        // The tables measure y downwards from the top, while node positions grow upwards from the
        // bottom, so the table value is taken from the background's height. Category 1 uses table
        // index 0.
        EXPECT_EQ(tile->getPosition(),
                  engine::Point(AchievementPopupLayer::kTileX[category - 1],
                                bg.height - AchievementPopupLayer::kTileY[category - 1]));
        // Piece 1's top-left corner from the tile's, y downwards.
        auto* piece = engine::as<engine::Node>(tile->pieces()->objectAtIndex(0));
        EXPECT_EQ(piece->getPosition(),
                  engine::Point(AchievementPopupLayer::kPieceX[category - 1][0],
                                tile->getContentSize().height - AchievementPopupLayer::kPieceY[category - 1][0]));
    }
    // Under the top bar, the info panel at the bottom.
    const engine::Size win = h().WinSize();
    // These positions are centres, so half the height is added to reach a top edge or taken off to
    // reach a bottom edge. The bar's top meets the window's top, the background's top meets the
    // bar's bottom, and the panel rests on y = 0.
    EXPECT_FLOAT_EQ(board->top_bar()->getPositionY() + board->top_bar()->getContentSize().height / 2, win.height);
    EXPECT_FLOAT_EQ(board->bg()->getPositionY() + bg.height / 2,
                    win.height - board->top_bar()->getContentSize().height);
    EXPECT_FLOAT_EQ(board->info()->getPositionY() - board->info()->getContentSize().height / 2, 0);
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(AchievementBoardTest, InfoPanelShowsTheTileLastTouched) {
    Start();
    // Ten different keys reach the last goal of 10, so this category has no next goal left to
    // show.
    for (const char* key : {"sc_1", "sc_2", "sc_3", "sc_4", "sc_5", "sc_6", "sc_7", "sc_8", "sc_9", "sc_10"})
        user()->AddToHiddenScript(key);  // category 6 complete (goals 1, 3, 10)
    auto* board = Open<AchievementPopupLayer>();
    AchievementPopupInfo* info = board->info();

    // Right after opening: the board's introduction and no count.
    EXPECT_EQ(Shown(info->name_label()), Text("achievement", "acvm_0_name"));
    EXPECT_EQ(Shown(info->keyword_label()), Text("achievement", "acvm_0_keyword"));
    EXPECT_EQ(Shown(info->desc_label()), Text("achievement", "acvm_0_desc"));
    // The count label is on the panel with no text, unlike the completion label, which is not
    // attached at all.
    EXPECT_EQ(Shown(info->cur_label()), "");
    EXPECT_EQ(Shown(info->comp_label()), "<not shown>");

    // Grade 0: the name stays secret; the first goal and the count.
    h().TapNode(Tile(board, 4));
    EXPECT_EQ(Shown(info->name_label()), "???");
    EXPECT_EQ(Shown(info->keyword_label()), "단번에");
    EXPECT_EQ(Shown(info->desc_label()), "질문에 한 번에 1번 맞히기");
    EXPECT_EQ(Shown(info->cur_label()), "현재 0");
    EXPECT_EQ(Shown(info->comp_label()), "<not shown>");

    // Every goal reached: the completion text instead of a goal.
    h().TapNode(Tile(board, 6));
    EXPECT_EQ(Shown(info->name_label()), "속마음 읽기");
    EXPECT_EQ(Shown(info->keyword_label()), "숨은 대사");
    EXPECT_EQ(Shown(info->comp_label()), "속마음 읽기 업적을 모두 달성했습니다!");
    EXPECT_EQ(Shown(info->cur_label()), "달성 완료");
    EXPECT_EQ(Shown(info->desc_label()), "<not shown>");

    // Part way: the next goal.
    for (const char* key : {"q_1", "q_2"}) user()->AddToPerfectQuestion(key);
    board->removeFromParent();  // shown again: the tiles grade themselves anew
    // The same board object is shown again, so the info pointer taken earlier still refers to the
    // panel in use.
    scene_->popup_controller()->ShowPopup(board);
    h().StepFrames(1);
    // Two perfect questions pass the first goal of 1 but not the next one of 5. The name is
    // therefore revealed, and the panel asks for 5 while showing a count of 2.
    h().TapNode(Tile(board, 4));
    EXPECT_EQ(Shown(info->name_label()), "명탐정의 직감");
    EXPECT_EQ(Shown(info->desc_label()), "질문에 한 번에 5번 맞히기");
    EXPECT_EQ(Shown(info->cur_label()), "현재 2");
    EXPECT_EQ(Shown(info->comp_label()), "<not shown>");
}

// Every tile stores its grade as it enters; the board writes them with one
// save, however many tiles it has.
TEST_F(AchievementBoardTest, OpeningTheBoardWritesTheSaveFileOnce) {
    Start();
    // One puzzle is enough for the first goal of category 1, which gives the opening a grade
    // change to save.
    user()->AddToPerfectPuzzle("p_quiz_1");
    SaveWatch watch(h().WritablePath());
    ASSERT_TRUE(watch.ok());
    // The result is dropped on purpose: each call reports the writes since the one before, so this
    // clears what the setup wrote and the next call counts the opening alone.
    watch.Writes();

    auto* board = Open<AchievementPopupLayer>();
    EXPECT_EQ(watch.Writes(), 1);
    // The grades are in the file.
    const std::string saved = [&] {
        // Reads the file itself and not the user object, which would show the new grades even if
        // they had never been written.
        std::ifstream in(h().WritablePath() + "saved_user_data.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    // Only the first of the eight slots has moved from 0 to 1. The other seven are written too, so
    // the list keeps one slot per category.
    EXPECT_NE(saved.find("\"achievement_grades\":[1,0,0,0,0,0,0,0]"), std::string::npos) << saved;
    EXPECT_TRUE(Tile(board, 1)->animating());

    // Closed and opened again with nothing changed: nothing blinks, one save.
    board->ClosePopup();
    h().StepFrames(1);
    auto* again = Open<AchievementPopupLayer>();
    // Closing and reopening together cost one write, even though no grade has changed.
    EXPECT_EQ(watch.Writes(), 1);
    for (engine::Ref* tile : *again->entities()) EXPECT_FALSE(engine::as<AchievementEntity>(tile)->animating());
}

TEST_F(AchievementBoardTest, RecordsOutsideTheTablesAreSkippedAndReported) {
    // Four of the six records don't fit: category 2 has six goals where a tile has five pieces, 9
    // and 0 lie outside categories 1 to 8, and 5 has no goals. Categories 1 and 3 remain, and each
    // rejected record adds one report.
    Start([](engine::Dictionary* data) {
        SetCategory(data, "achievements",
                    {Achievement(1, {1, 3}), Achievement(2, {1, 2, 3, 4, 5, 6}), Achievement(3, {1}),
                     Achievement(9, {1, 2}, "acvm_9"), Achievement(0, {1}, "acvm_0"), Achievement(5, {}, "acvm_5")});
    });
    auto* board = Open<AchievementPopupLayer>();
    std::vector<int> categories;
    for (engine::Ref* tile : *board->entities())
        categories.push_back(engine::as<AchievementEntity>(tile)->static_data()->category());
    EXPECT_EQ(categories, (std::vector<int>{1, 3}));
    const std::vector<std::string> asserts = Asserts();
    ASSERT_EQ(asserts.size(), 4u);
    // Searching backwards from position 0 can match only at the very start, so this is a test that
    // the report begins with the given place.
    for (const std::string& text : asserts)
        EXPECT_EQ(text.rfind("views/popup/achievement_popup/layer/achievement_popup_layer function:LoadEntities", 0),
                  0u)
            << text;
}

TEST_F(AchievementBoardTest, FewerRecordsLeaveTheOtherPlacesEmpty) {
    Start([](engine::Dictionary* data) {
        SetCategory(data, "achievements", {Achievement(1, {1, 3}), Achievement(2, {1}), Achievement(3, {1, 2})});
    });
    auto* board = Open<AchievementPopupLayer>();
    ASSERT_EQ(board->entities()->count(), 3u);
    // The third tile takes table index 2 because its category is 3. Places belong to categories,
    // so a shorter record list moves nothing.
    EXPECT_EQ(Tile(board, 3)->getPosition(),
              engine::Point(AchievementPopupLayer::kTileX[2],
                            board->bg()->getContentSize().height - AchievementPopupLayer::kTileY[2]));
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(AchievementBoardTest, BackButtonAndBackKeyCloseItWithoutObserversLeft) {
    Start();
    auto& center = engine::NotificationCenter::shared();
    // Both ways of closing run the same checks, each on a newly opened board.
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "back key" : "back button");
        auto* board = Open<AchievementPopupLayer>();
        // Holds the board past its closing, so that the board and its tile list can still be read
        // when the observers are checked.
        engine::RefPtr<AchievementPopupLayer> keep(board);
        EXPECT_TRUE(center.hasObserver(board, AchievementPopupLayer::kBackNotification));
        if (by_key)
            h().PressBack();
        else
            h().TapNode(engine::as<AchievementPopupTopBar>(board->top_bar())->back_button());
        h().StepFrames(1);
        EXPECT_EQ(Stack()->count(), 0u);
        EXPECT_FALSE(center.hasObserver(board, AchievementPopupLayer::kBackNotification));
        EXPECT_FALSE(center.hasObserver(board, AchievementEntity::kTouchNotification));
        // The tiles are checked as well as the board, because each tile registers its own observer
        // for the touch notification.
        for (engine::Ref* tile : *board->entities())
            EXPECT_FALSE(center.hasObserver(tile, AchievementEntity::kTouchNotification));
    }
}

}  // namespace
