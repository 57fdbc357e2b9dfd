#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine
class PopupDelegate;
class TableView;

namespace collection_puzzle {

// Orders puzzle records by clear time: -1, 0 or 1 as a's is smaller, equal
// or larger than b's.
int _userPuzzleCompare(engine::Ref* a, engine::Ref* b);

}  // namespace collection_puzzle

// The puzzle collection: up to five bookmark tabs, one per episode, and
// the open episode's puzzles with their best score in stars, the most
// recently cleared first and the never played last. A tap on a played
// puzzle plays it again without score: the puzzle scene is pushed over the
// running scene and the collection is there again, unchanged, when it is
// popped.
class CollectionPuzzleLayer : public BasePopup, public TableViewDelegate, public TableViewDataSource {
public:
    static constexpr const char* kBlockImage = "block_bg_70.png";
    static constexpr const char* kTopBarImage = "collection_puzzle_bg_top.png";
    static constexpr const char* kMainPanelImage = "collection_puzzle_main_bg.png";
    static constexpr const char* kIconImage = "popup_collection_puzzle_icon.png";
    static constexpr const char* kReturnImage = "common_button_return.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kFontSize = 30;
    static constexpr int kBookmarkCount = 5;
    static constexpr float kRowWidth = 560;
    static constexpr float kRowHeight = 186;
    // Tags (equal to the z-orders where they are given).
    static constexpr int kTopBarTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kReturnTag = 3;
    static constexpr int kMainPanelTag = 4;
    static constexpr int kTableTag = 5;
    static constexpr int kBookmarkMenuTag = 10;
    // The main panel stands this far below the top bar; the tabs stick out
    // above it.
    static constexpr float kPanelGap = 70;
    static constexpr float kTableInset = 24;
    static constexpr float kBookmarkLeft = 22;
    static constexpr float kBookmarkRise = 46;
    static constexpr float kBookmarkGap = 2;

    CollectionPuzzleLayer();
    ~CollectionPuzzleLayer() override;

    // False, building nothing, when the popup's set-up fails; otherwise the
    // episodes, the view, the bookmarks and the default bookmark opened;
    // closable by the back key.
    virtual bool InitWithDelegate(PopupDelegate* delegate);

    // The player's episode records in episode order.
    virtual engine::Array* episode_list() const { return episode_list_.get(); }
    virtual void set_episode_list(engine::Array* list) { episode_list_ = list; }
    // The rows of the open bookmark, sorted.
    virtual engine::Array* user_puzzle_list() const { return user_puzzle_list_.get(); }
    virtual void set_user_puzzle_list(engine::Array* list) { user_puzzle_list_ = list; }

    // ---- the table
    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;

    void LoadEpisodeData();
    void LoadUserPuzzleList(const char* episode_key);
    void PutBaseUI();
    void PutTitle();
    void PutReturnButton();
    void PutMainUI();
    void MakeBookmark();
    void PutBookMark();
    void OnReturnButtonClicked(engine::Ref* item);
    void OnBookmarkClicked(engine::Ref* item);
    // Bookmark index + 1 opens episode_list[index].
    void OpenBookmark(int index);
    // Only the inactive tabs of the first min(count, 5) episodes shown.
    void ShowBookmarksUnactive(int count);
    void SetDefaultBookmark();

    // 1 to 5; 0 before a bookmark is open.
    int current_bookmark() const { return current_bookmark_; }
    // Bookmark n (1 to 5), active or not; null outside.
    engine::MenuItemSprite* bookmark_item(int n, bool active) const;
    TableView* table_view() const { return table_; }
    engine::Sprite* top_bar() const { return top_bar_; }
    engine::Sprite* main_panel() const { return main_panel_; }

private:
    // The tabs shown: one per episode, at most five.
    int TabCount() const;

    engine::RefPtr<engine::Array> episode_list_;
    engine::RefPtr<engine::Array> user_puzzle_list_;
    // Children of the popup's own tree; the tree owns them.
    engine::Sprite* top_bar_ = nullptr;
    engine::Sprite* main_panel_ = nullptr;
    // Active 1, inactive 1, active 2, ... inactive 5.
    engine::MenuItemSprite* bookmarks_[2 * kBookmarkCount] = {};
    TableView* table_ = nullptr;
    int current_bookmark_ = 0;
};
