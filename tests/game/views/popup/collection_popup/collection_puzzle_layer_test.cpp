/*
 * Tests the collection's puzzle list: an episode per bookmark tab, a row per puzzle, covers over
 * unplayed ones, stars for scores, and replaying from a row. Play records a result with its time
 * and score, and the layer opened afterwards picks its tab from the player's current episode and
 * sorts the rows by clear time. The helpers turn visible rows, stars and tabs into strings, so a
 * test compares whole lists at once. The replay test goes further and follows SceneController into
 * the puzzle scene and back to the same collection.
 */
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_test_support.h"
#include "controller/scene_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "model/static/episode_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "utils/table_view.h"
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_cell.h"
#include "views/puzzle_ui/APuzzleScene.h"

namespace {

using collection_testing::Dic;
using collection_testing::Record;

// The helpers read what is on screen from the nodes themselves, not from the model, so that a row
// drawn wrongly is noticed.
class PuzzleCollectionTest : public collection_testing::CollectionTest {
protected:
    // The rows on screen, top first: "<number> <key or cover>".
    static std::vector<std::string> Rows(CollectionPuzzleLayer* layer) {
        // Only live cells are listed, so rows scrolled out of view are missing. The list relies on
        // the table holding its live cells in row order.
        std::vector<std::string> rows;
        for (const auto& live : layer->table_view()->liveCells()) {
            auto* cell = engine::as<CollectionPuzzleCell>(live.get());
            // The number is the first child of the badge. Without badge or number the row reads
            // "?", so the comparison fails with a readable text instead of a crash.
            auto* badge = cell->row_sprite()->getChildByTag(CollectionPuzzleCell::kBadgeTag);
            auto* number = badge && !badge->getChildren().empty()
                               ? engine::as<engine::LabelTTF>(badge->getChildren().front())
                               : nullptr;
            // The cover is asked first because a covered row also has a user puzzle, and its key
            // would otherwise make it look played.
            const std::string what =
                cell->cover()->isVisible() ? "covered" : cell->user_puzzle()->system_key();
            rows.push_back((number ? number->getString() : "?") + " " + what);
        }
        return rows;
    }
    static std::vector<std::string> Stars(CollectionPuzzleCell* cell) {
        // One word per child, left to right. An unknown picture becomes "?" instead of being
        // skipped, so the count stays right.
        std::vector<std::string> stars;
        for (engine::Node* star : cell->star_holder()->getChildren()) {
            if (ShowsPicture(star, CollectionPuzzleCell::kFullStarImage))
                stars.push_back("full");
            else if (ShowsPicture(star, CollectionPuzzleCell::kHalfStarImage))
                stars.push_back("half");
            else if (ShowsPicture(star, CollectionPuzzleCell::kEmptyStarImage))
                stars.push_back("empty");
            else
                stars.push_back("?");
        }
        return stars;
    }
    static CollectionPuzzleCell* RowCell(CollectionPuzzleLayer* layer, unsigned int index) {
        return engine::as<CollectionPuzzleCell>(layer->table_view()->cellAtIndex(index));
    }
    static std::vector<std::string> VisibleTabs(CollectionPuzzleLayer* layer) {
        std::vector<std::string> tabs;
        // Tabs are numbered from 1 and each has two items, one for the active look and one for the
        // inactive. Both are checked: a tab that showed both would appear twice, one that showed
        // neither would be missing.
        for (int n = 1; n <= CollectionPuzzleLayer::kBookmarkCount; ++n) {
            if (layer->bookmark_item(n, true)->isVisible()) tabs.push_back(std::to_string(n) + " active");
            if (layer->bookmark_item(n, false)->isVisible()) tabs.push_back(std::to_string(n));
        }
        return tabs;
    }
};

TEST_F(PuzzleCollectionTest, FreshPlayerSeesTheFirstEpisodeAllCovered) {
    Start();
    // Counted before opening, because opening itself makes the click checked at the end.
    const std::size_t clicks = env_.Effects().size();
    auto* layer = Open<CollectionPuzzleLayer>();
    EXPECT_EQ(layer->current_bookmark(), 1);
    EXPECT_EQ(VisibleTabs(layer), (std::vector<std::string>{"1 active", "2"}));
    EXPECT_EQ(Rows(layer),
              (std::vector<std::string>{"1 covered", "2 covered", "3 covered", "4 covered", "5 covered"}))
        << "five rows fill the view, the sixth is below";
    auto* episode = engine::as<EpisodeStatic>(model()->FindStaticDataBySystemKey("episodes", "ep_1"));
    ASSERT_NE(episode, nullptr);
    // The table counts all the episode's puzzles, including those below the view, while Rows sees
    // only the live ones.
    EXPECT_EQ(layer->numberOfCellsInTableView(layer->table_view()), episode->puzzles()->count());
    for (const auto& live : layer->table_view()->liveCells()) {
        auto* cell = engine::as<CollectionPuzzleCell>(live.get());
        // A covered row must give nothing away: no title and no stars.
        EXPECT_EQ(cell->title_label()->getString(), "");
        EXPECT_TRUE(cell->star_holder()->getChildren().empty());
        EXPECT_TRUE(ShowsPicture(cell->row_sprite()->getChildByTag(CollectionPuzzleCell::kBadgeTag),
                                 "collection_puzzle_cell_label_01.png"));
    }
    // Opening the default bookmark clicks like a tap on it.
    ASSERT_GE(env_.Effects().size(), clicks + 1);
    // The old count is the index of the first new sound. The size check before it allows further
    // sounds but guards this access.
    EXPECT_EQ(env_.Effects()[clicks], "button_click1");
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(PuzzleCollectionTest, RowsComeMostRecentlyClearedFirst) {
    Start();
    // The second argument is the clear time and the third the score; the larger time goes on top.
    Play("p_maze_1", 1000, 6);   // P, earlier
    Play("p_quiz_1", 5000, 10);  // Q, later
    auto* layer = Open<CollectionPuzzleLayer>();
    const std::vector<std::string> rows = Rows(layer);
    ASSERT_GE(rows.size(), 3u);
    // The number is the row's place in the list and not the puzzle's own: p_maze_1 is 2 here but 1
    // where it is the only one played.
    EXPECT_EQ(rows[0], "1 p_quiz_1");
    EXPECT_EQ(rows[1], "2 p_maze_1");
    EXPECT_EQ(rows[2], "3 covered");
    EXPECT_EQ(RowCell(layer, 0)->title_label()->getString(), "화분 밑 자물쇠");
}

TEST_F(PuzzleCollectionTest, StarsShowTheScoreInHalves) {
    Start();
    // Each star is worth two points. 7 gives 7 / 2 = 3 full stars, the odd point a half one, and
    // the fifth stays empty. The cases also cover both ends, 0 and 10, and a lone half star.
    const struct {
        unsigned int score;
        std::vector<std::string> stars;
    } cases[] = {
        {7, {"full", "full", "full", "half", "empty"}},
        {10, {"full", "full", "full", "full", "full"}},
        {0, {"empty", "empty", "empty", "empty", "empty"}},
        {1, {"half", "empty", "empty", "empty", "empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // The same puzzle is played again with each score, and a lower one must show as well: 0
        // comes after 10. As the only played puzzle it stays in row 0.
        Play("p_quiz_1", 100, c.score);
        auto* layer = Open<CollectionPuzzleLayer>();
        CollectionPuzzleCell* cell = RowCell(layer, 0);
        // Makes sure the right row is read before its stars are judged.
        ASSERT_EQ(cell->user_puzzle(), Puzzle("p_quiz_1"));
        EXPECT_EQ(Stars(cell), c.stars);
        // Side by side from the holder's left edge.
        float x = 0;
        for (engine::Node* star : cell->star_holder()->getChildren()) {
            EXPECT_FLOAT_EQ(star->getPositionX(), x);
            // Star n stands at n times the star's width plus gap: 0 for the first, one width and
            // one gap for the second.
            x += star->getContentSize().width + CollectionPuzzleCell::kStarGap;
        }
        // Closed and stepped so that the next score gets a new layer built from the new data.
        layer->ClosePopup();
        h().StepFrames(1);
    }
}

TEST_F(PuzzleCollectionTest, TappingAPlayedRowReplaysItWithoutScore) {
    Start();
    Play("p_maze_1", 2000, 6);
    auto* layer = Open<CollectionPuzzleLayer>();
    SceneController* scenes = SceneController::SharedController();

    // A covered row only clicks.
    const std::size_t clicks = env_.Effects().size();
    // Only one puzzle was played, so row 1 is covered. The scene state must stay as it was.
    h().TapNode(RowCell(layer, 1)->row_sprite());
    EXPECT_EQ(scenes->scene_state(), kPM_SCENE_STATE_GAME);
    EXPECT_EQ(env_.Effects().size(), clicks + 1);

    // The tap stores what the next scene needs in SceneController: the puzzle, no action, and the
    // mark that this play does not count.
    h().TapNode(RowCell(layer, 0)->row_sprite());
    EXPECT_EQ(env_.Effects().size(), clicks + 2);
    EXPECT_EQ(scenes->scene_state(), kPM_SCENE_STATE_PUZZLE);
    EXPECT_EQ(scenes->trip_puzzle(), Puzzle("p_maze_1"));
    EXPECT_EQ(scenes->trip_action(), nullptr);
    EXPECT_TRUE(scenes->non_score());
    EXPECT_FALSE(scenes->gave_up());

    // The play over the collection, and its end: the frame leaves through
    // the scene switcher as after any play.
    h().StepFrames(1);
    ASSERT_NE(engine::as<APuzzleScene>(h().RunningScene()), nullptr);
    // Ends the play by hand. The trip data is reset to nothing before the change of scene, so
    // nothing of the replay is carried over.
    scenes->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    scenes->ChangeScene();
    h().StepFrames(3);

    // The very same scene object runs again, so the collection was kept during the play, with its
    // layer, tab and rows.
    EXPECT_EQ(h().RunningScene(), scene_);
    EXPECT_EQ(Top(), layer);
    EXPECT_TRUE(Shown(layer));
    EXPECT_EQ(layer->current_bookmark(), 1);
    EXPECT_EQ(Rows(layer)[0], "1 p_maze_1");
    EXPECT_EQ(Puzzle("p_maze_1")->score(), 6u) << "the stored score is the scored play's";
    // The clear time must not change either, as it decides the row order.
    EXPECT_EQ(Puzzle("p_maze_1")->clear_time(), 2000);
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
}

TEST_F(PuzzleCollectionTest, BookmarksSwitchEpisodes) {
    Start();
    Play("p_hanoi_1", 300, 8);
    auto* layer = Open<CollectionPuzzleLayer>();
    // The active tab only clicks.
    const std::size_t clicks = env_.Effects().size();
    // The active item of tab 1 is the visible one; after a switch the other item of the pair has
    // to be tapped.
    h().TapNode(layer->bookmark_item(1, true));
    EXPECT_EQ(env_.Effects().size(), clicks + 1);
    EXPECT_EQ(layer->current_bookmark(), 1);

    // Tab 2 still shows its inactive item here, so that is the one to tap.
    h().TapNode(layer->bookmark_item(2, false));
    EXPECT_EQ(layer->current_bookmark(), 2);
    EXPECT_EQ(VisibleTabs(layer), (std::vector<std::string>{"1", "2 active"}));
    EXPECT_EQ(Rows(layer), (std::vector<std::string>{"1 p_hanoi_1", "2 covered", "3 covered"}));
    // Three rows fill less than the view: they stand at its top.
    TableView* table = layer->table_view();
    // A row's local y runs up from its bottom edge, so kRowHeight is its top. Both tops are
    // compared in world coordinates, because row and table have different origins.
    const float first_top =
        RowCell(layer, 0)->convertToWorldSpace(engine::Point(0, CollectionPuzzleLayer::kRowHeight)).y;
    EXPECT_FLOAT_EQ(first_top, table->convertToWorldSpace(engine::Point(0, table->getViewSize().height)).y);
    // The badge picture depends on the episode: 01 on the first tab, 02 here.
    EXPECT_TRUE(ShowsPicture(RowCell(layer, 0)->row_sprite()->getChildByTag(CollectionPuzzleCell::kBadgeTag),
                             "collection_puzzle_cell_label_02.png"));
    h().TapNode(layer->bookmark_item(1, false));
    EXPECT_EQ(layer->current_bookmark(), 1);
    // Back to the five rows that fill the view, with none left over from the shorter list.
    EXPECT_EQ(Rows(layer).size(), 5u);
}

TEST_F(PuzzleCollectionTest, CurrentEpisodePicksItsBookmark) {
    Start();
    auto* episode =
        engine::as<UserEpisode>(model()->FindUserDataByParentKeyBySystemKey(UserEpisode::kKind, "ep_2"));
    ASSERT_NE(episode, nullptr);
    // The current episode is stored as the user record's entity id, not as its system key, so the
    // record has to be found first.
    user()->SetCurEpisode(episode->GetEntityId().c_str());
    auto* layer = Open<CollectionPuzzleLayer>();
    EXPECT_EQ(layer->current_bookmark(), 2);
    EXPECT_EQ(VisibleTabs(layer), (std::vector<std::string>{"1", "2 active"}));
}

// Episode orders with a gap: the second record's order 3 has no third tab.
TEST_F(PuzzleCollectionTest, EpisodeOrderPastTheTabsIsClampedToTheLastTab) {
    // The order is changed before the model starts, so it takes part in everything built from the
    // data.
    Start([](engine::Dictionary* data) {
        engine::Dictionary* second = Dic(Dic(data, "episodes"), "ep_2");
        second->setObject(engine::Integer::create(3), "order");
    });
    auto* episode =
        engine::as<UserEpisode>(model()->FindUserDataByParentKeyBySystemKey(UserEpisode::kKind, "ep_2"));
    ASSERT_NE(episode, nullptr);
    user()->SetCurEpisode(episode->GetEntityId().c_str());
    auto* layer = Open<CollectionPuzzleLayer>();
    // Order 3 is brought down to 2, the last tab; without that limit no tab would be active.
    EXPECT_EQ(layer->current_bookmark(), 2);
    EXPECT_EQ(VisibleTabs(layer), (std::vector<std::string>{"1", "2 active"}));
    EXPECT_EQ(Rows(layer), (std::vector<std::string>{"1 covered", "2 covered", "3 covered"}));
    // Covered rows still hold their puzzle. Its key shows that the tab lists ep_2 itself and not
    // just any three rows.
    EXPECT_EQ(RowCell(layer, 0)->user_puzzle()->system_key(), std::string("p_hanoi_1"));
}

TEST_F(PuzzleCollectionTest, NoEpisodesNoTabsNoRows) {
    Start([](engine::Dictionary* data) { data->setObject(engine::Dictionary::create(), "episodes"); });
    auto* layer = Open<CollectionPuzzleLayer>();
    // Tabs count from 1, so 0 means that none is chosen.
    EXPECT_EQ(layer->current_bookmark(), 0);
    EXPECT_TRUE(VisibleTabs(layer).empty());
    EXPECT_TRUE(Rows(layer).empty());
}

TEST_F(PuzzleCollectionTest, ReturnButtonClicksAndBringsBackTheHub) {
    Start();
    auto* below = Open<CollectionPuzzleLayer>();  // stands in for the hub
    auto* layer = Open<CollectionPuzzleLayer>();
    // Opening the second layer hides the first, which makes its return below a real change.
    ASSERT_FALSE(Shown(below));
    // The return menu is found by its tag in the top bar, and its first child is the button.
    engine::Node* menu = layer->top_bar()->getChildByTag(CollectionPuzzleLayer::kReturnTag);
    ASSERT_NE(menu, nullptr);
    // Counted after both layers are open, since each opening clicks as well.
    const std::size_t clicks = env_.Effects().size();
    h().TapNode(menu->getChildren().front());
    EXPECT_EQ(env_.Effects().size(), clicks + 1);
    EXPECT_EQ(Top(), below);
    EXPECT_TRUE(Shown(below));
}

}  // namespace
