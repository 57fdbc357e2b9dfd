/*
 * Fills a panel with a header, a close button and three text rows, then turns clicks on them into
 * scene changes, a further popup or a close. The rows come from the kRows table: PutRow reads an
 * entry, MakeOption builds its menu and optional line, and PutRow attaches both to the panel.
 * PutBaseUI must run before the other Put methods, since they place their parts on panel_. The
 * click handlers share no state beyond the items that sent the click.
 */
#include "views/popup/menu_popup/layer/popup_menu_layer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "utils/pm_audio_engine.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/setting_popup/popup_setting_layer.h"
#include "views/popup/setting_popup/setting_panel.h"
#include "views/title/title_sub_scene.h"

namespace {

const engine::Point kHeaderAt(58, -40);  // x from the left, y from the top
const engine::Size kRowSize(360, 98);
const engine::Color3B kRowColour(0, 0, 0);

// The rows, top down. The settings row leaves a row's room above it.
struct Row {
    const char* text_key;
    // Vertical position in row steps, not the place in the table: the settings are entry 2 but
    // have index 3, which leaves step 2 empty.
    int index;
    engine::ObjectHandler callback;
    bool separator;
    // Also passed as the tag of the row's menu when PutRow adds it to the panel.
    int z_order;
};

const Row kRows[] = {
    {"episode_selection", 0, engine::objectHandler(&PopupMenuLayer::OnEpisodeChoiceButtonClicked), true,
     PopupMenuLayer::kEpisodeRowZOrder},
    {"go_title", 1, engine::objectHandler(&PopupMenuLayer::OnTitleButtonClicked), true,
     PopupMenuLayer::kTitleRowZOrder},
    {"configuration", 3, engine::objectHandler(&PopupMenuLayer::OnSettingButtonClicked), false,
     PopupMenuLayer::kSettingRowZOrder},
};

// Null when the sender is null or is no menu item; the handlers then skip the enabling and
// disabling.
engine::MenuItem* AsItem(engine::Ref* item) {
    return dynamic_cast<engine::MenuItem*>(item);
}

}  // namespace

PopupMenuLayer::PopupMenuLayer() = default;
PopupMenuLayer::~PopupMenuLayer() = default;

bool PopupMenuLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    // Sets panel_, which every later step here uses without a null check.
    PutBaseUI();
    PutCloseButton();
    PutEpsodeChoiceButton();
    PutTitleButton();
    PutSettingButton();
    return true;
}

void PopupMenuLayer::PutBaseUI() {
    panel_ = setting_panel::AddPanel(this, kPanelZOrder, kBlockZOrder);
    // The header's y offset is negative and is added to the panel's height because y grows upward:
    // on a panel 600 high the header lands at 560.
    setting_panel::AddHeader(panel_, kHeaderFile,
                             engine::Point(kHeaderAt.x, panel_->getContentSize().height + kHeaderAt.y),
                             kHeaderZOrder);
}

void PopupMenuLayer::PutCloseButton() {
    close_item_ = setting_panel::AddCloseButton(
        panel_, this, engine::objectHandler(&PopupMenuLayer::OnCloseButtonClicked), kCloseZOrder);
}

// Builds a row without attaching it; the returned Option holds the references until PutRow hands
// the parts to the panel. Needs panel_ when with_separator is true.
PopupMenuLayer::Option PopupMenuLayer::MakeOption(engine::ObjectHandler callback, int index, const char* text,
                                                  const engine::Size& panel_size, bool with_separator) {
    Option row;
    engine::LabelTTF* label =
        engine::LabelTTF::create(text ? text : "", setting_panel::kFont, setting_panel::kButtonFontSize,
                                 kRowSize, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kRowColour);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, this, callback);
    // Each index lowers the row by one kRowStep from the first row's drop. With a height of 600, a
    // drop of 100 and a step of 90, say, index 3 gives 600 - 100 - 270 = 230.
    const float top = panel_size.height - setting_panel::kFirstRowDrop -
                      static_cast<float>(index) * setting_panel::kRowStep;
    // Anchored at its top centre, so top is the upper edge of the row and not its middle.
    item->setAnchorPoint(engine::Point(0.5f, 1));
    item->setPosition(engine::Point(panel_size.width * 0.5f + setting_panel::kSeparatorShift, top));
    row.menu = engine::Menu::create(item);
    row.menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // With the menu at the origin, the item's position can be read directly in panel coordinates.
    row.menu->setPosition(engine::Point(0, 0));
    if (with_separator) row.separator = setting_panel::MakeSeparator(panel_, top);
    return row;
}

// The argument is the place in kRows and also the slot in row_items_, so a new table entry needs a
// larger array and a wider range in row_item.
void PopupMenuLayer::PutRow(int row) {
    const Row& row_data = kRows[row];
    Option option = MakeOption(row_data.callback, row_data.index, center_popup::LocalizedText(row_data.text_key),
                               panel_->getContentSize(), row_data.separator);
    panel_->addChild(option.menu.get(), row_data.z_order, row_data.z_order);
    if (option.separator) panel_->addChild(option.separator.get(), kSeparatorZOrder, kSeparatorZOrder);
    const auto& items = option.menu->getChildren();
    // A plain pointer kept for row_item; the menu, by now a child of the panel, owns the item.
    row_items_[row] = items.empty() ? nullptr : dynamic_cast<engine::MenuItemLabel*>(items.front());
}

void PopupMenuLayer::PutEpsodeChoiceButton() {
    PutRow(0);
}

void PopupMenuLayer::PutTitleButton() {
    PutRow(1);
}

void PopupMenuLayer::PutSettingButton() {
    PutRow(2);
}

engine::MenuItemLabel* PopupMenuLayer::row_item(int index) const {
    return index >= 0 && index < 3 ? row_items_[index] : nullptr;
}

void PopupMenuLayer::OnEpisodeChoiceButtonClicked(engine::Ref* item) {
    PlayButtonClickEffect();
    engine::MenuItem* button = AsItem(item);
    // Disabled while the new scene is built and handed over, so the item takes no second click in
    // that time.
    if (button) button->setEnabled(false);
    auto* scene = new EpisodeChoiceScene;
    scene->init();
    scene->ResetGameData();
    engine::Director::shared().replaceScene(scene);
    // Drops the reference from new once the director has been given the scene.
    scene->release();
    if (button) button->setEnabled(true);
    PMAudioEngine::SharedObject()->StopBackgroundMusic(nullptr, false);
}

void PopupMenuLayer::OnTitleButtonClicked(engine::Ref*) {
    PlayButtonClickEffect();
    auto* scene = new TitleSubScene;
    // False leaves out the intro, which a return from play should not show again.
    scene->Init(false);
    engine::Director::shared().replaceScene(scene);
    scene->release();
}

void PopupMenuLayer::OnSettingButtonClicked(engine::Ref*) {
    PlayButtonClickEffect();
    auto* settings = new PopupSettingLayer;
    // Opened without a delegate, so the settings have no one here to report to.
    settings->InitWithDelegate(nullptr);
    settings->OpenPopup(true, true);
    settings->release();
}

void PopupMenuLayer::OnCloseButtonClicked(engine::Ref* item) {
    PlayButtonClickEffect();
    engine::MenuItem* button = AsItem(item);
    if (button) button->setEnabled(false);
    ClosePopup();
    if (button) button->setEnabled(true);
}
