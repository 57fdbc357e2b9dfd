/*
 * Shows the inventory page: a horizontal item list at the bottom, and above it a panel for the
 * selected item with a use button. InitWithScene builds the widgets, then fetches user_items_,
 * which the table callbacks read, and selects the first item. A touched cell goes through
 * SelectUserItem, which fills the panel and sets selected_item_ for OnConfirmButtonClicked. Using
 * an item and leaving the page both go through the PlaceManager's CloseBag, so those handlers hold
 * a reference to the layer while they run.
 */
#include "views/main/place/layer/bag_ui_layer.h"

#include <algorithm>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/script_manager/script_manager.h"
#include "model/user/user_action.h"
#include "model/user/user_item.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "utils/table_view.h"
#include "views/main/place/entity/bag_table_cell.h"
#include "views/main/place/entity/place_page_head.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"

namespace {

const char* const kTitleFont = "Helvetica-Bold";
const char* const kTextFont = "Helvetica";
constexpr float kMargin = 14;
constexpr float kUseSize = 32;
constexpr float kNameSize = 28;
constexpr float kDescriptionSize = 28;
const engine::Size kNameBox(270, 44);
constexpr float kNameLeft = 20;
constexpr float kNameTop = 14;
constexpr float kDescriptionBottom = 30;
// Between the panel and the use button, and under the name.
constexpr float kGap = 10;
// The list's arrows, and the gap between an arrow and the list.
constexpr float kArrowGap = 8;

}  // namespace

BagUILayer::BagUILayer() = default;
BagUILayer::~BagUILayer() = default;

// The widgets come first because selecting an item writes into the panel, and the items are set
// before reloadData because the table reads them through this layer. With an empty list nothing is
// selected and the use button stays disabled.
bool BagUILayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    set_user_items(DataController::SharedController()->GetBagItemList());
    if (item_table_view_) item_table_view_->reloadData();
    if (user_items_ && user_items_->count() > 0)
        SelectUserItem(engine::as<UserItem>(user_items_->objectAtIndex(0)));
    return true;
}

// Key input is switched on here and off in onExit, so the back key reaches the page only while it
// is on stage.
void BagUILayer::onEnter() {
    PlaceLayer::onEnter();
    setKeypadEnabled(true);
}

void BagUILayer::onExit() {
    setKeypadEnabled(false);
    PlaceLayer::onExit();
}

void BagUILayer::PutBaseUI() {
    const engine::Size win = engine::Director::shared().getWinSize();
    const place_page_head::Head head = place_page_head::Put(
        this, kTopImage, LocaleText("inventory"), this, engine::objectHandler(&BagUILayer::OnReturnButtonClicked));
    return_button_ = head.return_button;
    engine::Sprite* bottom = MakeSprite(kBottomImage);
    bottom->setAnchorPoint(engine::Point(0, 0));
    bottom->setPosition(engine::Point(0, 0));
    addChild(bottom, kBackgroundTag, kBackgroundTag);
    const engine::Size top_size = head.top->getContentSize();
    const engine::Size bottom_size = bottom->getContentSize();

    // The panel and its use button share the middle of the free area.
    const float middle = bottom_size.height + (win.height - top_size.height - bottom_size.height) / 2;
    // Serves as the button's normal look and gives its size; the pressed look below needs a sprite
    // of its own, as a node can have only one parent.
    engine::Sprite* confirm_look = MakeSprite(kConfirmImage);
    const engine::Size confirm_size = confirm_look->getContentSize();
    item_panel_ = MakeSprite(kPanelImage);
    const engine::Size panel = item_panel_->getContentSize();
    item_panel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Each of the two is moved from the middle by half of the other's height plus half the gap.
    // With middle 510, a panel 400 high and a button 60 high, the centres are 545 and 305: the
    // panel ends at 345 and the button starts at 335, kGap apart.
    item_panel_->setPosition(engine::Point(win.width / 2, middle + (confirm_size.height + kGap) / 2));
    addChild(item_panel_, kPanelTag, kPanelTag);

    confirm_button_ =
        engine::MenuItemSprite::create(confirm_look, MakeSprite(kConfirmImage), this,
                                       engine::objectHandler(&BagUILayer::OnConfirmButtonClicked));
    confirm_button_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    confirm_button_->setPosition(engine::Point(win.width / 2, middle - (panel.height + kGap) / 2));
    // The label's box is the size of the button, so the centred alignments put the text in its
    // middle.
    engine::LabelTTF* use =
        engine::LabelTTF::create(LocaleText("use"), kTitleFont, kUseSize, confirm_size,
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    use->setAnchorPoint(engine::Point(0, 0));
    use->setPosition(engine::Point(0, 0));
    confirm_button_->addChild(use, 1);
    // Stays disabled until SelectUserItem gets an item.
    confirm_button_->setEnabled(false);
    engine::Menu* confirm_menu = engine::Menu::create(confirm_button_);
    // With the menu at the layer's origin, the button's position counts in the layer's
    // coordinates.
    confirm_menu->setPosition(engine::Point(0, 0));
    addChild(confirm_menu, kConfirmTag, kConfirmTag);

    name_label_ = engine::LabelTTF::create("", kTitleFont, kNameSize, kNameBox,
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    name_label_->setColor(engine::Color3B(0, 0, 0));
    // Anchored at its top left corner, so kNameTop measures down from the panel's upper edge: in a
    // panel 400 high the box spans 386 down to 342.
    name_label_->setAnchorPoint(engine::Point(0, 1));
    name_label_->setPosition(engine::Point(kNameLeft, panel.height - kNameTop));
    item_panel_->addChild(name_label_, kNameTag, kNameTag);
    engine::Sprite* description = MakeSprite(kDescriptionImage);
    description->setAnchorPoint(engine::Point(0.5f, 0));
    description->setPosition(engine::Point(panel.width / 2, kDescriptionBottom));
    item_panel_->addChild(description, kDescriptionBackgroundTag, kDescriptionBackgroundTag);
    desc_label_ = engine::LabelTTF::create("", kTextFont, kDescriptionSize, description->getContentSize(),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    desc_label_->setColor(engine::Color3B(0, 0, 0));
    // Size, anchor and position are those of the background sprite, so the text lies exactly over
    // it.
    desc_label_->setAnchorPoint(description->getAnchorPoint());
    desc_label_->setPosition(description->getPosition());
    item_panel_->addChild(desc_label_, kDescriptionTag, kDescriptionTag);
    // Worked out once for ShowItemInfo, which places every picture by its centre. A panel 400 high
    // and a description 100 high give (400 - 30 + 100 - 44 + 10) / 2 = 218.
    item_picture_position_ = engine::Point(
        panel.width / 2,
        (panel.height - kDescriptionBottom + description->getContentSize().height - kNameBox.height + kGap) /
            2);

    engine::Sprite* left = MakeSprite(kArrowImage);
    left->setFlipX(true);
    left->setAnchorPoint(engine::Point(0, 0.5f));
    left->setPosition(engine::Point(kMargin, bottom_size.height / 2));
    bottom->addChild(left);
    engine::Sprite* right = MakeSprite(kArrowImage);
    right->setAnchorPoint(engine::Point(1, 0.5f));
    right->setPosition(engine::Point(bottom_size.width - kMargin, bottom_size.height / 2));
    bottom->addChild(right);
    // The room an arrow takes at either end: 30 wide gives 30 + 14 + 8 = 52, leaving a table of
    // 640 - 104 = 536 in a bar 640 wide. The maximum below keeps the width from going negative in
    // a narrow bar.
    const float side = left->getContentSize().width + kMargin + kArrowGap;
    auto table = engine::RefPtr<TableView>::adopt(new TableView);
    table->initWithViewSize(engine::Size(std::max(0.0f, bottom_size.width - 2 * side), kCellSide), nullptr);
    table->setDirection(kScrollViewDirectionHorizontal);
    table->setBounceable(true);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setAnchorPoint(engine::Point(0, 0));
    table->setPosition(engine::Point(side, (bottom_size.height - kCellSide) / 2));
    // The local reference ends with this method; from then on the table lives as a child of the
    // bottom bar.
    bottom->addChild(table.get(), 0, kTableTag);
    item_table_view_ = table.get();
}

// Null clears the selection and disables the button, but the panel keeps its last contents, as
// ShowItemInfo returns early.
void BagUILayer::SelectUserItem(UserItem* item) {
    ShowItemInfo(item);
    selected_item_ = item;
    if (confirm_button_) confirm_button_->setEnabled(item != nullptr);
}

void BagUILayer::ShowItemInfo(UserItem* item) {
    if (!item || !item_panel_) return;
    if (name_label_) name_label_->setString(item->GetName() ? item->GetName() : "");
    if (desc_label_) desc_label_->setString(item->GetDesc() ? item->GetDesc() : "");
    // The old picture goes before a new one gets the same tag, or pictures would pile up in the
    // panel.
    item_panel_->removeChildByTag(kPictureTag, true);
    item_picture_ = MakeSprite(item->GetBagImageName());
    item_picture_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    item_picture_->setPosition(item_picture_position_);
    item_panel_->addChild(item_picture_, kPictureTag, kPictureTag);
}

void BagUILayer::keyBackClicked() {
    OnReturnButtonClicked(nullptr);
}

void BagUILayer::OnReturnButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // CloseBag may drop the last other reference to this layer; this one keeps it alive until the
    // handler returns.
    engine::RefPtr<BagUILayer> keep(this);
    if (PlaceManager* manager = game_manager()) manager->CloseBag();
}

void BagUILayer::OnConfirmButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (!selected_item_ || !selected_item_->entity_id()) return;
    engine::RefPtr<BagUILayer> keep(this);
    // Preset to a known result, so the comparisons below have a defined value even if UseItem does
    // not write to it.
    DataController::useItemType code = DataController::kUseItemNoEvent;
    engine::RefPtr<UserAction> action(
        DataController::SharedController()->UseItem(&code, selected_item_->entity_id()));
    const char* message = nullptr;
    if (action) {
        // While a script runs, the action is not handed on: the bag stays open and the popup puts
        // the player off.
        if (ScriptManager::SharedManager()->IsScripting()) {
            message = "use_item_later";
        } else {
            PlaceManager* manager = game_manager();
            if (!manager) return;
            // The manager is needed again after CloseBag, so it is held across that call.
            engine::RefPtr<PlaceManager> hold(manager);
            // The bag goes first: the story goes on over the place.
            manager->CloseBag();
            manager->HandleAction(action.get());
            return;
        }
    } else if (code == DataController::kUseItemInvalidItem) {
        message = "use_item_invalid";
    } else if (code == DataController::kUseItemNoEvent || code == DataController::kUseItemNotHere) {
        message = "use_item_not_yet";
    }
    // A code without a message of its own ends here with no popup.
    if (!message) return;
    auto* popup = new CenterPopAOneType;
    popup->Init(nullptr, LocaleText(message), nullptr);
    popup->OpenPopup(true, true);
    popup->release();
}

void BagUILayer::tableCellTouched(TableView*, engine::TableViewCell* cell) {
    // Disabled first, so touching a cell without an item leaves the button off; SelectUserItem
    // turns it on again for a cell that has one.
    if (confirm_button_) confirm_button_->setEnabled(false);
    auto* bag_cell = dynamic_cast<BagTableCell*>(cell);
    if (bag_cell && bag_cell->user_item()) SelectUserItem(bag_cell->user_item());
}

// The side equals the table's view height, so the cells form a single row.
engine::Size BagUILayer::cellSizeForTable(TableView*) {
    return engine::Size(kCellSide, kCellSide);
}

engine::TableViewCell* BagUILayer::tableCellAtIndex(TableView* table, unsigned int index) {
    // A reused cell still shows its former item until ReloadWithData replaces it. An empty queue
    // gives null, which the cast passes on, and a new cell is made.
    auto* cell = dynamic_cast<BagTableCell*>(table->dequeueCell());
    if (!cell) {
        cell = new BagTableCell;
        cell->Init();
        cell->autorelease();
    }
    // An index past the end, or a missing list, loads the cell with null.
    cell->ReloadWithData(user_items_ && index < user_items_->count()
                             ? engine::as<UserItem>(user_items_->objectAtIndex(index))
                             : nullptr);
    return cell;
}

unsigned int BagUILayer::numberOfCellsInTableView(TableView*) {
    return user_items_ ? static_cast<unsigned int>(user_items_->count()) : 0;
}
