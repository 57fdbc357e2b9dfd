#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine
class PopupDelegate;

// The collection hub: three large buttons for the puzzle collection, the
// character collection and the achievement board, and a close button.
// Every button first asks the tutorial gate (inputs 10 to 13); each of the
// three open buttons logs its analytics event and opens its popup blocking
// and shown alone, so the hub waits off the screen until it closes. The
// main menu opens the hub without a delegate, the place screen's top menu
// as its delegate.
class PopupCollectionLayer : public BasePopup {
public:
    static constexpr const char* kPanelImage = "popup_collection_bg.png";
    static constexpr const char* kTitleIconImage = "popup_collection_title_icon.png";
    static constexpr const char* kButtonImage = "popup_collection_menu_button.png";
    static constexpr const char* kPuzzleIconImage = "popup_collection_puzzle_icon.png";
    static constexpr const char* kCharacterIconImage = "popup_collection_character_icon.png";
    static constexpr const char* kAchievementIconImage = "popup_collection_achievement_icon.png";
    static constexpr const char* kCloseImage = "common_button_return.png";
    static constexpr const char* kFont = "Helvetica-Bold";
    static constexpr float kFontSize = 30;
    // Tags equal the z-orders.
    static constexpr int kPanelZ = 1;
    static constexpr int kTitleIconZ = 3;
    static constexpr int kTitleZ = 4;
    static constexpr int kContainerZ = 5;
    static constexpr int kPuzzleButtonZ = 6;
    static constexpr int kCharacterButtonZ = 7;
    static constexpr int kAchievementButtonZ = 8;
    static constexpr int kCloseButtonZ = 9;
    // The band of the panel that holds the buttons.
    static constexpr float kContainerTopMargin = 110;
    static constexpr float kContainerBottomMargin = 58;
    static constexpr int kButtonCount = 3;
    static constexpr const char* kPuzzleEvent = "btn_collection_puzzle";
    static constexpr const char* kCharacterEvent = "btn_collection_character";
    static constexpr const char* kAchievementEvent = "btn_collection_achievement";

    PopupCollectionLayer();
    ~PopupCollectionLayer() override;

    // False, building nothing, when the popup's set-up fails; otherwise the
    // panel, title, button band, close button and the three buttons, and
    // closable by the back key.
    virtual bool InitWithDelegate(PopupDelegate* delegate);

    // Each time the hub is shown the tutorial overlay may point at the
    // button the current step waits for.
    void onEnter() override;

    // One button of the band (index 0 to 2 from the top): the item, and
    // through menu a new menu holding only it, with one reference that the
    // caller owns.
    engine::MenuItemSprite* MakeItem(engine::Menu** menu, engine::ObjectHandler callback, int index,
                                     const char* icon, const char* text);
    // The top-left corner y of button index in a band of that height.
    static float ButtonTop(float band_height, float button_height, int index);
    // The achievement button's centre in world space, where the tutorial
    // overlay points.
    engine::Point AchievementButtonCentre() const;
    // The same for a button of the band: the window's middle across, the
    // button's middle up; (0, 0) without the button.
    engine::Point BandButtonCentre(const engine::MenuItemSprite* button) const;
    // The close button's centre in world space; (0, 0) without it.
    engine::Point CloseButtonCentre() const;

    // The back key closes the hub, except while a tutorial step waits for
    // one of the hub's buttons: then it is the close button, through the
    // tutorial gate, so the player is not taken out of the step's screen
    // with no way back into it.
    void OnAndroidBackButton(engine::Ref* sender) override;

    void OnPuzzleButtonClicked(engine::Ref* item);
    void OnCharacterButtonClicked(engine::Ref* item);
    void OnAchievementButtonClicked(engine::Ref* item);
    void OnCloseButtonClicked(engine::Ref* item);
    // Nothing for a null or empty name.
    void LogBtnCollection(const char* name);

    engine::Sprite* panel() const { return panel_; }
    engine::Node* container() const { return container_; }
    engine::MenuItemSprite* achievement_button() const { return achievement_button_; }
    engine::MenuItemSprite* puzzle_button() const { return puzzle_button_; }
    engine::MenuItemSprite* character_button() const { return character_button_; }
    engine::MenuItemSprite* close_button() const { return close_button_; }

    void PutBaseUI();
    void PutTitle();
    void PutContainer();
    void PutCloseButton();
    void PutPuzzleButton();
    void PutCharacterButton();
    void PutAchievementButton();

private:
    // A new popup, initialised without a delegate; the caller owns it.
    using PopupMaker = BasePopup* (*)();
    // The gate, then the popup made and opened over the hub, the item
    // disabled meanwhile.
    void OpenFromButton(engine::Ref* item, int input, const char* event, PopupMaker make);
    void PutButton(engine::ObjectHandler callback, int index, const char* icon, const char* text_key,
                   int z_order, engine::MenuItemSprite** keep);

    // Children of the hub's own tree; the tree owns them.
    engine::Sprite* panel_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::MenuItemSprite* achievement_button_ = nullptr;
    engine::MenuItemSprite* puzzle_button_ = nullptr;
    engine::MenuItemSprite* character_button_ = nullptr;
    engine::MenuItemSprite* close_button_ = nullptr;
};
