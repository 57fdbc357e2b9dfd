#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Menu;
class MenuItemLabel;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class PopupDelegate;

// The in-place menu, opened by the place screen's top menu: back to the
// episode list, back to the main menu, the settings, and a close button,
// on the settings' panel. Its opener makes it closable by the back key.
class PopupMenuLayer : public BasePopup {
public:
    // z-orders, each also the tag.
    static constexpr int kPanelZOrder = 1;
    static constexpr int kBlockZOrder = 2;
    static constexpr int kHeaderZOrder = 3;
    static constexpr int kSeparatorZOrder = 4;
    static constexpr int kEpisodeRowZOrder = 5;
    static constexpr int kTitleRowZOrder = 6;
    static constexpr int kSettingRowZOrder = 8;
    static constexpr int kCloseZOrder = 9;
    static constexpr const char* kHeaderFile = "menu_01.png";

    // One row: a menu holding its text item, and the line under it.
    struct Option {
        engine::RefPtr<engine::Menu> menu;
        engine::RefPtr<engine::Sprite> separator;
    };

    PopupMenuLayer();
    ~PopupMenuLayer() override;

    // False when the popup's set-up fails; otherwise the panel, the close
    // button and the three rows.
    virtual bool InitWithDelegate(PopupDelegate* delegate);
    void PutBaseUI();
    void PutCloseButton();
    void PutEpsodeChoiceButton();
    void PutTitleButton();
    void PutSettingButton();
    Option MakeOption(engine::ObjectHandler callback, int index, const char* text,
                      const engine::Size& panel_size, bool with_separator);

    // Replaces the place screen with a new episode list; the music fades.
    void OnEpisodeChoiceButtonClicked(engine::Ref* item);
    // Replaces the place screen with a new main menu without the intro;
    // the music goes on.
    void OnTitleButtonClicked(engine::Ref* item);
    // Opens the settings alone; the menu comes back when they close.
    void OnSettingButtonClicked(engine::Ref* item);
    void OnCloseButtonClicked(engine::Ref* item);

    engine::Sprite* panel() const { return panel_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    // The item of row `index` of the table (0 episode list, 1 main menu,
    // 2 settings), or null.
    engine::MenuItemLabel* row_item(int index) const;

private:
    void PutRow(int row);

    engine::Sprite* panel_ = nullptr;  // the popup holds it
    engine::MenuItemSprite* close_item_ = nullptr;
    engine::MenuItemLabel* row_items_[3] = {};
};
