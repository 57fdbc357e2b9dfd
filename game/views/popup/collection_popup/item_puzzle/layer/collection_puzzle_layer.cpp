/*
 * Shows the played and unplayed puzzles of one episode at a time, with a bookmark tab for each of
 * the first episodes. A tap on a tab runs OnBookmarkClicked, which swaps the tab pictures and
 * calls OpenBookmark; that notes the bookmark and has LoadUserPuzzleList fetch, sort and show the
 * rows. The opening tab takes the same path. The layer is the table's own data source and
 * delegate, so episode_list_, user_puzzle_list_ and current_bookmark_ decide what the rows show. A
 * tap on a played row starts that puzzle again.
 */
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_layer.h"

#include <algorithm>
#include <string>

#include "backbone/container_extensions/ArraySort/ArraySort.h"
#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/episode_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/table_view.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_cell.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_layer";
const engine::Color3B kTitleColor(255, 255, 255);
const engine::Point kIconAt(54, 28);  // from the top bar's left and top edges
constexpr float kTitleGap = 14;
constexpr float kTitleDrop = 30;
constexpr float kReturnMargin = 14;

engine::Sprite* PictureOrEmpty(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

// Active bookmark n has tag 2(n - 1), inactive bookmark n the next one.
int BookmarkTag(int n, bool active) {
    // Bookmark 3 gives 4 when active and 5 when not, so five bookmarks fill 0 to 9. The same
    // number is the item's index in bookmarks_.
    return 2 * (n - 1) + (active ? 0 : 1);
}

}  // namespace

namespace collection_puzzle {

// Orders by clear time, earliest first; anything that is not a UserPuzzle counts as time 0. The
// times are compared, not subtracted, since a difference of longs may not fit the int result.
int _userPuzzleCompare(engine::Ref* a, engine::Ref* b) {
    const auto* first = engine::as<UserPuzzle>(a);
    const auto* second = engine::as<UserPuzzle>(b);
    const long ta = first ? first->clear_time() : 0;
    const long tb = second ? second->clear_time() : 0;
    if (ta < tb) return -1;
    if (ta > tb) return 1;
    return 0;
}

}  // namespace collection_puzzle

CollectionPuzzleLayer::CollectionPuzzleLayer() = default;

CollectionPuzzleLayer::~CollectionPuzzleLayer() {
    // The table may outlive this layer until the frame's drain.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

// The order matters: PutBaseUI makes the top bar and the panel that the next steps measure and
// fill, and SetDefaultBookmark needs the episodes, the tabs and the table in place.
bool CollectionPuzzleLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    LoadEpisodeData();
    PutBaseUI();
    PutTitle();
    PutReturnButton();
    PutMainUI();
    PutBookMark();
    SetDefaultBookmark();
    set_controlled_by_back(true);
    return true;
}

void CollectionPuzzleLayer::LoadEpisodeData() {
    set_episode_list(DataController::SharedController()->GetEpisodeList());
}

// ---- the view

void CollectionPuzzleLayer::PutBaseUI() {
    const engine::Size win = engine::Director::shared().getWinSize();
    engine::Sprite* block = PictureOrEmpty(kBlockImage);
    block->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(block, 0);

    top_bar_ = PictureOrEmpty(kTopBarImage);
    top_bar_->setAnchorPoint(engine::Point(0.5f, 1));
    top_bar_->setPosition(engine::Point(win.width * 0.5f, win.height));
    addChild(top_bar_, kTopBarTag, kTopBarTag);

    main_panel_ = PictureOrEmpty(kMainPanelImage);
    main_panel_->setAnchorPoint(engine::Point(0.5f, 1));
    // The panel hangs by its top edge, kPanelGap below the bar, so its y position is also the
    // height of its top edge. PutMainUI relies on that.
    main_panel_->setPosition(
        engine::Point(win.width * 0.5f, win.height - top_bar_->getContentSize().height - kPanelGap));
    addChild(main_panel_, kMainPanelTag, kMainPanelTag);
}

void CollectionPuzzleLayer::PutTitle() {
    const engine::Size bar = top_bar_->getContentSize();
    engine::Sprite* icon = PictureOrEmpty(kIconImage);
    icon->setAnchorPoint(engine::Point(0, 1));
    icon->setPosition(engine::Point(kIconAt.x, bar.height - kIconAt.y));
    top_bar_->addChild(icon, kIconTag, kIconTag);

    engine::LabelTTF* title =
        engine::LabelTTF::create(center_popup::LocalizedText("collection_item_puzzle"), kFont, kFontSize);
    title->setColor(kTitleColor);
    title->setAnchorPoint(engine::Point(0, 1));
    // The icon is anchored at its left edge, so its width leads straight to its right edge: an
    // icon 40 wide at 54 puts the title at 54 + 40 + 14 = 108.
    title->setPosition(
        engine::Point(icon->getPositionX() + icon->getContentSize().width + kTitleGap, bar.height - kTitleDrop));
    top_bar_->addChild(title, kTitleTag, kTitleTag);
}

void CollectionPuzzleLayer::PutReturnButton() {
    const engine::Size bar = top_bar_->getContentSize();
    engine::MenuItemSprite* item =
        MakeMenuItemSprite(kReturnImage, this, engine::objectHandler(&CollectionPuzzleLayer::OnReturnButtonClicked));
    item->setAnchorPoint(engine::Point(1, 1));
    item->setPosition(engine::Point(bar.width - kReturnMargin, bar.height - kReturnMargin));
    item->setTag(kReturnTag);
    engine::Menu* menu = engine::Menu::create(item);
    // The menu holds the item by now, so the reference that came with it can go.
    item->release();
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu->setPosition(engine::Point(0, 0));
    top_bar_->addChild(menu, kReturnTag, kReturnTag);
}

void CollectionPuzzleLayer::PutMainUI() {
    const engine::Size panel = main_panel_->getContentSize();
    // From the window's bottom up to a little below the panel's top edge.
    const engine::Size view(panel.width - 2 * kTableInset, main_panel_->getPositionY() - 2 * kTableInset);
    table_ = new TableView;
    table_->initWithViewSize(view, nullptr);
    table_->setAnchorPoint(engine::Point(0, 0));
    table_->setPosition(engine::Point(kTableInset, 0));
    table_->setDirection(kScrollViewDirectionVertical);
    table_->setVerticalFillOrder(kTableViewFillTopDown);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setBounceable(true);
    table_->setScrollbar(true);
    table_->setLockScrollInsetForFit(true);
    table_->setPaging(false);
    addChild(table_, kTableTag, kTableTag);
    // Gives back the reference from new once the layer holds the table as its child.
    table_->release();
}

// Leaves a reference on every item, which PutBookMark gives back after adding the item to the
// menu. The two must therefore run as a pair.
void CollectionPuzzleLayer::MakeBookmark() {
    for (int n = 1; n <= kBookmarkCount; ++n) {
        for (bool active : {true, false}) {
            const std::string file = engine::String::createWithFormat(
                                         "collection_puzzle_bookmark_%02d_%s.png", n, active ? "active" : "unactive")
                                         ->str();
            engine::MenuItemSprite* item = MakeMenuItemSprite(
                file.c_str(), this, engine::objectHandler(&CollectionPuzzleLayer::OnBookmarkClicked));
            item->setAnchorPoint(engine::Point(0, 1));
            item->setTag(BookmarkTag(n, active));
            bookmarks_[BookmarkTag(n, active)] = item;
        }
    }
}

void CollectionPuzzleLayer::PutBookMark() {
    MakeBookmark();
    const float y = main_panel_->getContentSize().height + kBookmarkRise;
    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    menu->setPosition(engine::Point(0, 0));
    // x starts afresh for each state, so the active and inactive pictures of a bookmark share one
    // place if their widths agree; ShowBookmarksUnactive and OnBookmarkClicked then choose which
    // of them is visible.
    for (bool active : {true, false}) {
        float x = kBookmarkLeft;
        for (int n = 1; n <= kBookmarkCount; ++n) {
            engine::MenuItemSprite* item = bookmarks_[BookmarkTag(n, active)];
            // Steps by the item's own width, not that of the one before it, so even spacing needs
            // pictures of equal width.
            if (n > 1) x += item->getContentSize().width + kBookmarkGap;
            item->setPosition(engine::Point(x, y));
            menu->addChild(item);
            item->release();
        }
    }
    main_panel_->addChild(menu, kBookmarkMenuTag, kBookmarkMenuTag);
}

engine::MenuItemSprite* CollectionPuzzleLayer::bookmark_item(int n, bool active) const {
    // Checked first because n turns into an array index.
    if (n < 1 || n > kBookmarkCount) return nullptr;
    return bookmarks_[BookmarkTag(n, active)];
}

// ---- bookmarks

int CollectionPuzzleLayer::TabCount() const {
    const int episodes = episode_list_ ? static_cast<int>(episode_list_->count()) : 0;
    // Three episodes give three tabs, eight give five. The cast hands std::min a temporary, as it
    // takes its arguments by reference.
    return std::min(episodes, static_cast<int>(kBookmarkCount));
}

void CollectionPuzzleLayer::ShowBookmarksUnactive(int count) {
    // Hiding all items first also takes away the active picture of the tab that was open; the loop
    // below then brings back the inactive ones.
    for (engine::MenuItemSprite* item : bookmarks_)
        if (item) item->setVisible(false);
    const int shown = std::min(count, static_cast<int>(kBookmarkCount));
    for (int n = 1; n <= shown; ++n)
        if (engine::MenuItemSprite* item = bookmark_item(n, false)) item->setVisible(true);
}

void CollectionPuzzleLayer::OnBookmarkClicked(engine::Ref* sender) {
    PlayButtonClickEffect();
    auto* item = engine::as<engine::MenuItem>(sender);
    // Even tags belong to active pictures, whose bookmark is already open, so a tap on one stops
    // here.
    if (!item || item->getTag() % 2 == 0) return;
    // Reverses BookmarkTag for an inactive item: tag 5 gives (5 + 1) / 2 = 3.
    const int n = (item->getTag() + 1) / 2;
    // Must come before the swap below, since it hides every active picture and shows the tapped
    // tab's inactive one again.
    ShowBookmarksUnactive(episode_list_ ? static_cast<int>(episode_list_->count()) : 0);
    item->setVisible(false);
    if (engine::MenuItemSprite* active = bookmark_item(n, true)) active->setVisible(true);
    OpenBookmark(n - 1);
}

void CollectionPuzzleLayer::OpenBookmark(int index) {
    auto* episode = episode_list_ && index >= 0
                        ? engine::as<UserEpisode>(episode_list_->objectAtIndex(static_cast<std::size_t>(index)))
                        : nullptr;
    // A tab is shown only for an episode of the list.
    if (!episode) return;
    // Set before the rows are loaded, because tableCellAtIndex reads it for the colour of the
    // badge.
    current_bookmark_ = index + 1;
    LoadUserPuzzleList(episode->system_key());
}

void CollectionPuzzleLayer::SetDefaultBookmark() {
    if (TabCount() == 0) {
        ShowBookmarksUnactive(0);
        return;
    }
    // The current episode's order picks the tab. Without a current episode, the first key the
    // static table returns decides, and 1 stands if that yields nothing.
    int order = 1;
    if (UserEpisode* current = DataController::SharedController()->GetCurEpisode()) {
        order = current->GetOrder();
    } else {
        ModelManager* model = DataController::SharedController()->model();
        engine::Dictionary* episodes = model ? model->GetStaticDataDicByParentKey("episodes") : nullptr;
        const std::vector<std::string> keys = episodes ? episodes->allKeys() : std::vector<std::string>();
        if (keys.empty()) {
            PM_FAILED_CHECK(kSourcePath);
        } else if (auto* first = engine::as<EpisodeStatic>(episodes->objectForKey(keys.front()))) {
            order = first->order();
        }
    }
    // An order beyond the tabs goes to the first one: 4 stays 4, but 7 becomes 1.
    int bookmark = order >= 2 && order <= kBookmarkCount ? order : 1;
    // Episodes missing from the list leave fewer tabs than the order counts:
    // the last tab shown stands for it.
    bookmark = std::min(bookmark, TabCount());
    // Goes through the tap handler so that tab pictures and rows are set in one place;
    // PlayButtonClickEffect therefore runs on opening as well.
    OnBookmarkClicked(bookmark_item(bookmark, false));
}

// ---- rows

void CollectionPuzzleLayer::LoadUserPuzzleList(const char* episode_key) {
    engine::Array* puzzles =
        episode_key ? DataController::SharedController()->GetUserPuzzlesByEpisodeKey(episode_key, false, false)
                    : nullptr;
    // The most recently cleared first.
    ArraySort::qsortArrayWithCompareFunc(puzzles, collection_puzzle::_userPuzzleCompare, false);
    set_user_puzzle_list(puzzles);
    if (!table_) return;
    // The reload comes first so that the inset and the least offset are worked out from the new
    // rows. That offset brings the top of the list into view, so each bookmark opens at its first
    // row.
    table_->reloadData();
    table_->updateInset();
    table_->setContentOffset(engine::Point(0, table_->minContainerOffset().y), false);
}

engine::Size CollectionPuzzleLayer::cellSizeForTable(TableView*) {
    // One size for every row; the cell places its parts at fixed points and does not adapt to
    // another size.
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned int CollectionPuzzleLayer::numberOfCellsInTableView(TableView*) {
    // No list yet means no rows, so the table can be set up before a bookmark is opened.
    return user_puzzle_list_ ? static_cast<unsigned int>(user_puzzle_list_->count()) : 0;
}

engine::TableViewCell* CollectionPuzzleLayer::tableCellAtIndex(TableView* table, unsigned int index) {
    auto* cell = engine::as<CollectionPuzzleCell>(table ? table->dequeueCell() : nullptr);
    if (!cell) cell = CollectionPuzzleCell::create();
    auto* puzzle = user_puzzle_list_ ? engine::as<UserPuzzle>(user_puzzle_list_->objectAtIndex(index)) : nullptr;
    // Rows count from 1, so index 0 shows as number 1. An entry that is not a UserPuzzle goes in
    // as null, and the cell shows its cover.
    cell->ReloadWithData(puzzle, static_cast<int>(index) + 1, current_bookmark_);
    return cell;
}

void CollectionPuzzleLayer::tableCellTouched(TableView*, engine::TableViewCell* touched) {
    PlayButtonClickEffect();
    auto* cell = engine::as<CollectionPuzzleCell>(touched);
    // The cell remembers the puzzle it was last filled with, so no index has to be looked up.
    UserPuzzle* puzzle = cell ? cell->user_puzzle() : nullptr;
    // The same test by which the cell shows its cover, so a covered row does not react beyond the
    // click effect.
    if (!puzzle || !puzzle->IsPlayed()) return;
    // A replay: no story action and no one to call back, and nothing scored.
    SceneController* scenes = SceneController::SharedController();
    // The scene's data has to be in place before ChangeScene is called.
    scenes->InitData(kPM_SCENE_STATE_PUZZLE, false, nullptr, nullptr, nullptr, puzzle, true);
    scenes->ChangeScene();
}

void CollectionPuzzleLayer::scrollViewDidScroll(ScrollView*) {}

void CollectionPuzzleLayer::scrollViewDidZoom(ScrollView*) {}

// ---- closing

void CollectionPuzzleLayer::OnReturnButtonClicked(engine::Ref* sender) {
    PlayButtonClickEffect();
    auto* item = engine::as<engine::MenuItem>(sender);
    // Keeps the button from taking another tap while ClosePopup runs.
    if (item) item->setEnabled(false);
    ClosePopup();
    if (item) item->setEnabled(true);
}
