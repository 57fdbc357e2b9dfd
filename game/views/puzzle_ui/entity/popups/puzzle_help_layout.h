#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

#include "utils/scroll_view.h"

// The layout the hint and show-answer popups share: a dimming layer, the
// background, the close button, the action button, the text panel with its
// scrolling text and the price row.
struct PuzzleHelpLayout {
    static constexpr const char* kBackgroundImage = "bg_hint_pop.png";
    static constexpr const char* kCloseImage = "common_button_close.png";
    static constexpr const char* kActionImage = "game_ui_button_06.png";
    static constexpr const char* kShortTextImage = "hint_short_txt.png";
    static constexpr const char* kLongTextImage = "hint_long_txt.png";
    static constexpr const char* kCashBackImage = "hint_cash_back.png";
    static constexpr const char* kCashIconImage = "game_ui_icon_04.png";
    static constexpr const char* kConfirmImage = "hint_btn.png";
    // Its half height sets where the text panel starts.
    static constexpr const char* kDecisionButtonImage = "game_ui_button_02.png";
    static constexpr float kButtonY = 70;
    static constexpr float kFontSize = 34;

    // Builds the shared parts into popup: the action button's caption and
    // member, the close member, the price text and the price.
    void Build(engine::Node* popup, engine::Ref* target, const char* action_caption,
               engine::ObjectHandler action, engine::ObjectHandler close, const char* price_text, int price);
    // The text over the sprite in a scrolling box of (sprite width, sprite
    // height - 40), made anew on every call; the label is made when none is
    // given. Returns the label.
    engine::LabelTTF* MakeDescLabel(engine::LabelTTF* label, engine::Sprite* sprite, const char* text);
    // The price row and the action button go; the long text panel shows
    // the text, or the picture (a file) with no text; a confirm button
    // closes.
    void ShowLongText(engine::Ref* target, engine::ObjectHandler confirm, const char* confirm_caption,
                      const char* text, const char* picture);
    // 70 + half the decision button's height.
    static float TextBase();

    engine::Node* popup = nullptr;  // the popups own every node below
    engine::Size win_size;
    engine::Sprite* background = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemSprite* close_item = nullptr;
    engine::MenuItemSprite* action_item = nullptr;
    engine::MenuItemSprite* confirm_item = nullptr;
    engine::Sprite* text_sprite = nullptr;
    engine::Sprite* cash_back = nullptr;
    engine::LabelTTF* cost_label = nullptr;
    engine::LabelTTF* desc_label = nullptr;
    engine::Sprite* hint_picture = nullptr;
    engine::RefPtr<ScrollView> scroll_view;
};
