#pragma once

#include "engine/base/Geometry.h"
#include "utils/table_view_data_source.h"
#include "utils/table_view_delegate.h"
#include "views/main/place/layer/place_layer.h"

namespace engine {
class Action;
class Array;
class Menu;
class MenuItem;
class MenuItemImage;
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine
class ScriptLabel;
class SpriteButton;
class TableView;

// The bar at the bottom of the place screen: the three mode buttons
// (interview, search, movement), a title and a subtitle, and one content
// area that follows the screen's mode: the typed dialogue line with its
// blinking "next" button, nothing but the titles, or the list of the
// episode's places, which moves the player on a confirmed tap. It also
// shows the mode hint.
class PlaceBottomMenuLayer : public PlaceLayer, public TableViewDelegate, public TableViewDataSource {
public:
    enum Tag {
        kTagArrow = 1,
        kTagBackground = 2,
        kTagTitle = 3,
        kTagMovementTable = 3,
        kTagSubtitle = 4,
        kTagInterviewButton = 5,
        kTagSearchButton = 6,
        kTagMovementButton = 7,
        kTagInterviewButtonActive = 8,
        kTagSearchButtonActive = 9,
        kTagMovementButtonActive = 10,
        kTagContent = 11,
    };
    static constexpr const char* kBackgroundImage = "interview_ui_background.png";
    static constexpr const char* kNextButtonImage = "interview_ui_next_button.png";
    static constexpr const char* kHintImage = "mode_hint.png";
    static constexpr const char* kArrowImage = "movement_button_next.png";
    // The heights of the two title boxes and the gap under them.
    static constexpr float kTitlesHeight = 88;
    // A full fade of the "next" button, either way.
    static constexpr float kNextBlinkSeconds = 0.7f;
    static constexpr float kHintFadeSeconds = 0.25f;
    // The movement list's cells and the arrows' margin from the bar's
    // sides.
    static constexpr float kMovementCellWidth = 190;
    static constexpr float kMovementCellHeight = 147;
    static constexpr float kArrowMargin = 14;
    // The list starts the view with the place before the current one; past
    // this many places it stops where the last ones fill the view.
    static constexpr int kPlacesInView = 3;

    PlaceBottomMenuLayer();
    ~PlaceBottomMenuLayer() override;

    bool InitWithScene(PlaceScene* scene) override;

    void PutBaseUI();
    void MakeInterviewUI();
    void MakeSearchUI();
    void MakeMovementUI();
    // Empty contents and titles, the six buttons hidden and enabled, no
    // hint.
    void SetDefaultUI();
    // The contents and the shown buttons of a mode (a place_scene state).
    void ChangeUIByState(int state);
    void SetInterviewUI();
    void SetSearchUI();
    void SetMovementUI();
    // The title and subtitle (the dialogue passes the speaker's name and
    // job).
    void SetTitle(const char* title, const char* subtitle);

    // While a dialogue runs the other two mode buttons are off; its end
    // brings the normal interview button back.
    void SetInterviewButtonMode(bool on);
    void StartScriptNextButtonAnimation();
    void StopScriptNextButtonAnimation();
    void PerformScriptNextButtonAnimation(float dt);

    // The mode hint.
    // No mode shown and no popup open on the running scene.
    bool IsNonState() const;
    void SetHint(engine::Node* node);
    void SetHintForInterview();
    void SetHintForSearch();
    void SetHintForMovement();
    void SetHintLayerEnable();
    void ClearHint();
    void LoadHintAction();

    // After a place was unlocked.
    void ReloadMovementTableView();
    void ScrollToCurrentPlace();

    // Callbacks.
    void OnChangeUIButtonClicked(engine::Ref* sender);
    void OnScriptNextButtonClicked(engine::Ref* sender);
    void OnHintLayerTouched(engine::Ref* sender);
    void OnMovementPopupYesClicked(engine::Ref* sender);
    void OnMovementPopupNoClicked(engine::Ref* sender);

    // The movement table's data source and delegate; any other table is
    // answered as an empty one.
    void tableCellTouched(TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}
    engine::Size cellSizeForTable(TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(TableView* table) override;
    engine::Size MovementTableCellSizeForTable(TableView* table);
    unsigned int MovementTableNumberOfCellsInTableView(TableView* table);
    engine::TableViewCell* MovementTableCellAtIndex(TableView* table, unsigned int index);
    // The tutorial gate, then "already here", "locked" or the confirmation
    // of the move.
    void MovementTableCellTouched(engine::TableViewCell* cell);
    // The index the list scrolls to for the current place (see
    // ScrollToCurrentPlace); -1 without a current place.
    static int MovementScrollIndex(engine::Array* places, const char* current_entity_id);

    engine::MenuItem* shown_interview_button() const { return shown_interview_button_; }
    engine::MenuItem* shown_search_button() const { return shown_search_button_; }
    engine::MenuItem* shown_movement_button() const { return shown_movement_button_; }
    ScriptLabel* script_label() const { return script_label_.get(); }
    engine::Sprite* script_next_button_image() const { return script_next_button_image_.get(); }
    TableView* movement_table_view() const { return movement_table_view_.get(); }
    engine::LabelTTF* title() const { return title_.get(); }
    engine::LabelTTF* subtitle() const { return subtitle_.get(); }
    engine::Node* content() const { return content_.get(); }
    SpriteButton* hint_layer() const { return hint_layer_.get(); }
    engine::MenuItem* next_menu_item() const { return next_menu_item_.get(); }
    engine::MenuItem* button(Tag tag) const;
    engine::Sprite* left_arrow() const { return left_arrow_.get(); }
    engine::Sprite* right_arrow() const { return right_arrow_.get(); }

private:
    engine::MenuItem* MakeModeButton(int number, bool active, Tag tag);
    void ShowButtons(engine::MenuItem* interview, engine::MenuItem* search, engine::MenuItem* movement);

    // Each with a reference of the bar's own.
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::LabelTTF> title_;
    engine::RefPtr<engine::LabelTTF> subtitle_;
    engine::RefPtr<engine::MenuItem> interview_button_;
    engine::RefPtr<engine::MenuItem> interview_button_active_;
    engine::MenuItem* shown_interview_button_ = nullptr;
    engine::RefPtr<engine::MenuItem> search_button_;
    engine::RefPtr<engine::MenuItem> search_button_active_;
    engine::MenuItem* shown_search_button_ = nullptr;
    engine::RefPtr<engine::MenuItem> movement_button_;
    engine::RefPtr<engine::MenuItem> movement_button_active_;
    engine::MenuItem* shown_movement_button_ = nullptr;
    engine::RefPtr<engine::Node> content_;
    engine::RefPtr<engine::Menu> mode_menu_;
    engine::RefPtr<ScriptLabel> script_label_;
    engine::RefPtr<engine::Menu> next_menu_;
    engine::RefPtr<engine::MenuItem> next_menu_item_;
    engine::RefPtr<engine::Sprite> script_next_button_image_;
    bool blink_in_ = true;
    engine::RefPtr<engine::Sprite> left_arrow_;
    engine::RefPtr<engine::Sprite> right_arrow_;
    engine::RefPtr<TableView> movement_table_view_;
    engine::RefPtr<SpriteButton> hint_layer_;
    engine::RefPtr<engine::Action> hint_action_;
};
