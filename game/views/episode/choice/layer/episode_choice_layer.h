#pragma once

#include "engine/scene/Layer.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"

namespace engine {
class Array;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class BasePopup;
class EpisodeChoiceManager;
class EpisodeChoiceScene;
class EpisodeChoiceTableCell;
class TableView;
class UserEpisode;

// The episode list's screen: header and return button, the paged table of
// episode cards with previous and next page buttons, and new game and
// continue, each behind a confirmation (a locked episode says so instead).
// It plays the title music while shown and returns to the main menu with
// its button or the back key.
class EpisodeChoiceLayer : public engine::Layer, public TableViewDelegate, public TableViewDataSource {
public:
    // Children of the layer: each z-order is also its tag.
    enum tagLayer {
        kBackgroundTag = 1,
        kHeaderTag = 2,
        kFooterTag = 3,
        kTitleTag = 4,
        kReturnMenuTag = 5,
        kTableTag = 6,
        kPageMenuTag = 7,
        kBottomMenuTag = 8,
    };
    // Buttons inside their menus.
    enum tagButton {
        kPreviousPageTag = 1,
        kNextPageTag = 2,
        kNewGameTag = 2,
        kContinueTag = 3,
    };
    static constexpr float kCellHeight = 596;
    // From the window's edges.
    static constexpr float kEdgeMargin = 14;
    static constexpr float kBottomButtonY = 28;
    static constexpr float kBottomButtonGap = 32;
    // Kept free between the table and the buttons.
    static constexpr float kReservedStrip = 20;
    static constexpr float kTitleFontSize = 30;
    static constexpr float kButtonFontSize = 32;

    EpisodeChoiceLayer();
    ~EpisodeChoiceLayer() override;

    // The layer's set-up (false stops here), then the whole screen. True.
    bool InitWithScene(EpisodeChoiceScene* scene);
    // Takes the manager's list and shows it.
    void ReloadData();

    void PutBaseUI();
    void PutNextButton();
    void PutBottomButton();
    void PutTableView();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void OnAndroidBackButton();

    // The first showing of the list after an episode was finished slams
    // that card's stamp.
    void CheckEpisodeClear();
    void ShowEpisodeCompleteAction();
    void ScrollToCurEpisode();

    void OnNewButtonClicked(engine::Ref* sender);
    void OnContinueButtonClicked(engine::Ref* sender);
    void ShowNewPopup(UserEpisode* episode);
    void ShowContinuePopup(UserEpisode* episode);
    // The confirmations' yes: the popup carries the episode's entity id.
    void NewOK(engine::Ref* popup);
    void ContinueOK(engine::Ref* popup);
    void ShowLockPopup();
    void OnNextButtonClicked(engine::Ref* sender);
    void OnReturnButtonClicked(engine::Ref* sender);

    // ---- table
    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void tableViewDidScroll(TableView* table) override;
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;

    EpisodeChoiceScene* scene() const { return scene_; }
    TableView* table() const { return table_; }
    engine::Sprite* header() const { return header_; }
    engine::MenuItemSprite* return_button() const { return return_button_; }
    engine::MenuItemSprite* previous_button() const { return previous_button_; }
    engine::MenuItemSprite* next_button() const { return next_button_; }
    engine::MenuItemSprite* new_button() const { return new_button_; }
    engine::MenuItemSprite* continue_button() const { return continue_button_; }
    // The card in the middle of the table, or null.
    EpisodeChoiceTableCell* CurrentCell() const;

private:
    // The user episode of the card at the table's current index, or null.
    UserEpisode* CurrentEpisode() const;
    // The main menu, without the intro, in place of this scene.
    void ReturnToTitle();

    EpisodeChoiceScene* scene_ = nullptr;      // not owned
    EpisodeChoiceManager* manager_ = nullptr;  // not owned
    // Held by the layer's node tree.
    engine::Sprite* header_ = nullptr;
    engine::MenuItemSprite* return_button_ = nullptr;
    TableView* table_ = nullptr;
    engine::MenuItemSprite* previous_button_ = nullptr;
    engine::MenuItemSprite* next_button_ = nullptr;
    engine::MenuItemSprite* new_button_ = nullptr;
    engine::MenuItemSprite* continue_button_ = nullptr;
    // The manager's list, not retained.
    engine::Array* episode_list_ = nullptr;
};
