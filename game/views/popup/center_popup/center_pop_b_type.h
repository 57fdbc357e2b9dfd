#pragma once

#include "engine/base/Callback.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// Two choices, one above the other (the question action's two answers). A
// choice plays the click, calls its member of the target with the dialog
// and closes it; a missing target or member is a failed check (nothing is
// called) and the dialog still closes.
class CenterPopBType : public BasePopup {
public:
    static constexpr const char* kPanelImage = "popup_01.png";
    static constexpr const char* kChoiceImage = "popup_03_01.png";

    CenterPopBType();
    ~CenterPopBType() override;

    void Init(engine::Ref* target, const char* first_text, const char* second_text,
              engine::ObjectHandler first, engine::ObjectHandler second);
    void SetCloseButtonVisible(bool visible);

    void OnFirBtnTouched(engine::Ref* sender);
    void OnSecBtnTouched(engine::Ref* sender);
    void OnCloseBtnTouched(engine::Ref* sender);

    engine::MenuItemSprite* first_item() const { return first_item_; }
    engine::MenuItemSprite* second_item() const { return second_item_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    engine::LabelTTF* first_label() const { return first_label_; }
    engine::LabelTTF* second_label() const { return second_label_; }
    engine::Sprite* panel() const { return panel_; }

private:
    void MakeContents();
    void MakeButtons(const char* first_text, const char* second_text);

    engine::Sprite* panel_ = nullptr;
    engine::Ref* target_ = nullptr;
    engine::LabelTTF* first_label_ = nullptr;
    engine::LabelTTF* second_label_ = nullptr;
    engine::ObjectHandler first_ = nullptr;
    engine::ObjectHandler second_ = nullptr;
    engine::MenuItemSprite* first_item_ = nullptr;
    engine::MenuItemSprite* second_item_ = nullptr;
    engine::MenuItemSprite* close_item_ = nullptr;
};
