#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// A centred message with one button (caption "닫기" unless replaced). The
// button plays the click, calls the member of the target with the dialog,
// when both are set, and closes the dialog; the close button only closes it.
class CenterPopAOneType : public BasePopup {
public:
    static constexpr const char* kPanelImage = "popup_01.png";
    static constexpr const char* kTextPanelImage = "popup_01_01.png";
    static constexpr const char* kButtonImage = "interview_button02.png";
    static constexpr const char* kCaption = "닫기";

    CenterPopAOneType();
    ~CenterPopAOneType() override;

    void Init(engine::Ref* target, const char* message, engine::ObjectHandler callback);
    void MakeButtonLabels(const char* caption);
    void SetCloseButtonVisible(bool visible);

    void OnYesBtnTouched(engine::Ref* sender);
    void OnCloseBtnTouched(engine::Ref* sender);

    const std::string& message() const { return message_; }
    engine::LabelTTF* message_label() const { return message_label_; }
    engine::LabelTTF* label() const { return label_; }
    engine::MenuItemSprite* yes_item() const { return yes_item_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    engine::Sprite* panel() const { return panel_; }

protected:
    void MakeContents();
    void MakeButtons();

private:
    engine::Ref* target_ = nullptr;
    engine::ObjectHandler callback_ = nullptr;
    engine::Size win_size_;
    engine::Sprite* panel_ = nullptr;
    engine::LabelTTF* message_label_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
    engine::Sprite* text_panel_ = nullptr;
    std::string message_;
    engine::MenuItemSprite* yes_item_ = nullptr;
    engine::MenuItemSprite* close_item_ = nullptr;
};
