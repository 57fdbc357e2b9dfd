/*
 * Lays out a panel with a title, a close button and a band of three buttons, and opens one further
 * popup per button. Set-up runs once and builds from the outside in: the panel, then the band
 * inside it, then the buttons, each step reading the size of what was built before it. The buttons
 * share one path, from PutButton and MakeItem for the view to OpenFromButton for the tap. The item
 * pointers kept during set-up are read again on entry, when the tutorial is told where each button
 * stands on the screen.
 */
#include "views/popup/collection_popup/popup_collection_layer.h"

#include <string>

#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "model/static/tutorial_static.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/engine_scene_util.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"
#include "views/popup/center_popup/localized_text.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_layer.h"
#include "views/popup/collection_popup/item_puzzle/layer/collection_puzzle_layer.h"

namespace {

const engine::Color3B kTitleColor(59, 28, 8);
const engine::Color3B kButtonTextColor(255, 255, 255);
const engine::Point kTitleAt(66, 24);  // from the panel's left and top edges
constexpr float kTitleGap = 10;
constexpr float kIconTextGap = 18;
const engine::Point kCloseAt(24, 16);  // from the panel's right and top edges

// A picture that cannot be loaded is replaced by a sprite without one, so the layout code can read
// sizes and add children without testing for null.
engine::Sprite* PictureOrEmpty(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

// A menu of one item at the origin of its parent.
engine::Menu* MenuOf(engine::MenuItem* item) {
    engine::Menu* menu = engine::Menu::create(item);
    menu->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // With the menu at the origin, an item's position reads as a position in the menu's parent.
    // BandButtonCentre counts on this when it converts a button's position through container_.
    menu->setPosition(engine::Point(0, 0));
    return menu;
}

// The three makers share one signature so that OpenFromButton can take any of them as a
// PopupMaker. The reference from new goes to the caller, which has to release it.
BasePopup* MakePuzzleCollection() {
    auto* popup = new CollectionPuzzleLayer;
    popup->InitWithDelegate(nullptr);
    return popup;
}

BasePopup* MakeCharacterCollection() {
    auto* popup = new CollectionCharacterLayer;
    popup->InitWithDelegate(nullptr);
    return popup;
}

BasePopup* MakeAchievementBoard() {
    auto* popup = new AchievementPopupLayer;
    popup->InitWithDelegate(nullptr);
    return popup;
}

}  // namespace

PopupCollectionLayer::PopupCollectionLayer() = default;
PopupCollectionLayer::~PopupCollectionLayer() = default;

// The order matters: the title, the band and the close button measure panel_, and the three
// buttons measure container_, so PutBaseUI comes first and PutContainer before any button of the
// band.
bool PopupCollectionLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    PutBaseUI();
    PutTitle();
    PutContainer();
    PutCloseButton();
    PutPuzzleButton();
    PutCharacterButton();
    PutAchievementButton();
    set_controlled_by_back(true);
    return true;
}

// ---- the view

void PopupCollectionLayer::PutBaseUI() {
    const engine::Size win = engine::Director::shared().getWinSize();
    panel_ = PictureOrEmpty(kPanelImage);
    panel_->setPosition(engine::Point(win.width * 0.5f, win.height * 0.5f));
    addChild(panel_, kPanelZ, kPanelZ);
}

void PopupCollectionLayer::PutTitle() {
    const engine::Size panel = panel_->getContentSize();
    engine::Sprite* icon = PictureOrEmpty(kTitleIconImage);
    icon->setAnchorPoint(engine::Point(0, 1));
    // Heights count upwards from the panel's bottom, so a distance from the top is subtracted: on
    // a panel 800 high the icon's top edge is at 800 - 24 = 776.
    icon->setPosition(engine::Point(kTitleAt.x, panel.height - kTitleAt.y));
    panel_->addChild(icon, kTitleIconZ, kTitleIconZ);

    engine::LabelTTF* title = engine::LabelTTF::create(center_popup::LocalizedText("collection"), kFont, kFontSize);
    title->setColor(kTitleColor);
    title->setAnchorPoint(engine::Point(0, 1));
    // The title starts where the icon ends: with an icon 50 wide, at 66 + 50 + 10 = 126.
    title->setPosition(
        engine::Point(icon->getPositionX() + icon->getContentSize().width + kTitleGap, panel.height - kTitleAt.y));
    panel_->addChild(title, kTitleZ, kTitleZ);
}

void PopupCollectionLayer::PutContainer() {
    const engine::Size panel = panel_->getContentSize();
    container_ = engine::Node::create();
    // What the two margins leave of the panel: at a height of 800 the band is 800 - 110 - 58 = 632
    // high and reaches from 58 to 690.
    container_->setContentSize(
        engine::Size(panel.width, panel.height - kContainerTopMargin - kContainerBottomMargin));
    container_->setAnchorPoint(engine::Point(0.5f, 0));
    container_->setPosition(engine::Point(panel.width * 0.5f, kContainerBottomMargin));
    panel_->addChild(container_, kContainerZ, kContainerZ);
}

void PopupCollectionLayer::PutCloseButton() {
    const engine::Size panel = panel_->getContentSize();
    engine::MenuItemSprite* item = MakeMenuItemSprite(
        kCloseImage, this, engine::objectHandler(&PopupCollectionLayer::OnCloseButtonClicked));
    item->setAnchorPoint(engine::Point(1, 1));
    item->setPosition(engine::Point(panel.width - kCloseAt.x, panel.height - kCloseAt.y));
    panel_->addChild(MenuOf(item), kCloseButtonZ, kCloseButtonZ);
    close_button_ = item;
    item->release();
}

float PopupCollectionLayer::ButtonTop(float band_height, float button_height, int index) {
    // Three equal buttons with four equal gaps above, between and below.
    const float gap = (band_height - kButtonCount * button_height) / (kButtonCount + 1);
    // Heights run upwards, so a larger index gives a smaller y. With a band of 600 and buttons of
    // 160 the gap is (600 - 480) / 4 = 30 and the tops are at 570, 380 and 190; the last button
    // ends at 30, one gap above the band's bottom. Buttons too tall for the band make the gap
    // negative and overlap.
    return band_height - gap - (button_height + gap) * static_cast<float>(index);
}

// The returned item is borrowed: it lives through the menu handed out beside it, so the caller
// must put that menu into the tree before giving up its reference. container_ must exist by now,
// since its size decides where the button goes.
engine::MenuItemSprite* PopupCollectionLayer::MakeItem(engine::Menu** menu, engine::ObjectHandler callback,
                                                       int index, const char* icon, const char* text) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(kButtonImage, this, callback);
    const engine::Size band = container_->getContentSize();
    const engine::Size button = item->getContentSize();
    item->setAnchorPoint(engine::Point(0.5f, 1));
    item->setPosition(engine::Point(band.width * 0.5f, ButtonTop(band.height, button.height, index)));

    // The face: the icon and the text side by side, centred on the button.
    engine::Sprite* icon_sprite = PictureOrEmpty(icon);
    const engine::Size icon_size = icon_sprite->getContentSize();
    icon_sprite->setAnchorPoint(engine::Point(0, 0));
    icon_sprite->setPosition(engine::Point(0, 0));
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", kFont, kFontSize);
    label->setColor(kButtonTextColor);
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(engine::Point(icon_size.width + kIconTextGap, icon_size.height * 0.5f));
    engine::Node* face = engine::Node::create();
    // The face is exactly as wide as its contents, which is what centres icon and text as a pair:
    // an icon of 80 and a text of 200 give 80 + 18 + 200 = 298, with the text starting at 98. The
    // height is the icon's alone.
    face->setContentSize(
        engine::Size(icon_size.width + kIconTextGap + label->getContentSize().width, icon_size.height));
    face->setAnchorPoint(engine::Point(0.5f, 0.5f));
    face->setPosition(engine::Point(button.width * 0.5f, button.height * 0.5f));
    face->addChild(icon_sprite);
    face->addChild(label);
    item->addChild(face);

    engine::Menu* made = MenuOf(item);
    // This is the reference the caller receives; without it nothing but the autorelease pool would
    // hold the menu until it is added to a parent.
    made->retain();
    if (menu) *menu = made;
    // The menu holds the item now.
    item->release();
    return item;
}

// The band takes its own hold on the menu before the reference from MakeItem is dropped, so the
// pointer stored through keep stays usable as long as the menu is in the tree.
void PopupCollectionLayer::PutButton(engine::ObjectHandler callback, int index, const char* icon,
                                     const char* text_key, int z_order, engine::MenuItemSprite** keep) {
    engine::Menu* menu = nullptr;
    engine::MenuItemSprite* item = MakeItem(&menu, callback, index, icon, center_popup::LocalizedText(text_key));
    container_->addChild(menu, z_order, z_order);
    menu->release();
    if (keep) *keep = item;
}

void PopupCollectionLayer::PutPuzzleButton() {
    PutButton(engine::objectHandler(&PopupCollectionLayer::OnPuzzleButtonClicked), 0, kPuzzleIconImage,
              "collection_item_puzzle", kPuzzleButtonZ, &puzzle_button_);
}

void PopupCollectionLayer::PutCharacterButton() {
    PutButton(engine::objectHandler(&PopupCollectionLayer::OnCharacterButtonClicked), 1, kCharacterIconImage,
              "collection_item_character", kCharacterButtonZ, &character_button_);
}

void PopupCollectionLayer::PutAchievementButton() {
    PutButton(engine::objectHandler(&PopupCollectionLayer::OnAchievementButtonClicked), 2,
              kAchievementIconImage, "collection_item_achievement", kAchievementButtonZ, &achievement_button_);
}

// ---- the stage

void PopupCollectionLayer::onEnter() {
    // The points below are worked out on each entry, not at set-up, because a world position
    // depends on the ancestors the hub is placed under.
    BasePopup::onEnter();
    // Whichever of the hub's buttons the current step waits for (at most
    // one of these answers).
    TutorialController* tutorial = TutorialController::SharedController();
    tutorial->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE, nullptr, nullptr,
                                      BandButtonCentre(puzzle_button_));
    tutorial->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_COLLECTION_CHARACTER, nullptr, nullptr,
                                      BandButtonCentre(character_button_));
    tutorial->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_COLLECTION_ACHIEVEMENT, nullptr, nullptr,
                                      AchievementButtonCentre());
    tutorial->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_COLLECTION_CLOSE, nullptr, nullptr,
                                      CloseButtonCentre());
}

engine::Point PopupCollectionLayer::AchievementButtonCentre() const {
    return BandButtonCentre(achievement_button_);
}

// The middle across can be the window's because the panel, the band and its buttons are all
// centred on it. Only the height is converted: a top edge at 700 in world space and a button 160
// high give 700 - 80 = 620.
engine::Point PopupCollectionLayer::BandButtonCentre(const engine::MenuItemSprite* button) const {
    if (!button || !container_) return engine::Point(0, 0);
    const engine::Size win = engine::Director::shared().getWinSize();
    // The item hangs from its top edge.
    const engine::Point top = container_->convertToWorldSpace(button->getPosition());
    return engine::Point(win.width / 2, top.y - button->getContentSize().height / 2);
}

engine::Point PopupCollectionLayer::CloseButtonCentre() const {
    if (!close_button_ || !panel_) return engine::Point(0, 0);
    // Anchored at its top-right corner.
    const engine::Size size = close_button_->getContentSize();
    // The position is relative to the menu around the item, so the conversion starts from there;
    // panel_ stands in if the item has no parent.
    const engine::Node* parent = close_button_->getParent() ? close_button_->getParent() : panel_;
    const engine::Point corner = parent->convertToWorldSpace(close_button_->getPosition());
    return engine::Point(corner.x - size.width / 2, corner.y - size.height / 2);
}

// ---- buttons

void PopupCollectionLayer::OpenFromButton(engine::Ref* sender, int input, const char* event, PopupMaker make) {
    // The gate comes before everything else, so a tap it refuses neither logs an event nor makes a
    // popup.
    if (!TutorialController::SharedController()->HandleInput(input, nullptr)) return;
    auto* item = engine::as<engine::MenuItem>(sender);
    // Disabled until the popup has closed, so that a second tap cannot open another one on top.
    if (item) item->setEnabled(false);
    LogBtnCollection(event);
    // Shown alone: the hub leaves the screen, and comes back when it closes.
    BasePopup* popup = make();
    // The call returns only when the popup has closed. Until then the reference from make is kept,
    // and the release after it gives that reference up.
    popup->OpenPopup(true, true);
    popup->release();
    if (item) item->setEnabled(true);
}

void PopupCollectionLayer::OnAndroidBackButton(engine::Ref* sender) {
    const TutorialStatic* step = TutorialController::SharedController()->tutorial_static();
    // Without a tutorial step, or with a step that waits for something outside the hub, the gate
    // is not asked and the key goes straight to the base class. Otherwise the key counts as the
    // close input, and a refusal leaves the hub open.
    const bool waits_for_hub = step && (step->collection_puzzle() || step->collection_character() ||
                                        step->collection_achievement() || step->collection_close());
    if (waits_for_hub &&
        !TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_COLLECTION_CLOSE, nullptr))
        return;
    BasePopup::OnAndroidBackButton(sender);
}

void PopupCollectionLayer::OnPuzzleButtonClicked(engine::Ref* item) {
    OpenFromButton(item, kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE, kPuzzleEvent, &MakePuzzleCollection);
}

void PopupCollectionLayer::OnCharacterButtonClicked(engine::Ref* item) {
    OpenFromButton(item, kPM_TUTORIAL_INPUT_COLLECTION_CHARACTER, kCharacterEvent, &MakeCharacterCollection);
}

void PopupCollectionLayer::OnAchievementButtonClicked(engine::Ref* item) {
    OpenFromButton(item, kPM_TUTORIAL_INPUT_COLLECTION_ACHIEVEMENT, kAchievementEvent, &MakeAchievementBoard);
}

void PopupCollectionLayer::OnCloseButtonClicked(engine::Ref* sender) {
    // A refused tap leaves the hub open and plays no sound.
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_COLLECTION_CLOSE, nullptr)) return;
    auto* item = engine::as<engine::MenuItem>(sender);
    if (item) item->setEnabled(false);
    PlayButtonClickEffect();
    ClosePopup();
    if (item) item->setEnabled(true);
}

void PopupCollectionLayer::LogBtnCollection(const char* name) {
    if (!name || !*name) return;
    AnalyticsBridge::Current().LogEvent(name);
}
