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

// A centred message with a no and a yes button (captions "否" and "是"
// unless replaced). A button plays the click, calls its member of the
// target with the dialog, when both are set, and closes the dialog; the
// close button only closes it.
class CenterPopAType : public BasePopup {
public:
    static constexpr const char* kPanelImage = "popup_01.png";
    static constexpr const char* kTextPanelImage = "popup_01_01.png";
    static constexpr const char* kButtonImage = "interview_button02.png";
    static constexpr const char* kNoCaption = "否";
    static constexpr const char* kYesCaption = "是";
    static constexpr float kCaptionSize = 40;

    CenterPopAType();
    ~CenterPopAType() override;

    // The target may be null and either member empty (that button then only
    // closes the dialog).
    void Init(engine::Ref* target, const char* message, engine::ObjectHandler yes, engine::ObjectHandler no);
    void MakeButtonLabels(const char* no_caption, const char* yes_caption);

    void OnYesBtnTouched(engine::Ref* sender);
    void OnNoBtnTouched(engine::Ref* sender);
    void OnCloseBtnTouched(engine::Ref* sender);

    const std::string& message() const { return message_; }
    engine::LabelTTF* message_label() const { return message_label_; }
    engine::LabelTTF* no_label() const { return no_label_; }
    engine::LabelTTF* yes_label() const { return yes_label_; }
    engine::MenuItemSprite* no_item() const { return no_item_; }
    engine::MenuItemSprite* yes_item() const { return yes_item_; }
    engine::MenuItemSprite* close_item() const { return close_item_; }
    engine::Sprite* panel() const { return panel_; }

protected:
    void MakeContents();
    void MakeButtons();

private:
    // Children of the dialog's own tree; the tree owns them.
    engine::Ref* target_ = nullptr;
    engine::ObjectHandler yes_ = nullptr;
    engine::ObjectHandler no_ = nullptr;
    engine::Size win_size_;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* text_panel_ = nullptr;
    engine::LabelTTF* message_label_ = nullptr;
    engine::LabelTTF* no_label_ = nullptr;
    engine::LabelTTF* yes_label_ = nullptr;
    std::string message_;
    engine::MenuItemSprite* no_item_ = nullptr;
    engine::MenuItemSprite* yes_item_ = nullptr;
    engine::MenuItemSprite* close_item_ = nullptr;
};
