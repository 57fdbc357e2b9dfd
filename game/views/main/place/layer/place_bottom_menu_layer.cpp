/*
 * Runs the bar at the bottom of the place screen: titles, three mode buttons, and a content area
 * that holds the dialogue or the list of places. The nodes are built once at setup and kept by
 * members; a state change empties the content area and attaches what the new mode needs. Button
 * taps pass the tutorial first and then go to the place manager as a state change. A full-window
 * hint layer above the bar carries the blinking marks, and the layer also feeds the movement table
 * and opens the popups for a touched place.
 */
#include "views/main/place/layer/place_bottom_menu_layer.h"

#include <algorithm>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/place_static.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_place.h"
#include "utils/engine_scene_util.h"
#include "utils/locale_text.h"
#include "utils/pm_audio_engine.h"
#include "utils/sprite_button.h"
#include "utils/string_util.h"
#include "utils/table_view.h"
#include "utils/velto_block_layer.h"
#include "views/base/popup/popup_controller.h"
#include "views/main/place/entity/place_table_cell.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/manager/place_manager.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/popup/center_popup/localized_text.h"

namespace {

const char* const kTitleFont = "Helvetica-Bold";
const char* const kSubtitleFont = "Helvetica";
const char* const kScriptFont = "Helvetica";
constexpr float kTitleSize = 30;
constexpr float kSubtitleSize = 20;
constexpr float kScriptSize = 32;
const engine::Size kTitleBox(224, 44);
const engine::Size kSubtitleBox(224, 40);
constexpr float kTitleX = 128;
constexpr float kTitleTopGap = 24;
constexpr float kTitleGap = 4;
// The mode buttons start here, stand out above the bar by this much and
// follow each other at this step (in button widths).
constexpr float kButtonsLeft = 278;
constexpr float kButtonsRaise = 10;
constexpr float kButtonStep = 1.23f;
// The typed line's left margin and width; the "next" mark's margin.
constexpr float kScriptX = 64;
constexpr float kScriptWidth = 576;
constexpr float kNextMargin = 10;

// Button 2 in variant 4 is "main_b(02)_04.png".
std::string ModeImage(int number, int variant) {
    return engine::formatString("main_b(%02d)_%02d.png", number, variant);
}

}  // namespace

PlaceBottomMenuLayer::PlaceBottomMenuLayer() = default;

PlaceBottomMenuLayer::~PlaceBottomMenuLayer() {
    unschedule(engine::floatHandler(&PlaceBottomMenuLayer::PerformScriptNextButtonAnimation));
}

// The order matters: the base UI makes the content area, the mode parts take their sizes from it,
// and the default look needs the titles, the buttons and the hint layer.
bool PlaceBottomMenuLayer::InitWithScene(PlaceScene* scene) {
    if (!PlaceLayer::InitWithScene(scene)) return false;
    PutBaseUI();
    MakeInterviewUI();
    MakeSearchUI();
    MakeMovementUI();
    SetDefaultUI();
    return true;
}

// A normal button uses variants 2 and 3, an active one 4 and 5, and both share variant 1 as the
// disabled image. The tag is what the common click handler switches on. Returns null when the item
// cannot be made, so callers check.
engine::MenuItem* PlaceBottomMenuLayer::MakeModeButton(int number, bool active, Tag tag) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        ModeImage(number, active ? 4 : 2), ModeImage(number, active ? 5 : 3), ModeImage(number, 1), this,
        engine::objectHandler(&PlaceBottomMenuLayer::OnChangeUIButtonClicked));
    if (!item) return nullptr;
    item->setTag(tag);
    return item;
}

void PlaceBottomMenuLayer::PutBaseUI() {
    removeAllChildrenWithCleanup(true);
    const engine::Size win = engine::Director::shared().getWinSize();

    background_ = engine::Sprite::create(kBackgroundImage);
    // The empty sprite keeps the layout code free of null checks; the bar's size is then zero.
    if (!background_) background_ = engine::Sprite::create();
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    background_->setTag(kTagBackground);
    const engine::Size bar = background_->getContentSize();

    // Touches on the bar stop here.
    auto block = engine::RefPtr<VeltoBlockLayer>::adopt(new VeltoBlockLayer);
    block->initWithSize(bar, VeltoBlockLayer::kTypeDim);
    // The block is there for touches only and must not be seen.
    block->SetOpacity(0);
    block->setAnchorPoint(background_->getAnchorPoint());
    block->setPosition(background_->getPosition());

    title_ = engine::LabelTTF::create("", kTitleFont, kTitleSize, kTitleBox, engine::TextHAlignment::Center,
                                      engine::TextVAlignment::Center);
    title_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    title_->setPosition(engine::Point(kTitleX, bar.height - kTitleTopGap));
    title_->setTag(kTagTitle);
    subtitle_ = engine::LabelTTF::create("", kSubtitleFont, kSubtitleSize, kSubtitleBox,
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    subtitle_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The two centres lie 48 apart, the title box's height plus the gap. On a bar 300 high the
    // title is at y 276 and the subtitle at 228.
    subtitle_->setPosition(engine::Point(kTitleX, title_->getPositionY() - kTitleBox.height - kTitleGap));
    subtitle_->setTag(kTagSubtitle);

    interview_button_ = MakeModeButton(1, false, kTagInterviewButton);
    interview_button_active_ = MakeModeButton(1, true, kTagInterviewButtonActive);
    search_button_ = MakeModeButton(2, false, kTagSearchButton);
    search_button_active_ = MakeModeButton(2, true, kTagSearchButtonActive);
    movement_button_ = MakeModeButton(3, false, kTagMovementButton);
    movement_button_active_ = MakeModeButton(3, true, kTagMovementButtonActive);
    mode_menu_ = engine::Menu::create();
    // The interview button's size sets the layout of the whole row, so without it no button is
    // positioned.
    if (interview_button_) {
        const engine::Size button = interview_button_->getContentSize();
        // Puts the left edge at 278 and the top edge 10 above the bar. Buttons 100 wide get their
        // centres at x 328, 451 and 574.
        const engine::Point first(kButtonsLeft + button.width / 2,
                                  bar.height - button.height / 2 + kButtonsRaise);
        const engine::Point step(kButtonStep * button.width, 0);
        const std::pair<engine::MenuItem*, engine::Point> places[] = {
            {interview_button_.get(), first},
            {search_button_.get(), first + step},
            {movement_button_.get(), first + step + step},
        };
        for (const auto& [item, at] : places) {
            if (!item) continue;
            item->setAnchorPoint(engine::Point(0.5f, 0.5f));
            item->setPosition(at);
        }
    }
    const std::pair<engine::MenuItem*, engine::MenuItem*> variants[] = {
        {interview_button_active_.get(), interview_button_.get()},
        {search_button_active_.get(), search_button_.get()},
        {movement_button_active_.get(), movement_button_.get()},
    };
    // An active button lies exactly on its normal twin; visibility decides which of the two is
    // seen. The normal ones must have their positions by now.
    for (const auto& [active, normal] : variants) {
        if (!active || !normal) continue;
        active->setAnchorPoint(normal->getAnchorPoint());
        active->setPosition(normal->getPosition());
    }
    for (engine::MenuItem* item :
         {interview_button_.get(), search_button_.get(), movement_button_.get(),
          interview_button_active_.get(), search_button_active_.get(), movement_button_active_.get()})
        if (item) mode_menu_->addChild(item);
    mode_menu_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    mode_menu_->setPosition(engine::Point(0, 0));

    content_ = engine::Node::create();
    content_->setAnchorPoint(background_->getAnchorPoint());
    // The room under the titles; the clamp keeps the height from going negative on a low or
    // missing bar.
    content_->setContentSize(engine::Size(bar.width, std::max(0.0f, bar.height - kTitlesHeight)));
    content_->setPosition(engine::Point(0, 0));
    content_->setTag(kTagContent);

    auto hint = engine::RefPtr<SpriteButton>::adopt(new SpriteButton);
    hint->initBySizeByFunctions(win, this, engine::objectHandler(&PlaceBottomMenuLayer::OnHintLayerTouched),
                                nullptr, nullptr, false);
    hint->setAnchorPoint(engine::Point(0, 0));
    hint->setPosition(engine::Point(0, 0));
    // Covering the whole window, the layer stays off until SetHintLayerEnable turns it on, so that
    // it does not act on ordinary touches.
    hint->set_enable(false);
    hint_layer_ = hint;
    LoadHintAction();

    // Siblings are drawn in the order they are added, so the hint layer goes last and its marks
    // appear over the buttons.
    addChild(block.get());
    addChild(background_.get());
    addChild(title_.get());
    addChild(subtitle_.get());
    addChild(mode_menu_.get());
    addChild(content_.get());
    addChild(hint_layer_.get());
}

void PlaceBottomMenuLayer::LoadHintAction() {
    // One action object serves the marks in turn. That works because SetHint removes the old mark,
    // with its actions, before the next one runs it.
    if (hint_action_) return;
    hint_action_ = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kHintFadeSeconds, 255), engine::FadeTo::create(kHintFadeSeconds, 0)));
}

// Builds the dialogue's nodes without attaching them; SetInterviewUI adds them to the content area
// when the mode starts.
void PlaceBottomMenuLayer::MakeInterviewUI() {
    const engine::Size area = content_->getContentSize();
    script_label_ = ScriptLabel::create(kScriptFont, kScriptSize, engine::Size(kScriptWidth, area.height),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    script_label_->setColor(engine::Color3B(0, 0, 0));
    script_label_->setAnchorPoint(engine::Point(0, 0));
    script_label_->setPosition(engine::Point(kScriptX, 0));

    script_next_button_image_ = engine::Sprite::create(kNextButtonImage);
    // Other methods use the mark without a null check, so a missing image gives an empty sprite.
    if (!script_next_button_image_) script_next_button_image_ = engine::Sprite::create();
    script_next_button_image_->setAnchorPoint(engine::Point(1, 0));
    script_next_button_image_->setPosition(engine::Point(area.width - kNextMargin, kNextMargin));

    // A tap anywhere on the panel moves the dialogue on.
    next_menu_item_ = engine::MenuItem::create(
        this, engine::objectHandler(&PlaceBottomMenuLayer::OnScriptNextButtonClicked));
    next_menu_item_->setContentSize(area);
    next_menu_item_->setAnchorPoint(engine::Point(0, 0));
    next_menu_item_->setPosition(engine::Point(0, 0));
    next_menu_ = engine::Menu::create(next_menu_item_.get());
    next_menu_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    next_menu_->setPosition(engine::Point(0, 0));
}

// Search shows only the two title lines, which SetSearchUI sets, so it has no content nodes to
// build.
void PlaceBottomMenuLayer::MakeSearchUI() {}

void PlaceBottomMenuLayer::MakeMovementUI() {
    const engine::Size area = content_->getContentSize();
    left_arrow_ = MakeSprite(kArrowImage);
    // Both arrows use one image, mirrored for the left side.
    left_arrow_->setFlipX(true);
    left_arrow_->setAnchorPoint(engine::Point(0, 0.5f));
    left_arrow_->setPosition(engine::Point(kArrowMargin, area.height / 2));
    left_arrow_->setTag(kTagArrow);
    right_arrow_ = MakeSprite(kArrowImage);
    right_arrow_->setAnchorPoint(engine::Point(1, 0.5f));
    right_arrow_->setPosition(engine::Point(area.width - kArrowMargin, area.height / 2));
    right_arrow_->setTag(kTagArrow);

    // The table takes the width left between the arrows. With arrows 40 wide and a margin of 10,
    // an area 640 wide gives a table 540 wide that starts at x 50.
    const float side = left_arrow_->getContentSize().width + kArrowMargin;
    auto table = engine::RefPtr<TableView>::adopt(new TableView);
    table->initWithViewSize(engine::Size(std::max(0.0f, area.width - 2 * side), area.height), nullptr);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionHorizontal);
    table->setAnchorPoint(engine::Point(0, 0));
    table->setPosition(engine::Point(side, 0));
    table->setTag(kTagMovementTable);
    movement_table_view_ = table;
}

void PlaceBottomMenuLayer::SetDefaultUI() {
    // Only detaches the current mode's nodes; the members still hold them, so the next switch can
    // add them again.
    content_->removeAllChildrenWithCleanup(true);
    title_->setString("");
    subtitle_->setString("");
    for (engine::MenuItem* item :
         {interview_button_.get(), search_button_.get(), movement_button_.get(),
          interview_button_active_.get(), search_button_active_.get(), movement_button_active_.get()}) {
        if (!item) continue;
        item->setVisible(false);
        // Undoes the disabling done by SetInterviewButtonMode, which must not carry over into
        // another mode.
        item->setEnabled(true);
    }
    ClearHint();
}

// Only records which variant stands in each of the three positions. Showing them is left to
// ChangeUIByState; SetInterviewButtonMode and IsNonState read the record later.
void PlaceBottomMenuLayer::ShowButtons(engine::MenuItem* interview, engine::MenuItem* search,
                                       engine::MenuItem* movement) {
    shown_interview_button_ = interview;
    shown_search_button_ = search;
    shown_movement_button_ = movement;
}

// Clears everything first, then fills the content area and picks the buttons. In search, for
// example, the active search button joins the normal interview and movement buttons.
void PlaceBottomMenuLayer::ChangeUIByState(int state) {
    SetDefaultUI();
    switch (state) {
        case place_scene::kPlaceSceneStateNone:
            ShowButtons(interview_button_.get(), search_button_.get(), movement_button_.get());
            break;
        case place_scene::kPlaceSceneStateInterview:
            SetInterviewUI();
            ShowButtons(interview_button_active_.get(), search_button_.get(), movement_button_.get());
            break;
        case place_scene::kPlaceSceneStateSearch:
            SetSearchUI();
            ShowButtons(interview_button_.get(), search_button_active_.get(), movement_button_.get());
            break;
        case place_scene::kPlaceSceneStateMovement:
            SetMovementUI();
            ShowButtons(interview_button_.get(), search_button_.get(), movement_button_active_.get());
            break;
        // No new buttons are recorded here, so the three recorded last are shown again, over an
        // empty content area.
        default:
            break;
    }
    for (engine::MenuItem* item : {shown_interview_button_, shown_search_button_, shown_movement_button_})
        if (item) item->setVisible(true);
}

void PlaceBottomMenuLayer::SetInterviewUI() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    SetTitle("", "");
    script_label_->setString("");
    // The "next" mark starts hidden, while the menu item that takes the tap is active from the
    // start.
    script_next_button_image_->setVisible(false);
    content_->addChild(script_label_.get());
    content_->addChild(script_next_button_image_.get());
    content_->addChild(next_menu_.get());
}

void PlaceBottomMenuLayer::SetSearchUI() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    PlaceStatic* place = game_manager() ? game_manager()->place_static() : nullptr;
    SetTitle(center_popup::LocalizedText("search"), place ? place->GetName() : "");
}

void PlaceBottomMenuLayer::SetMovementUI() {
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    PlaceStatic* place = game_manager() ? game_manager()->place_static() : nullptr;
    SetTitle(center_popup::LocalizedText("move_place"), place ? place->GetName() : "");
    content_->addChild(left_arrow_.get());
    content_->addChild(right_arrow_.get());
    content_->addChild(movement_table_view_.get());
    // The reload comes before the scroll so that the index is applied to the current list, which
    // may have changed since the table was last shown.
    ReloadMovementTableView();
    ScrollToCurrentPlace();
}

void PlaceBottomMenuLayer::SetTitle(const char* title, const char* subtitle) {
    // Both lines change or neither does. A place with a null name therefore leaves the titles
    // empty, as SetDefaultUI set them.
    if (!title || !subtitle) return;
    title_->setString(title);
    subtitle_->setString(subtitle);
}

// On, it locks the other two modes and leaves the interview button alone. Off, it swaps the
// interview button back to its normal variant and unlocks the others, without touching the content
// area.
void PlaceBottomMenuLayer::SetInterviewButtonMode(bool on) {
    if (on) {
        if (shown_search_button_) shown_search_button_->setEnabled(false);
        if (shown_movement_button_) shown_movement_button_->setEnabled(false);
        return;
    }
    if (shown_interview_button_) shown_interview_button_->setVisible(false);
    shown_interview_button_ = interview_button_.get();
    if (shown_interview_button_) shown_interview_button_->setVisible(true);
    if (shown_search_button_) shown_search_button_->setEnabled(true);
    if (shown_movement_button_) shown_movement_button_->setEnabled(true);
}

void PlaceBottomMenuLayer::StartScriptNextButtonAnimation() {
    // Restarting first removes the handler, so it is never scheduled twice. The opacity goes on
    // from its current value, rising first.
    StopScriptNextButtonAnimation();
    blink_in_ = true;
    schedule(engine::floatHandler(&PlaceBottomMenuLayer::PerformScriptNextButtonAnimation));
}

void PlaceBottomMenuLayer::StopScriptNextButtonAnimation() {
    unschedule(engine::floatHandler(&PlaceBottomMenuLayer::PerformScriptNextButtonAnimation));
}

void PlaceBottomMenuLayer::PerformScriptNextButtonAnimation(float dt) {
    // A full fade from 0 to 255 takes kNextBlinkSeconds: a frame lasting a tenth of that moves the
    // opacity by 25.5.
    const float step = dt * 255 / kNextBlinkSeconds;
    float opacity = script_next_button_image_->getOpacity();
    if (blink_in_) {
        opacity += step;
        // The limits are applied before the value is cast to eight bits, where anything outside 0
        // to 255 would not fit. Reaching one turns the direction around.
        if (opacity >= 255) {
            opacity = 255;
            blink_in_ = false;
        }
    } else {
        opacity -= step;
        if (opacity <= 0) {
            opacity = 0;
            blink_in_ = true;
        }
    }
    script_next_button_image_->setOpacity(static_cast<std::uint8_t>(opacity));
}

// True when the three recorded buttons are the normal variants and no popup is open. It compares
// pointers, so it also holds once SetInterviewButtonMode(false) has put the normal interview
// button back.
bool PlaceBottomMenuLayer::IsNonState() const {
    return shown_interview_button_ == interview_button_.get() &&
           shown_search_button_ == search_button_.get() && shown_movement_button_ == movement_button_.get() &&
           !PopupController::IsExistPopupOnScreen();
}

// Shows one mark at a time: the old one goes first, and a null node just clears it. Touches are a
// separate matter, switched on by SetHintLayerEnable.
void PlaceBottomMenuLayer::SetHint(engine::Node* node) {
    hint_layer_->removeAllChildrenWithCleanup(true);
    if (!node) return;
    engine::Sprite* mark = engine::Sprite::create(kHintImage);
    if (!mark) return;
    // The button's position is used unconverted, which relies on the button menu and the hint
    // layer both being placed at (0, 0) in this layer.
    mark->setPosition(node->getPosition());
    hint_layer_->addChild(mark);
    // The action fades to full first, so starting from zero makes the mark appear gradually.
    mark->setOpacity(0);
    mark->stopAllActions();
    mark->runAction(hint_action_.get());
}

void PlaceBottomMenuLayer::SetHintForInterview() {
    SetHint(interview_button_.get());
}

void PlaceBottomMenuLayer::SetHintForSearch() {
    SetHint(search_button_.get());
}

void PlaceBottomMenuLayer::SetHintForMovement() {
    SetHint(movement_button_.get());
}

void PlaceBottomMenuLayer::SetHintLayerEnable() {
    hint_layer_->set_enable(true);
}

void PlaceBottomMenuLayer::ClearHint() {
    hint_layer_->set_enable(false);
    hint_layer_->removeAllChildrenWithCleanup(true);
}

void PlaceBottomMenuLayer::ReloadMovementTableView() {
    if (movement_table_view_) movement_table_view_->reloadData();
}

// Picks the first cell to show so that the current place has its predecessor beside it. With three
// in view and 7 places, current index 3 gives 2, and current index 6 gives 5, cut to 4. In a list
// of three, current index 2 gives 1. A place that is not found gives 0; only a null id gives -1.
int PlaceBottomMenuLayer::MovementScrollIndex(engine::Array* places, const char* current_entity_id) {
    if (!current_entity_id) return -1;
    const int count = places ? static_cast<int>(places->count()) : 0;
    int index = -1;
    for (int i = 0; i < count; ++i) {
        auto* place = engine::as<UserPlace>(places->objectAtIndex(static_cast<std::size_t>(i)));
        if (place && place->entity_id() && StringUtil::isEqual(place->entity_id(), current_entity_id)) {
            index = i;
            break;
        }
    }
    // The place before the current one starts the view.
    index = std::max(0, index - 1);
    // A longer list stops where its last places fill the view; a list of
    // exactly three keeps its index.
    if (count != kPlacesInView && count >= kPlacesInView && index >= count - kPlacesInView)
        index = count - kPlacesInView;
    return index;
}

void PlaceBottomMenuLayer::ScrollToCurrentPlace() {
    DataController* data = DataController::SharedController();
    UserPlace* current = data->GetCurUserPlace();
    if (!current || !movement_table_view_) return;
    // The index is counted in the data controller's list but applied to a table filled from the
    // manager's list, so both must hold the places in the same order.
    const int index = MovementScrollIndex(data->GetPlaceList(), current->entity_id());
    if (index < 0) return;
    movement_table_view_->ScrollAtIndex(static_cast<unsigned int>(index), true);
}

void PlaceBottomMenuLayer::OnChangeUIButtonClicked(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return;
    // The state change may release the button's other references, and the button is enabled again
    // at the end.
    engine::RefPtr<engine::MenuItem> keep(item);
    // Disabled while the tap is handled, so the same button cannot be triggered again from within.
    item->setEnabled(false);
    TutorialController* tutorial = TutorialController::SharedController();
    PlaceManager* manager = game_manager();
    switch (item->getTag()) {
        case kTagInterviewButton:
            // The tutorial is asked first and can refuse the input, in which case the mode stays
            // as it is. It hears of the tap even when there is no manager.
            if (tutorial->HandleInput(kPM_TUTORIAL_INPUT_INTERVIEW) && manager)
                manager->ChangeState(place_scene::kPlaceSceneStateInterview, nullptr);
            break;
        case kTagSearchButton:
            if (tutorial->HandleInput(kPM_TUTORIAL_INPUT_SEARCH) && manager)
                manager->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
            break;
        case kTagMovementButton:
            if (tutorial->HandleInput(kPM_TUTORIAL_INPUT_MOVEMENT) && manager)
                manager->ChangeState(place_scene::kPlaceSceneStateMovement, nullptr);
            break;
        default:
            // An active button changes nothing.
            break;
    }
    // A step waiting for a place points at its cell now that the list may
    // be shown.
    const TutorialStatic* step = tutorial->tutorial_static();
    tutorial->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_PLACE, step ? step->place() : nullptr, nullptr,
                                      engine::Point(0, 0));
    item->setEnabled(true);
}

void PlaceBottomMenuLayer::OnScriptNextButtonClicked(engine::Ref*) {
    ScriptManager* script = ScriptManager::SharedManager();
    // The tap area stays attached for the whole mode, so taps outside a running script have to be
    // ignored.
    if (script->IsScripting()) script->NextScript();
}

void PlaceBottomMenuLayer::OnHintLayerTouched(engine::Ref*) {
    engine::Touch* touch = hint_layer_->begin_touch();
    if (!touch || !interview_button_) return;
    const engine::Point point = convertTouchToNodeSpace(touch);
    // The button is anchored at its centre, so half its height above that is the top edge of the
    // row. Centre 250 and height 120 give 310.
    const float top = interview_button_->getPositionY() + interview_button_->getContentSize().height / 2;
    // Only a touch above the buttons counts as a touch on the scene and starts the search; lower
    // ones change nothing here.
    if (point.y <= top) return;
    // The hint is cleared after the state change, which may have released this layer.
    engine::RefPtr<PlaceBottomMenuLayer> keep(this);
    if (PlaceManager* manager = game_manager())
        manager->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
    ClearHint();
}

void PlaceBottomMenuLayer::OnMovementPopupYesClicked(engine::Ref*) {
    // The popup does not pass on the place; it was stored in the manager when the cell was
    // touched.
    if (PlaceManager* manager = game_manager()) manager->MoveToSelectedPlace();
}

void PlaceBottomMenuLayer::OnMovementPopupNoClicked(engine::Ref*) {}

// Returns the button made for the tag, whether or not it is shown at the moment; null for the
// other tags and for a button whose images failed.
engine::MenuItem* PlaceBottomMenuLayer::button(Tag tag) const {
    switch (tag) {
        case kTagInterviewButton:
            return interview_button_.get();
        case kTagSearchButton:
            return search_button_.get();
        case kTagMovementButton:
            return movement_button_.get();
        case kTagInterviewButtonActive:
            return interview_button_active_.get();
        case kTagSearchButtonActive:
            return search_button_active_.get();
        case kTagMovementButtonActive:
            return movement_button_active_.get();
        default:
            return nullptr;
    }
}

// ---- the movement table

void PlaceBottomMenuLayer::tableCellTouched(TableView* table, engine::TableViewCell* cell) {
    // The table callbacks answer for the movement table only. Another table, or null, gets no
    // reaction, an empty size, a null cell or a count of zero.
    if (table && table == movement_table_view_.get()) MovementTableCellTouched(cell);
}

engine::Size PlaceBottomMenuLayer::cellSizeForTable(TableView* table) {
    return table && table == movement_table_view_.get() ? MovementTableCellSizeForTable(table)
                                                        : engine::Size();
}

engine::TableViewCell* PlaceBottomMenuLayer::tableCellAtIndex(TableView* table, unsigned int index) {
    return table && table == movement_table_view_.get() ? MovementTableCellAtIndex(table, index) : nullptr;
}

unsigned int PlaceBottomMenuLayer::numberOfCellsInTableView(TableView* table) {
    return table && table == movement_table_view_.get() ? MovementTableNumberOfCellsInTableView(table) : 0;
}

engine::Size PlaceBottomMenuLayer::MovementTableCellSizeForTable(TableView*) {
    return engine::Size(kMovementCellWidth, kMovementCellHeight);
}

unsigned int PlaceBottomMenuLayer::MovementTableNumberOfCellsInTableView(TableView*) {
    engine::Array* places = game_manager() ? game_manager()->place_list() : nullptr;
    // Read from the manager on each call, so a changed list shows after the next reload; without a
    // list the table is empty.
    return places ? static_cast<unsigned int>(places->count()) : 0;
}

engine::TableViewCell* PlaceBottomMenuLayer::MovementTableCellAtIndex(TableView* table, unsigned int index) {
    // Null when there is no cell to reuse, and then a new one is made.
    auto* cell = dynamic_cast<PlaceTableCell*>(table->dequeueCell());
    if (!cell) {
        cell = new PlaceTableCell;
        cell->Init();
        // Gives up the reference from new, as the caller gets a cell it does not own.
        cell->autorelease();
    }
    engine::Array* places = game_manager() ? game_manager()->place_list() : nullptr;
    // A reused cell still carries its former place, so it is loaded every time; an index past the
    // end loads null.
    cell->ReloadWithData(
        places && index < places->count() ? engine::as<UserPlace>(places->objectAtIndex(index)) : nullptr);
    return cell;
}

void PlaceBottomMenuLayer::MovementTableCellTouched(engine::TableViewCell* touched) {
    auto* cell = dynamic_cast<PlaceTableCell*>(touched);
    UserPlace* place = cell ? cell->user_place() : nullptr;
    if (!place) return;
    engine::RefPtr<PlaceBottomMenuLayer> keep(this);
    // The tutorial and the manager run before the place is last used, and either may change the
    // list that holds it.
    engine::RefPtr<UserPlace> hold(place);
    // A refused input ends here, before any popup opens or a place is selected.
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_PLACE, place->system_key()))
        return;
    PlaceManager* manager = game_manager();
    UserPlace* here = manager ? manager->user_place() : nullptr;
    const char* name = place->GetName();
    BasePopup* popup = nullptr;
    // Tested before the lock, so touching the place one is already in gives that message even if
    // it is marked locked.
    if (here && here->entity_id() && place->entity_id() &&
        StringUtil::isEqual(here->entity_id(), place->entity_id())) {
        auto* message = new CenterPopAOneType;
        message->Init(this, LocaleText("already_movement", name),
                      engine::objectHandler(&PlaceBottomMenuLayer::OnMovementPopupNoClicked));
        popup = message;
    } else if (place->is_locked()) {
        auto* message = new CenterPopAOneType;
        message->Init(nullptr, LocaleText("lock_movement", name), nullptr);
        popup = message;
    } else {
        // Must be set before the question opens, since the "yes" handler moves to whatever place
        // is stored there. Answering "no" does not clear it.
        if (manager) manager->set_selected_place(place);
        auto* question = new CenterPopAType;
        question->Init(this, LocaleText("confirm_movement", name),
                       engine::objectHandler(&PlaceBottomMenuLayer::OnMovementPopupYesClicked),
                       engine::objectHandler(&PlaceBottomMenuLayer::OnMovementPopupNoClicked));
        popup = question;
    }
    popup->OpenPopup(true, true);
    // Drops the reference from new; from here on the popup lives by the references taken while it
    // was opened.
    popup->release();
}
