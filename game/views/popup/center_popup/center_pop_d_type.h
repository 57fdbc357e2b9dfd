#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// A picture with one button under it (item gains, reveals and unlocks).
// The button plays the click, calls the member of the target with the
// dialog and closes it; a missing target or member is a failed check
// (nothing is called) and the dialog still closes.
class CenterPopDType : public BasePopup {
public:
    static constexpr const char* kPanelImage = "popup_03.png";
    static constexpr const char* kButtonImage = "popup_03_01.png";

    CenterPopDType();
    ~CenterPopDType() override;

    void Init(engine::Ref* target, const char* picture, const char* button_text,
              engine::ObjectHandler callback);
    void SetCloseButtonVisible(bool visible);

    void OnBtnTouched(engine::Ref* sender);
    void OnCloseBtnTouched(engine::Ref* sender);

    engine::Sprite* picture() const { return picture_; }
    const std::string& picture_name() const { return picture_name_; }
    engine::MenuItemSprite* item() const { return item_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    engine::LabelTTF* label() const { return label_; }
    engine::Sprite* panel() const { return panel_; }

private:
    void MakeContents();
    void MakeButtons(const char* button_text);

    engine::Sprite* panel_ = nullptr;
    engine::Ref* target_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
    engine::ObjectHandler callback_ = nullptr;
    engine::MenuItemSprite* item_ = nullptr;
    engine::MenuItemSprite* close_item_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    std::string picture_name_;
};
