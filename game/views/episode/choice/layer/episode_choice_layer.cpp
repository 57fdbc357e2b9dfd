/*
 * Lays out the episode list, a paged horizontal table with return, page, new game and continue
 * buttons round it, and turns their presses into actions. The layer is the table's data source and
 * delegate: the table asks it for cells, and each cell is loaded from the list borrowed from the
 * manager. The card on the current page decides which episode the bottom buttons mean; a
 * confirmation carries that episode's id to the manager. InitWithScene and ReloadData must both
 * have run before onEnter, which scrolls to the current episode and may play the complete stamp.
 */
#include "views/episode/choice/layer/episode_choice_layer.h"

#include <algorithm>
#include <string>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/user/User.h"
#include "model/user/user_episode.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "utils/table_view.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/entity/episode_choice_table_cell.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/manager/episode_choice_manager.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/title/title_sub_scene.h"

namespace {

const char* const kSourcePath = "views/episode/choice/layer/episode_choice_layer";
const char* const kBackgroundImage = "episode05_background_03.png";
const char* const kHeaderImage = "episode05_background_01.png";
const char* const kFooterImage = "episode05_background_02.png";
const char* const kReturnImage = "common_button_return.png";
const char* const kPageButtonImage = "episode05_button_02.png";
const char* const kBottomButtonImage = "episode05_button_04.png";
const char* const kFont = "Helvetica-Bold";
// The title's box: as wide as this, and the header's height less this.
constexpr float kTitleWidth = 400;
constexpr float kTitleHeightMargin = 32;
constexpr float kTitleLeft = 50;
constexpr float kTitleDrop = 16;
const engine::Color3B kWhite(255, 255, 255);

engine::Sprite* AddPicture(engine::Node* parent, const char* image, const engine::Point& anchor,
                           const engine::Point& position, int z_order) {
    engine::Sprite* sprite = MakeSprite(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z_order, z_order);
    return sprite;
}

// A menu standing at the origin, so its items are placed in layer
// coordinates.
engine::Menu* AddMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items, int z_order) {
    engine::Menu* menu = engine::Menu::create(items);
    menu->setPosition(engine::Point(0, 0));
    parent->addChild(menu, z_order, z_order);
    return menu;
}

// The label fills the button's own content box and is centred inside it, so the caption needs no
// coordinates and moves with the button.
void AddButtonCaption(engine::MenuItemSprite* button, const char* key) {
    engine::LabelTTF* label = engine::LabelTTF::create(
        LocaleText(key), kFont, EpisodeChoiceLayer::kButtonFontSize, button->getContentSize(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kWhite);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(0, 0));
    button->addChild(label);
}

// The pressed button takes no second press while its handler runs.
class DisabledWhileHandled {
public:
    // A sender that isn't a menu item leaves item_ null, and the guard then does nothing.
    explicit DisabledWhileHandled(engine::Ref* sender) : item_(engine::as<engine::MenuItem>(sender)) {
        if (item_) item_->setEnabled(false);
    }
    ~DisabledWhileHandled() {
        if (item_) item_->setEnabled(true);
    }
    DisabledWhileHandled(const DisabledWhileHandled&) = delete;
    DisabledWhileHandled& operator=(const DisabledWhileHandled&) = delete;

private:
    // Counted, so the button is still there for the destructor even if the handler took it off the
    // layer.
    engine::RefPtr<engine::MenuItem> item_;
};

// The episode's entity id that a confirmation carries.
std::string EpisodeIdOf(engine::Ref* popup) {
    // Any missing link, a sender that isn't a popup or a popup without payload, yields an empty
    // id, which NewOK and ContinueOK ignore.
    auto* dialog = engine::as<BasePopup>(popup);
    const char* id = dialog ? static_cast<const char*>(dialog->payload()) : nullptr;
    return id ? id : "";
}

}  // namespace

EpisodeChoiceLayer::EpisodeChoiceLayer() = default;
EpisodeChoiceLayer::~EpisodeChoiceLayer() = default;

// The order matters: PutTableView measures the header from PutBaseUI and a button from
// PutBottomButton. The manager is taken from the scene here, so the scene must have made it
// already; without one the list stays empty.
bool EpisodeChoiceLayer::InitWithScene(EpisodeChoiceScene* scene) {
    if (!engine::Layer::init()) return false;
    scene_ = scene;
    manager_ = scene ? scene->game_manager() : nullptr;
    PutBaseUI();
    PutNextButton();
    PutBottomButton();
    PutTableView();
    return true;
}

void EpisodeChoiceLayer::ReloadData() {
    // The list is replaced before reloadData, as the table's callbacks read episode_list_.
    episode_list_ = manager_ ? manager_->episode_list() : nullptr;
    if (table_) table_->reloadData();
}

void EpisodeChoiceLayer::PutBaseUI() {
    const engine::Size win = getContentSize();
    AddPicture(this, kBackgroundImage, engine::Point(0, 0.5f), engine::Point(0, win.height / 2),
               kBackgroundTag);
    header_ = AddPicture(this, kHeaderImage, engine::Point(0, 1), engine::Point(0, win.height), kHeaderTag);
    AddPicture(this, kFooterImage, engine::Point(0, 0), engine::Point(0, 0), kFooterTag);

    const float header_height = header_->getContentSize().height;
    // With a header 132 high the box is 100 high and its middle lies 66 + 16 = 82 below the
    // layer's top. A header under 32 gives a height of 0, not a negative one.
    engine::LabelTTF* title = engine::LabelTTF::create(
        LocaleText("episode_list"), kFont, kTitleFontSize,
        engine::Size(kTitleWidth, std::max(0.0f, header_height - kTitleHeightMargin)),
        engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    title->setColor(kWhite);
    title->setAnchorPoint(engine::Point(0, 0.5f));
    title->setPosition(engine::Point(kTitleLeft, win.height - header_height / 2 - kTitleDrop));
    addChild(title, kTitleTag, kTitleTag);

    return_button_ = MakeMenuItemSprite(kReturnImage, this,
                                        engine::objectHandler(&EpisodeChoiceLayer::OnReturnButtonClicked));
    return_button_->setAnchorPoint(engine::Point(1, 1));
    return_button_->setPosition(engine::Point(win.width - kEdgeMargin, win.height - kEdgeMargin));
    AddMenu(this, {return_button_}, kReturnMenuTag);
    // MakeMenuItemSprite hands over a reference. It is dropped once the menu holds the button, and
    // return_button_ stays valid as long as the menu keeps it.
    return_button_->release();
}

void EpisodeChoiceLayer::PutNextButton() {
    const engine::Size win = getContentSize();
    const engine::ObjectHandler handler = engine::objectHandler(&EpisodeChoiceLayer::OnNextButtonClicked);
    previous_button_ = MakeMenuItemSprite(kPageButtonImage, this, handler, true, false);
    previous_button_->setTag(kPreviousPageTag);
    previous_button_->setAnchorPoint(engine::Point(0, 0.5f));
    previous_button_->setPosition(engine::Point(kEdgeMargin, win.height / 2));
    next_button_ = MakeMenuItemSprite(kPageButtonImage, this, handler);
    next_button_->setTag(kNextPageTag);
    next_button_->setAnchorPoint(engine::Point(1, 0.5f));
    next_button_->setPosition(engine::Point(win.width - kEdgeMargin, win.height / 2));
    AddMenu(this, {previous_button_, next_button_}, kPageMenuTag);
    previous_button_->release();
    next_button_->release();
}

void EpisodeChoiceLayer::PutBottomButton() {
    const engine::Size win = getContentSize();
    new_button_ = MakeMenuItemSprite(kBottomButtonImage, this,
                                     engine::objectHandler(&EpisodeChoiceLayer::OnNewButtonClicked));
    continue_button_ = MakeMenuItemSprite(
        kBottomButtonImage, this, engine::objectHandler(&EpisodeChoiceLayer::OnContinueButtonClicked));
    const float width = new_button_->getContentSize().width;
    // Centres the pair as one block: in a width of 640, with buttons of 200 and a gap of 40, the
    // left one starts at 100 and the right one at 340.
    const float left = (win.width - (2 * width + kBottomButtonGap)) / 2;
    new_button_->setTag(kNewGameTag);
    new_button_->setAnchorPoint(engine::Point(0, 0));
    new_button_->setPosition(engine::Point(left, kBottomButtonY));
    continue_button_->setTag(kContinueTag);
    continue_button_->setAnchorPoint(engine::Point(0, 0));
    continue_button_->setPosition(engine::Point(left + width + kBottomButtonGap, kBottomButtonY));
    AddButtonCaption(new_button_, "new_game");
    AddButtonCaption(continue_button_, "continue_game");
    AddMenu(this, {new_button_, continue_button_}, kBottomMenuTag);
    new_button_->release();
    continue_button_->release();
}

void EpisodeChoiceLayer::PutTableView() {
    const engine::Size win = getContentSize();
    // Centred between the header's lower edge and a line above the buttons.
    const float header_bottom = win.height - (header_ ? header_->getContentSize().height : 0);
    const float buttons_top = kBottomButtonY + (new_button_ ? new_button_->getContentSize().height : 0);
    const float line = buttons_top + kBottomButtonY + kReservedStrip;
    // With the header's edge at 860 and the line at 160 the centre is 510. Half a cell is taken
    // off below, because the table is placed by its lower left corner.
    const float centre = (header_bottom + line) / 2;

    table_ = new TableView;
    table_->initWithViewSize(engine::Size(win.width, kCellHeight), nullptr);
    table_->setDirection(kScrollViewDirectionHorizontal);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setPaging(true);
    table_->setAnchorPoint(engine::Point(0, 0));
    table_->setPosition(engine::Point(0, centre - kCellHeight / 2));
    addChild(table_, kTableTag, kTableTag);
    table_->release();
}

// Scrolling comes before the check, since the stamp plays on whichever cell is current at that
// moment.
void EpisodeChoiceLayer::onEnter() {
    engine::Layer::onEnter();
    PMAudioEngine::SharedObject()->PlayTitleBGM();
    ScrollToCurEpisode();
    CheckEpisodeClear();
    setKeypadEnabled(true);
}

void EpisodeChoiceLayer::onExit() {
    setKeypadEnabled(false);
    PMAudioEngine::SharedObject()->StopBackgroundMusic(nullptr);
    engine::Layer::onExit();
}

void EpisodeChoiceLayer::keyBackClicked() {
    OnAndroidBackButton();
}

void EpisodeChoiceLayer::OnAndroidBackButton() {
    // A scene on its way out has no say, and an open popup handles the key.
    if (scene_ != PopupController::TargetScene()) return;
    if (PopupController::IsExistPopupOnScreen()) return;
    ReturnToTitle();
}

void EpisodeChoiceLayer::OnReturnButtonClicked(engine::Ref*) {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    ReturnToTitle();
}

void EpisodeChoiceLayer::ReturnToTitle() {
    auto* menu = new TitleSubScene;
    menu->Init(false);
    engine::Director::shared().replaceScene(menu);
    // The director holds the scene after replaceScene, so the local reference can go.
    menu->release();
}

void EpisodeChoiceLayer::ScrollToCurEpisode() {
    UserEpisode* current = DataController::SharedController()->GetCurEpisode();
    if (!current || !table_) return;
    // Orders count from 1 and cells from 0: order 3 is cell 2. Order 0 gives -1, which is refused
    // before the cast to unsigned.
    const int index = current->GetOrder() - 1;
    if (index < 0 || static_cast<unsigned int>(index) >= numberOfCellsInTableView(table_)) return;
    table_->ScrollAtIndex(static_cast<unsigned int>(index), false);
    table_->updateCellAtIndex(static_cast<unsigned int>(index));
}

// Plays the stamp for new completions by comparing the count stored in the user with the present
// one. Stored 2 and now 3 plays it and stores 3, so the next entry finds nothing new; stored 2 and
// now 4 also plays it just once, on the current card.
void EpisodeChoiceLayer::CheckEpisodeClear() {
    unsigned int complete = 0;
    unsigned int cleared_once = 0;
    DataController* data = DataController::SharedController();
    data->GetClearedEpisodeNum(complete, cleared_once);
    User* user = data->model() ? data->model()->user() : nullptr;
    if (!user) return;
    if (static_cast<unsigned int>(user->complete_episode()) >= complete) return;
    ShowEpisodeCompleteAction();
    user->set_complete_episode(static_cast<int>(complete), true);
}

void EpisodeChoiceLayer::ShowEpisodeCompleteAction() {
    if (EpisodeChoiceTableCell* cell = CurrentCell()) cell->RunCompleteAction();
}

EpisodeChoiceTableCell* EpisodeChoiceLayer::CurrentCell() const {
    return table_ ? engine::as<EpisodeChoiceTableCell>(table_->GetCurrentCell()) : nullptr;
}

// Goes through the cell rather than the page index, so the buttons act on the very episode the
// card was loaded with.
UserEpisode* EpisodeChoiceLayer::CurrentEpisode() const {
    EpisodeChoiceTableCell* cell = CurrentCell();
    return cell ? cell->user_episode() : nullptr;
}

void EpisodeChoiceLayer::OnNewButtonClicked(engine::Ref* sender) {
    DisabledWhileHandled pressed(sender);
    UserEpisode* episode = CurrentEpisode();
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // Being locked is an ordinary answer, so it gets a popup; a missing episode above is treated
    // as a failed check.
    if (!episode->IsOpen()) {
        ShowLockPopup();
        return;
    }
    ShowNewPopup(episode);
}

void EpisodeChoiceLayer::OnContinueButtonClicked(engine::Ref* sender) {
    DisabledWhileHandled pressed(sender);
    UserEpisode* episode = CurrentEpisode();
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!episode->IsOpen()) {
        ShowLockPopup();
        return;
    }
    ShowContinuePopup(episode);
}

namespace {

// Shared by the new and continue questions, which differ in text key and yes handler. The layer is
// the handler's target, and the popup passed back to it carries the id.
void OpenConfirmation(EpisodeChoiceLayer* layer, UserEpisode* episode, const char* key,
                      engine::ObjectHandler yes) {
    auto* dialog = new CenterPopAType;
    dialog->Init(layer, LocaleText(key, episode->GetHeadLine()), yes, nullptr);
    // Records live as long as the model: the id stays valid while the
    // dialog is open.
    dialog->set_payload(const_cast<char*>(episode->entity_id()));
    dialog->set_controlled_by_back(true);
    dialog->OpenPopup(true, true);
    dialog->release();
}

}  // namespace

void EpisodeChoiceLayer::ShowNewPopup(UserEpisode* episode) {
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    OpenConfirmation(this, episode, "alert_new", engine::objectHandler(&EpisodeChoiceLayer::NewOK));
}

void EpisodeChoiceLayer::ShowContinuePopup(UserEpisode* episode) {
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    OpenConfirmation(this, episode, "alert_continue", engine::objectHandler(&EpisodeChoiceLayer::ContinueOK));
}

void EpisodeChoiceLayer::NewOK(engine::Ref* popup) {
    engine::log("<<<invoke new ok");
    // A copy: the restart rewrites the episode's records.
    const std::string id = EpisodeIdOf(popup);
    if (manager_ && !id.empty()) manager_->StartNew(id.c_str());
}

// Takes the id from the dialog, not from the current card, so the episode that continues is the
// one asked about.
void EpisodeChoiceLayer::ContinueOK(engine::Ref* popup) {
    const std::string id = EpisodeIdOf(popup);
    if (manager_ && !id.empty()) manager_->Continue(id.c_str());
}

void EpisodeChoiceLayer::ShowLockPopup() {
    auto* dialog = new CenterPopAOneType;
    dialog->Init(nullptr, LocaleText("lock_comment"), nullptr);
    dialog->set_controlled_by_back(true);
    dialog->OpenPopup(true, true);
    dialog->release();
}

// Steps one page and stops at both ends: with 5 cards, next from 4 gives min(5, 4) = 4 and
// previous from 0 gives 0. An empty table has count - 1 = -1, which the inner max lifts to 0
// before the cast to unsigned.
void EpisodeChoiceLayer::OnNextButtonClicked(engine::Ref* sender) {
    auto* button = engine::as<engine::Node>(sender);
    if (!button || !table_) return;
    const int count = static_cast<int>(numberOfCellsInTableView(table_));
    const int current = table_->GetCurrentIndex();
    int index = current;
    switch (button->getTag()) {
        case kPreviousPageTag:
            index = std::max(current - 1, 0);
            break;
        case kNextPageTag:
            index = std::min(current + 1, std::max(count - 1, 0));
            break;
        default:
            return;
    }
    table_->ScrollAtIndex(static_cast<unsigned int>(index), true);
}

// Touching a card does nothing; an episode is opened with the bottom buttons, for the card on the
// current page.
void EpisodeChoiceLayer::tableCellTouched(TableView*, engine::TableViewCell*) {}

void EpisodeChoiceLayer::tableViewDidScroll(TableView* table) {
    const int index = table->GetCurrentIndex();
    // Kept signed: with an empty list count - 1 is -1 and the next button hides, where an unsigned
    // count would wrap round and show it. With a single card both buttons hide.
    const int count = static_cast<int>(numberOfCellsInTableView(table));
    if (previous_button_) previous_button_->setVisible(index > 0);
    if (next_button_) next_button_->setVisible(index < count - 1);
}

void EpisodeChoiceLayer::scrollViewDidScroll(ScrollView*) {
    // Reported once for each animated move to a page.
    PMAudioEngine::SharedObject()->PlayEpisodeCard();
}

void EpisodeChoiceLayer::scrollViewDidZoom(ScrollView*) {}

// One cell fills the whole view width, so a page holds one card; the card centres itself in the
// cell.
engine::Size EpisodeChoiceLayer::cellSizeForTable(TableView*) {
    return engine::Size(getContentSize().width, kCellHeight);
}

engine::TableViewCell* EpisodeChoiceLayer::tableCellAtIndex(TableView* table, unsigned int index) {
    // A recycled cell is reused as it is, since ReloadWithData rewrites it. A new one has to be
    // initialised once here and is autoreleased, which leaves the table to retain it.
    auto* cell = engine::as<EpisodeChoiceTableCell>(table->dequeueCell());
    if (!cell) {
        cell = new EpisodeChoiceTableCell;
        cell->Init();
        cell->autorelease();
    }
    // An index past the list gives a null episode, and CurrentEpisode then returns null for that
    // cell.
    UserEpisode* episode = episode_list_ && index < episode_list_->count()
                               ? engine::as<UserEpisode>(episode_list_->objectAtIndex(index))
                               : nullptr;
    cell->ReloadWithData(episode);
    return cell;
}

unsigned int EpisodeChoiceLayer::numberOfCellsInTableView(TableView*) {
    return episode_list_ ? static_cast<unsigned int>(episode_list_->count()) : 0;
}
