/*
 * Runs a scrolling table of cells in a real scene and steers it with simulated fingers. Rows is
 * data source and delegate at once: it hands out cells and notes what the table asks and reports,
 * and the tests compare those notes with the table's offset, index and live cells. The fixture
 * puts the table into a layer that alone holds it, so emptying or removing the layer destroys the
 * table. Gestures and snaps need frames to play out, so time is stepped before a resting state is
 * read.
 */
#include "utils/table_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "utils/velto_page_view_controller.h"

namespace {

// Cells on demand, recycled where the table offers one; every question the
// table asks is counted.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Rows(unsigned int count, engine::Size size) : count_(count), size_(size) {}

    engine::Size cellSizeForTable(TableView*) override {
        ++questions;
        return size_;
    }
    // Takes a recycled cell first and creates one when there is none, so made is the number of
    // distinct cells and reused the number of times an old one came back. requested keeps
    // duplicates, so a cell asked for twice shows.
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override {
        ++questions;
        requested.push_back(index);
        engine::TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = engine::TableViewCell::create();
            ++made;
        }
        cell->setContentSize(size_);
        return cell;
    }
    unsigned int numberOfCellsInTableView(TableView*) override {
        ++questions;
        return count_;
    }
    // The index is noted before on_touch runs, because that callback may destroy the table and the
    // cell with it. An unset on_touch is skipped, since calling an empty std::function throws.
    void tableCellTouched(TableView*, engine::TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
        if (on_touch) on_touch();
    }
    void tableViewDidScroll(TableView*) override { ++did_scroll; }
    void scrollViewDidScroll(ScrollView*) override { ++scroll_notices; }
    void scrollViewDidZoom(ScrollView*) override {}

    unsigned int count_;
    engine::Size size_;
    int questions = 0;
    int made = 0;
    int reused = 0;
    int did_scroll = 0;
    int scroll_notices = 0;
    std::vector<unsigned int> requested;
    std::vector<unsigned int> touched;
    std::function<void()> on_touch;
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        owner_ = engine::Layer::create();
        scene_->addChild(owner_);
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }

    // A table of `view` size at (0, 100) in the owner layer.
    TableView* Table(Rows& rows, ScrollViewDirection direction, engine::Size view,
                     TableViewVerticalFillOrder order = kTableViewFillTopDown, bool paging = false) {
        // The new table starts with one reference, addChild adds the layer's, and release gives up
        // the first. The returned pointer is therefore valid as long as the table stays a child of
        // owner_.
        auto* table = new TableView;
        table->initWithViewSize(view, nullptr);
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->setPaging(paging);
        // Paging brings its own margin of half a page, so the default ratio is left out there and
        // that margin stands.
        if (!paging) table->setInsetRatio(ScrollView::kDefaultInsetRatio);
        table->setPosition(engine::Point(0, 100));
        owner_->addChild(table);
        table->release();
        table->reloadData();
        return table;
    }
    static std::set<unsigned int> Live(const TableView* table) {
        std::set<unsigned int> live;
        for (const auto& cell : table->liveCells()) live.insert(cell->getIdx());
        return live;
    }

    testing_support::UiEnvironment env_;
    engine::Scene* scene_ = nullptr;
    engine::Layer* owner_ = nullptr;
};

TEST_F(TableViewTest, OnlyTheCellsInSightLiveAndScrolledOutOnesAreReused) {
    struct Case {
        unsigned int count;
        std::set<unsigned int> at_top;
    };
    // A 400 x 300 view over rows 100 high: three rows, and the row that
    // starts right at the view's lower edge when there is one.
    const Case cases[] = {{1, {0}}, {3, {0, 1, 2}}, {100, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Rows rows(c.count, engine::Size(400, 100));
        TableView* table = Table(rows, kScrollViewDirectionVertical, engine::Size(400, 300));
        EXPECT_EQ(table->getContentSize().height, 100.0f * c.count);
        EXPECT_EQ(Live(table), c.at_top);
        if (c.count == 3) {
            // Top-down: cell 0 at the top of the content.
            EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 200);
        }
        if (c.count == 100) {
            // The finger pulls the content up by 200 points, which brings later rows into view,
            // and the three seconds let the glide come to rest. Wherever it stops, a 300-high view
            // meets at most four rows of 100.
            h().Drag(engine::Point(200, 150), engine::Point(200, 350), 20);
            h().StepSeconds(3);
            const std::set<unsigned int> live = Live(table);
            ASSERT_FALSE(live.empty());
            EXPECT_GT(*live.begin(), 0u);
            EXPECT_LE(live.size(), 4u);
            // Cells went out of sight and came back for the new rows.
            EXPECT_GT(rows.reused, 0);
            // Four cells existed before the drag, so scrolling may add at most one more; the other
            // rows have to be served by recycling.
            EXPECT_LE(rows.made, 5);
            for (unsigned int i : live) EXPECT_EQ(table->cellAtIndex(i)->getIdx(), i);
        }
        // The table has to go while rows still exists: it points to rows as data source and
        // delegate, and rows ends with this pass of the loop.
        owner_->removeAllChildrenWithCleanup(true);
    }
}

// Cell i lies at y 100 * i in a content 500 high. Scrolled to its top, the view shows 200..500:
// cells 2, 3 and 4. At offset 0 it shows 0..300, and cell 3, which starts exactly at 300, lives
// too.
TEST_F(TableViewTest, BottomUpFillPutsCellZeroAtTheBottom) {
    Rows rows(5, engine::Size(400, 100));
    TableView* table =
        Table(rows, kScrollViewDirectionVertical, engine::Size(400, 300), kTableViewFillBottomUp);
    EXPECT_EQ(table->getVerticalFillOrder(), kTableViewFillBottomUp);
    // The content starts at its top, where the last cells are.
    EXPECT_EQ(Live(table), (std::set<unsigned int>{2, 3, 4}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(4)->getPositionY(), 400);
    table->setContentOffset(engine::Point(0, 0), false);
    EXPECT_EQ(Live(table), (std::set<unsigned int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 0);
}

// There is no valid index here, yet the index methods answer 0 and not a negative number. Code
// that wants the cell must check GetCurrentCell for null, as the index does not reveal an empty
// table.
TEST_F(TableViewTest, EmptyTableAsksForNoCellAndClampsItsIndexToZero) {
    Rows rows(0, engine::Size(400, 100));
    TableView* table = Table(rows, kScrollViewDirectionVertical, engine::Size(400, 300));
    EXPECT_EQ(table->getContentSize().height, 0);
    EXPECT_TRUE(rows.requested.empty());
    EXPECT_EQ(rows.did_scroll, 0);
    EXPECT_EQ(table->GetCurrentIndex(), 0);
    EXPECT_EQ(table->IndexFromOffset(engine::Point(0, 5000)), 0);
    EXPECT_EQ(table->GetCurrentCell(), nullptr);
    h().Tap(engine::Point(200, 200));
    h().Drag(engine::Point(200, 200), engine::Point(200, 300));
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(rows.did_scroll, 0);
}

// IndexFromOffset takes a place inside the content: -150 lies before cell 0 and 5000 past the end
// at 600, so they clamp to 0 and 2. The content offset has the opposite sign and turns negative
// when scrolling forward. GetCurrentIndex changes at half a cell: with cells 200 wide, -99 still
// gives 0 and -100 gives 1.
TEST_F(TableViewTest, IndexOfAnOffsetBeforeTheFirstCellIsZero) {
    Rows rows(3, engine::Size(200, 300));
    TableView* table = Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300));
    EXPECT_EQ(table->IndexFromOffset(engine::Point(-150, 0)), 0);
    EXPECT_EQ(table->IndexFromOffset(engine::Point(5000, 0)), 2);
    EXPECT_EQ(table->GetCurrentIndex(), 0);
    table->setContentOffset(engine::Point(-99, 0), false);
    EXPECT_EQ(table->GetCurrentIndex(), 0);
    table->setContentOffset(engine::Point(-100, 0), false);
    EXPECT_EQ(table->GetCurrentIndex(), 1);
}

TEST_F(TableViewTest, TapOfFivePointsReportsTheCellAndSixDoNot) {
    Rows rows(100, engine::Size(400, 100));
    TableView* table = Table(rows, kScrollViewDirectionVertical, engine::Size(400, 300));
    (void)table;
    // The top row of the view lies at y 300..400 in the window.
    h().Drag(engine::Point(200, 350), engine::Point(200, 355), 1);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0}));
    // Lets the first gesture settle before the next finger goes down. The second drag also stays
    // inside row 0, so its length alone keeps it from being a touch.
    h().StepSeconds(1);
    h().Drag(engine::Point(200, 350), engine::Point(200, 344), 1);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0}));
}

TEST_F(TableViewTest, PagingMovesAtMostOnePagePerRelease) {
    struct Case {
        float from;  // where the finger goes down, inside the 200-wide view
        float drag;  // its movement along x
        int page;    // the page it comes to rest on, from page 1
    };
    // Page 1 rests at offset -200, and turning the page takes a drag of more than half a page, 100
    // points. A drag of -101 leaves the table at -301 and it goes on to -400; a drag of -100
    // leaves it at -300 and it returns to -200. Even -190 turns just one page.
    const Case cases[] = {{190, -101, 2}, {190, -100, 1}, {195, -190, 2},
                          {10, 101, 0},   {10, 100, 1},   {10, 60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        Rows rows(3, engine::Size(200, 300));
        TableView* table =
            Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300), kTableViewFillTopDown, true);
        table->ScrollAtIndex(1, false);
        EXPECT_EQ(table->GetCurrentIndex(), 1);
        h().Drag(engine::Point(c.from, 250), engine::Point(c.from + c.drag, 250), 10);
        h().StepSeconds(0.5);
        EXPECT_FLOAT_EQ(table->getContentOffset().x, -200.0f * c.page);
        EXPECT_EQ(table->GetCurrentIndex(), c.page);
        EXPECT_TRUE(rows.touched.empty());
        owner_->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(TableViewTest, PagingPastTheFirstOrLastPageNeverLeavesTheContent) {
    struct Case {
        unsigned int count;
        unsigned int start;
        float from;
        float drag;
        int page;
    };
    // The overscroll margin is half a page, so a release past an end is at
    // most half a page away and comes back.
    const Case cases[] = {{1, 0, 195, -190, 0},
                          {1, 0, 5, 190, 0},
                          {100, 99, 195, -190, 99},
                          {100, 0, 5, 190, 0},
                          {100, 50, 195, -150, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cells from " << c.start);
        Rows rows(c.count, engine::Size(200, 300));
        TableView* table =
            Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300), kTableViewFillTopDown, true);
        // The last case is the ordinary one: from page 50 a drag of -150 exceeds half a page and
        // turns to page 51, at offset -10200. The other four pull beyond an end and must return to
        // their start.
        table->ScrollAtIndex(c.start, false);
        h().Drag(engine::Point(c.from, 250), engine::Point(c.from + c.drag, 250), 10);
        h().StepSeconds(0.5);
        EXPECT_FLOAT_EQ(table->getContentOffset().x, -200.0f * c.page);
        EXPECT_EQ(table->GetCurrentIndex(), c.page);
        EXPECT_LE(table->liveCells().size(), 2u);
        owner_->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(TableViewTest, TapOnAPagingTableReportsTheCellAndDoesNotSnap) {
    Rows rows(3, engine::Size(200, 300));
    TableView* table =
        Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300), kTableViewFillTopDown, true);
    h().Drag(engine::Point(100, 250), engine::Point(96, 250), 2);
    h().StepSeconds(0.5);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0}));
    // The content stays where the finger left it.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -4);
}

TEST_F(TableViewTest, PagingSwitchesTheGlideOffAndWidensTheMargin) {
    Rows rows(3, engine::Size(200, 300));
    TableView* table = Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300));
    table->setPaging(true);
    EXPECT_FALSE(table->isDecelerationOn());
    EXPECT_FLOAT_EQ(table->getMaxInset().x, 100);
    table->setPaging(false);
    EXPECT_TRUE(table->isDecelerationOn());
    EXPECT_FLOAT_EQ(table->getInsetRatio(), 0.5f);
    // A page snap tells the delegate once and updates the cells.
    table->setPaging(true);
    rows.scroll_notices = 0;
    table->ScrollAtOffset(engine::Point(-200, 0), true);
    // Read before a frame has run: the notice goes out and the page offset holds the target as
    // soon as the animation is requested, while the content arrives during the 0.3 seconds below.
    EXPECT_EQ(rows.scroll_notices, 1);
    EXPECT_EQ(table->getPageOffset(), engine::Point(-200, 0));
    h().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -200);
    EXPECT_EQ(Live(table), (std::set<unsigned int>{1, 2}));
}

TEST_F(TableViewTest, CellTapThatFreesTheTablesOwnerIsSafe) {
    // Once the callback has set gone, a question about the count or the cell size is tallied in
    // asked_after. The table must not turn to its data source again after the touch, because by
    // then it no longer exists.
    struct Probe : Rows {
        using Rows::Rows;
        bool gone = false;
        int asked_after = 0;
        unsigned int numberOfCellsInTableView(TableView* t) override {
            if (gone) ++asked_after;
            return Rows::numberOfCellsInTableView(t);
        }
        engine::Size cellSizeForTable(TableView* t) override {
            if (gone) ++asked_after;
            return Rows::cellSizeForTable(t);
        }
    } rows(3, engine::Size(200, 300));
    Table(rows, kScrollViewDirectionHorizontal, engine::Size(200, 300), kTableViewFillTopDown, true);
    rows.on_touch = [&] {
        // The owner (the table's parent and only holder) goes in the
        // callback, as a popup closing itself takes its list along.
        rows.gone = true;
        owner_->removeFromParentAndCleanup(true);
    };
    h().Tap(engine::Point(100, 250));
    EXPECT_EQ(rows.touched.size(), 1u);
    EXPECT_EQ(rows.asked_after, 0);
    h().StepFrames(2);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(TableViewTest, ReloadRecyclesEveryLiveCell) {
    Rows rows(10, engine::Size(400, 100));
    TableView* table = Table(rows, kScrollViewDirectionVertical, engine::Size(400, 300));
    const std::set<unsigned int> live = Live(table);
    const int made = rows.made;
    // Clearing the list makes its size count just the questions of the reload. Rows 0 to 3 are
    // live, so four cells go to the recycled list and the same four come out again.
    rows.requested.clear();
    table->reloadData();
    // Every cell was asked for again and every one came from the recycled
    // list.
    EXPECT_EQ(Live(table), live);
    EXPECT_EQ(rows.made, made);
    EXPECT_EQ(rows.requested.size(), live.size());
    EXPECT_EQ(table->recycledCellCount(), 0u);
    // A new fill order reloads at once.
    table->setVerticalFillOrder(kTableViewFillBottomUp);
    table->setContentOffset(engine::Point(0, 0), false);
    EXPECT_EQ(rows.made, made);
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 0);
}

TEST_F(TableViewTest, PageDotsSitAroundTheCentreAndFollowTheSelection) {
    auto* dots = new VeltoPageViewController;
    dots->Init(3, engine::Point(320, 100));
    scene_->addChild(dots);
    dots->release();
    ASSERT_EQ(dots->dots().size(), 3u);
    // For three dots the first stands 60 left of the given x of 320, and the others follow 40
    // apart.
    EXPECT_FLOAT_EQ(dots->dots()[0]->getPositionX(), 260);
    EXPECT_FLOAT_EQ(dots->dots()[1]->getPositionX(), 300);
    EXPECT_FLOAT_EQ(dots->dots()[2]->getPositionX(), 340);
    // Init leaves dot 0 unselected, so its texture can stand for the plain state. Unselected dots
    // share one texture object, which is why comparing pointers is enough.
    engine::Texture2D* plain = dots->dots()[0]->getTexture();
    ASSERT_NE(plain, nullptr);
    dots->SelectIndex(1);
    EXPECT_NE(dots->dots()[1]->getTexture(), plain);
    EXPECT_EQ(dots->dots()[0]->getTexture(), plain);
    // An index past the end selects the last dot, so 7 becomes 2, and the dot selected before
    // turns plain again.
    dots->SelectIndex(7);
    EXPECT_EQ(dots->selected_index(), 2);
    EXPECT_NE(dots->dots()[2]->getTexture(), plain);
    EXPECT_EQ(dots->dots()[1]->getTexture(), plain);
}

}  // namespace
