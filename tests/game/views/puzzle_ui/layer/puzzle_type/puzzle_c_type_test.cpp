// The search pages: the picture, the strip of description pages and its
// dots, and the search game only for its two keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/label/LabelTTF.h"
#include "model/static/abstract_static_data.h"
#include "model/user/user_puzzle.h"
#include "puzzles/search/manager/puzzle_search_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "utils/table_view.h"
#include "utils/velto_page_view_controller.h"
#include "views/puzzle_ui/entity/puzzle_desc_cell.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_c_type.h"

namespace {

// Plays one puzzle of the fixture data at a time inside the puzzle frame and reaches its type view
// from there. Pointers handed out by the helpers belong to the frame, so they must not be used
// after the play has been left.
class SearchPagesTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    PuzzleCType* Play(const char* key) {
        PuzzleRootLayer* frame = env_.Play(key);
        return frame ? engine::as<PuzzleCType>(frame->type_view()) : nullptr;
    }
    // A leftward swipe across the strip.
    void SwipeLeft(PuzzleCType* pages) {
        // The start is given in the strip's own coordinates and converted, so the swipe lands on
        // the strip wherever the layout puts it.
        const engine::Point start = pages->table_view()->convertToWorldSpace(engine::Point(500, 60));
        h().Drag(start, start - engine::Point(400, 0), 12);
        h().StepSeconds(0.5);
    }
    // With no description cell current the text is empty, so a missing page shows up as a mismatch
    // instead of a null access.
    std::string PageText(PuzzleCType* pages) const {
        auto* cell = engine::as<PuzzleDescCell>(pages->table_view()->GetCurrentCell());
        return cell ? cell->label()->getString() : "";
    }

    testing_support::PuzzleEnvironment env_;
};

TEST_F(SearchPagesTest, PagesSwipeAndTheirDotsFollow) {
    PuzzleCType* pages = Play("p_pages_1");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(env_.Frame()->game_board(), pages->picture());
    EXPECT_EQ(pages->picture()->getOpacity(), PuzzleCType::kPictureOpacity);
    EXPECT_EQ(pages->page_dots()->count(), 3);
    EXPECT_EQ(pages->page_dots()->selected_index(), 0);
    EXPECT_EQ(PageText(pages), "page 1");
    SwipeLeft(pages);
    EXPECT_EQ(pages->page_dots()->selected_index(), 1);
    SwipeLeft(pages);
    EXPECT_EQ(pages->page_dots()->selected_index(), 2);
    EXPECT_EQ(PageText(pages), "page 3");
    // Past the last page it stays there.
    SwipeLeft(pages);
    EXPECT_EQ(pages->page_dots()->selected_index(), 2);
}

TEST_F(SearchPagesTest, PuzzleWithoutPagesShowsAnEmptyStripAndNoDots) {
    PuzzleCType* pages = Play("p_pages_2");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->numberOfCellsInTableView(pages->table_view()), 0u);
    EXPECT_TRUE(pages->table_view()->liveCells().empty());
    EXPECT_TRUE(pages->page_dots()->dots().empty());
}

TEST_F(SearchPagesTest, OnlyTheTwoSearchKeysHaveAGameOnThePicture) {
    // Emptied first, so the log line checked below must come from this play.
    h().capture().clear();
    PuzzleCType* pages = Play("p_pages_1");
    // A key without a row still gets its type view; just the manager stays null.
    EXPECT_EQ(pages->puzzle_manager(), nullptr);
    EXPECT_TRUE(h().capture().logged("[PUZZLE] no kind for the key p_pages_1"));
    env_.Leave();

    // The search key reaches its row: the search game plays on the picture.
    env_.Puzzle("p_pages_1")->static_data()->set_system_key("p_search_1");
    // The fixture is still asked for the same puzzle by its old name, while the type view now sees
    // the changed system key.
    pages = Play("p_pages_1");
    ASSERT_NE(pages, nullptr);
    EXPECT_NE(engine::as<PuzzleSearchManager>(pages->puzzle_manager()), nullptr);
    // The dots still follow the description pages, which the new key leaves as they were.
    EXPECT_EQ(pages->page_dots()->count(), 3);
}

}  // namespace
