/*
 * Runs the screen around one mini-puzzle: the top and bottom bars, the popups, the score in half
 * stars and the way back to the game scene. MakeInitData() must succeed before MakeView(), which
 * builds the bars, creates the view for the puzzle's type and opens the information panel; closing
 * that panel starts the play. The type view reports through UpdateUserSolution(), and the decision
 * button turns the recorded state into a result popup. Two checks keep popups from overlapping,
 * popup_open_ and the popup layer's children, while leaving_ makes the exit happen once.
 */
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

#include <string>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/actions/Animation.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "manager/locale_manager/locale_manager.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/puzzle_static.h"
#include "model/user/user_action.h"
#include "model/user/user_puzzle.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/animation_util.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/kakao_link.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_block_layer.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_hint_confirm_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_solution_popup.h"
#include "views/puzzle_ui/layer/puzzle_main_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_a_type.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_b_type.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_c_type.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_d_type.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "views/puzzle_ui/layer/puzzle_root_layer";

const char* const kCorrectEffectAtlas = "correct_effect.plist";
const char* const kCorrectEffectFrame = "decision_btn";
const char* const kCorrectEffectFormat = "%s_%02d.png";
constexpr int kCorrectEffectFrames = 9;
constexpr float kCorrectEffectFrameDelay = 2;  // display frames

const char* const kTopBackgroundImage = "episode_background_01.png";
const char* const kMiddleBackgroundImage = "episode_background_02.png";
const char* const kCashIconImage = "game_ui_icon_04.png";
const char* const kStarEmptyImage = "game_ui_icon_01.png";
const char* const kStarHalfImage = "game_ui_icon_02.png";
const char* const kStarFullImage = "game_ui_icon_03.png";
const char* const kHelpButtonImage = "game_ui_button_01.png";
const char* const kDecisionButtonImage = "game_ui_button_02.png";
const char* const kTitleButtonImage = "game_ui_button_03.png";
const char* const kInfoMarkerImage = "game_ui_button_03_1.png";
const char* const kArrowOpenImage = "game_ui_button_03_2.png";
const char* const kArrowClosedImage = "game_ui_button_03_3.png";
const char* const kBackButtonImage = "game_ui_button_04.png";
const char* const kBoardButtonImage = "common_button_05.png";

const engine::Point kCashIconPosition(12, 42);  // x, and y below the top
constexpr float kCashGap = 12;
constexpr float kCashFontSize = 30;
constexpr float kStarGap = 10;
constexpr float kBackMargin = 14;
constexpr float kTitleTop = 104;
constexpr float kTitleFontSize = 36;
constexpr float kArrowAt = 0.05f;  // of the title button's width
constexpr float kBottomMargin = 14;
constexpr float kBottomY = 28;
constexpr float kBottomFontSize = 36;
constexpr float kBoardButtonMargin = 6;
constexpr float kBoardButtonFontSize = 28;
constexpr float kStarPopScale = 2;
constexpr float kStarPopSeconds = 0.2f;
constexpr float kMarkerBlinkSeconds = 0.5f;

// The largest first: the bucket is the first one the play time reaches.
constexpr int kPlayTimeBuckets[] = {270, 240, 210, 180, 150, 120, 90, 60, 30, 0};

// AddObservers() ties each name to the tap handler of its button. Names are matched letter by
// letter, so a poster must use exactly these spellings.
const char* const kNotifyClose = "input_touch_puzzle_close";
const char* const kNotifyHint = "input_touch_puzzle_hint";
const char* const kNotifyPass = "input_touch_pzuzle_pass";
const char* const kNotifyConfirm = "input_touch_puzzle_confirm";

const char* Localized(const char* key) {
    return DataController::SharedController()->locale_manager()->LocaledStr(nullptr, key);
}

// The "value" text of a general setting, or empty.
std::string GeneralText(const char* name) {
    ModelManager* model = DataController::SharedController()->model();
    engine::Dictionary* setting = model ? model->GetGeneralData(name) : nullptr;
    auto* value = setting ? engine::as<engine::String>(setting->objectForKey("value")) : nullptr;
    return value ? value->str() : std::string();
}

// The returned item is autoreleased: the caller has to hand it to a menu, which then keeps it
// alive.
engine::MenuItemSprite* MakeItem(const char* image, engine::Ref* target, engine::ObjectHandler handler,
                                 const engine::Point& anchor, const engine::Point& position) {
    engine::MenuItemSprite* item = MakeMenuItemSprite(image, target, handler);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->autorelease();
    return item;
}

TutorialController* Tutorial() {
    return TutorialController::SharedController();
}

}  // namespace

PuzzleRootLayer::PuzzleRootLayer() {
    init();
}

PuzzleRootLayer::~PuzzleRootLayer() {
    RemoveObservers();
    // The kind is stopped and released while the frame it talks to is still
    // whole.
    if (main_layer_) main_layer_->removeAllChildrenWithCleanup(true);
    // main_layer_ held the only lasting reference to the type view, so these pointers must not be
    // used after its children are removed.
    type_view_ = type_2_view_ = nullptr;
    game_pad_ = nullptr;
    if (effect_frames_loaded_)
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kCorrectEffectAtlas);
}

// ---- accessors

void PuzzleRootLayer::set_correct_action(engine::Action* action) {
    correct_action_ = action;
}

void PuzzleRootLayer::set_popup_layer(engine::Layer* layer) {
    popup_layer_ = layer;
}

// Clearing the stored origin makes GetGameBoardPositionByLeftBotton() work it out again for the
// new board.
void PuzzleRootLayer::set_game_board(engine::Node* board) {
    game_board_ = board;
    board_origin_ = engine::Point();
}

// Finds the star by its tag; in a play without score no stars are made, so callers have to expect
// null.
engine::Sprite* PuzzleRootLayer::star(int index) const {
    return engine::as<engine::Sprite>(getChildByTag(kStarTagBase + index));
}

// Gives an empty string instead of null, so the analytics events and the information panel can
// take the result as it is.
const char* PuzzleRootLayer::PuzzleKey() const {
    const char* key = puzzle_ ? puzzle_->system_key() : nullptr;
    return key ? key : "";
}

// ---- building

bool PuzzleRootLayer::MakeInitData(UserPuzzle* puzzle, bool non_score) {
    if (!puzzle) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    main_layer_ = engine::RefPtr<PuzzleMainLayer>::adopt(new PuzzleMainLayer);
    top_background_ = puzzle_ui::MakeSprite(kTopBackgroundImage);
    middle_background_ = puzzle_ui::MakeSprite(kMiddleBackgroundImage);
    cash_label_ = engine::LabelTTF::create("", "Helvetica-Bold", kCashFontSize);
    info_arrow_ = puzzle_ui::MakeSprite(kArrowClosedImage);
    popup_open_ = solved_ = info_shown_ = started_ = false;
    win_size_ = puzzle_ui::WinSize();
    puzzle_ = puzzle;
    // The score counts half stars: 5 means two full stars and a half one.
    score_ = static_cast<int>(puzzle->score());
    non_score_play_ = non_score;
    play_time_ = 0;
    user_answer_.clear();
    // The result is remembered because both the correct effect and the removal of the frames in
    // the destructor depend on it.
    effect_frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCorrectEffectAtlas);
    built_ = true;
    return true;
}

// The order matters. MakeCommonView() creates the popup layer, MakeEffectSprite() copies the
// position of the decision button from MakeBottomBar(), and MakeBoardButtons() needs the type view
// and its board. The controls are off from the start and come on when the information panel is
// closed.
void PuzzleRootLayer::MakeView() {
    if (!built_) return;
    MakeCommonView();
    MakeTopBar();
    MakeBottomBar();
    MakeEffectSprite();
    MakeButtonsEnable(false);
    MakePuzzleView();
    MakeBoardButtons();
    MakeCorrectAction();
    if (type_view_) {
        PopInfo();
    } else {
        // A puzzle the frame cannot show: an empty board, and only the way
        // out.
        ChangeInfoButtonEnable(false);
        if (back_item_) back_item_->setEnabled(true);
        setKeypadEnabled(true);
    }
}

void PuzzleRootLayer::MakeCommonView() {
    top_background_->setAnchorPoint(engine::Point(0.5f, 1));
    top_background_->setPosition(engine::Point(win_size_.width * 0.5f, win_size_.height));
    addChild(top_background_, kTopBarZOrder);
    middle_background_->setAnchorPoint(engine::Point(0.5f, 1));
    // The middle background hangs from the lower edge of the top one, so its place follows that
    // image's height.
    middle_background_->setPosition(
        engine::Point(win_size_.width / 2, win_size_.height - top_background_->getContentSize().height));
    addChild(middle_background_, kMiddleBackgroundZOrder);
    engine::Layer* popups = engine::Layer::create();
    set_popup_layer(popups);
    addChild(popups, kPopupLayerZOrder);
}

void PuzzleRootLayer::MakeTopBar() {
    cash_icon_ = puzzle_ui::MakeSprite(kCashIconImage);
    cash_icon_->setAnchorPoint(engine::Point(0, 0.5f));
    cash_icon_->setPosition(engine::Point(kCashIconPosition.x, win_size_.height - kCashIconPosition.y));
    addChild(cash_icon_, kTopControlsZOrder);
    // The cash text must be set before MakeStars(), which starts the row of stars at the label's
    // right end.
    RefreshUserCoin();
    cash_label_->setAnchorPoint(engine::Point(0, 0.5f));
    cash_label_->setPosition(
        engine::Point(cash_icon_->getPositionX() + cash_icon_->getContentSize().width + kCashGap,
                      cash_icon_->getPositionY()));
    addChild(cash_label_, kTopControlsZOrder);
    if (!non_score_play_) MakeStars();

    back_item_ = MakeItem(kBackButtonImage, this, engine::objectHandler(&PuzzleRootLayer::onBackBtnTouched),
                          engine::Point(1, 1),
                          engine::Point(win_size_.width - kBackMargin, win_size_.height - kBackMargin));
    engine::Menu* back_menu = engine::Menu::create(back_item_);
    back_menu->setPosition(engine::Point(0, 0));
    addChild(back_menu, kTopControlsZOrder);

    info_item_ =
        MakeItem(kTitleButtonImage, this, engine::objectHandler(&PuzzleRootLayer::onInfoBtnTouched),
                 engine::Point(0.5f, 1), engine::Point(win_size_.width * 0.5f, win_size_.height - kTitleTop));
    const engine::Size title = info_item_->getContentSize();
    info_arrow_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    info_arrow_->setPosition(engine::Point(kArrowAt * title.width, title.height / 2));
    info_item_->addChild(info_arrow_);
    const char* title_text = puzzle_->GetTitle();
    title_label_ = engine::LabelTTF::create(title_text ? title_text : "", "Helvetica", kTitleFontSize);
    title_label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    title_label_->setPosition(engine::Point(title.width / 2, title.height / 2));
    info_item_->addChild(title_label_);
    engine::Menu* info_menu = engine::Menu::create(info_item_);
    info_menu->setPosition(engine::Point(0, 0));
    addChild(info_menu, kTopControlsZOrder);
    // The distance from the window's top to the title button's lower edge. The button's anchor is
    // at its top, so a 60 high button gives 104 + 60 = 164.
    upper_ui_height_ =
        win_size_.height - (info_item_->getPositionY() - title.height * info_item_->getAnchorPoint().y);
}

// Stars are placed by their centres, one star width plus the gap apart. With 40 wide stars they
// stand 50, 100 and so on to the right of the cash text. They start full, and UpdateStars() lowers
// them to the score.
void PuzzleRootLayer::MakeStars() {
    const float left = cash_label_->getPositionX() + cash_label_->getContentSize().width;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = puzzle_ui::MakeSprite(kStarFullImage);
        star->setAnchorPoint(engine::Point(0.5f, 0.5f));
        star->setPosition(engine::Point(left + (i + 1) * (star->getContentSize().width + kStarGap),
                                        cash_label_->getPositionY()));
        addChild(star, kTopControlsZOrder, kStarTagBase + i);
    }
    UpdateStars();
}

// Star i covers the half points 2i + 1 and 2i + 2. With a score of 5, star 2 is not empty (4 < 5)
// but is half (5 >= 5); with a score of 4 it is empty. A full star keeps the image MakeStars()
// gave it.
void PuzzleRootLayer::UpdateStars() {
    if (non_score_play_) return;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* sprite = star(i);
        if (!sprite) continue;
        // A star is only ever lowered: the score never rises in a play.
        if (2 * i >= score_)
            puzzle_ui::SetSpriteImage(sprite, kStarEmptyImage);
        else if (2 * i + 1 >= score_)
            puzzle_ui::SetSpriteImage(sprite, kStarHalfImage);
        // Stops a pop that is still running, so that two scale actions do not work on the same
        // star.
        sprite->stopAllActions();
        sprite->setScale(kStarPopScale);
        sprite->runAction(engine::EaseOut::create(engine::ScaleTo::create(kStarPopSeconds, 1), 1));
    }
}

void PuzzleRootLayer::MakeBottomBar() {
    hint_item_ = MakeItem(kHelpButtonImage, this, engine::objectHandler(&PuzzleRootLayer::onHintBtnTouched),
                          engine::Point(0, 0), engine::Point(kBottomMargin, kBottomY));
    puzzle_ui::AddCentredLabel(hint_item_, Localized("hint"), "Helvetica-Bold", kBottomFontSize);
    solution_item_ =
        MakeItem(kHelpButtonImage, this, engine::objectHandler(&PuzzleRootLayer::onSolutionBtnTouched),
                 engine::Point(0.5f, 0), engine::Point(win_size_.width * 0.5f, kBottomY));
    puzzle_ui::AddCentredLabel(solution_item_, Localized("show_answer"), "Helvetica-Bold", kBottomFontSize);
    decision_item_ =
        MakeItem(kDecisionButtonImage, this, engine::objectHandler(&PuzzleRootLayer::onDecisionBtnTouched),
                 engine::Point(1, 0), engine::Point(win_size_.width - kBottomMargin, kBottomY));
    puzzle_ui::AddCentredLabel(decision_item_, Localized("decision"), "Helvetica-Bold", kBottomFontSize);
    engine::Menu* menu = engine::Menu::create(hint_item_, solution_item_, decision_item_);
    menu->setPosition(engine::Point(0, 0));
    addChild(menu, kBottomMenuZOrder);
    // The height of the strip the bottom buttons take, measured from the window's bottom.
    lower_ui_height_ = kBottomY + hint_item_->getContentSize().height;
}

void PuzzleRootLayer::MakeEffectSprite() {
    // A copy of the decision button over it; the correct effect plays on it.
    effect_sprite_ = puzzle_ui::MakeSprite(kDecisionButtonImage);
    // The same anchor as the decision button, so sharing its position makes the two coincide.
    effect_sprite_->setAnchorPoint(engine::Point(1, 0));
    effect_sprite_->setPosition(decision_item_->getPosition());
    puzzle_ui::AddCentredLabel(effect_sprite_, Localized("decision"), "Helvetica-Bold", kBottomFontSize);
    addChild(effect_sprite_, kBottomMenuZOrder);
}

// Creates the view that plays the puzzle's type and gives it to the main layer. An unknown type or
// an empty key leaves type_view_ null, and the methods that use the view test for that; MakeView()
// then opens only the way out.
void PuzzleRootLayer::MakePuzzleView() {
    addChild(main_layer_.get(), kMainLayerZOrder);
    const int type = puzzle_->GetType();
    const char* key = puzzle_->system_key();
    if (type < 1 || type > 4 || !key || !*key) {
        // No type view is made, so nothing is ever called on one.
        PM_FAILED_CHECK(kSourcePath);
        engine::log("[PUZZLE] the puzzle %s of type %d cannot be shown", key ? key : "(none)", type);
        return;
    }
    PuzzleTypeManager* view = nullptr;
    switch (type) {
        case 1: {
            auto* quiz = new PuzzleAType(this);
            quiz->Init(puzzle_);
            view = quiz;
            break;
        }
        case 2: {
            auto* board = new PuzzleBType(this);
            board->Init(puzzle_);
            view = board;
            // Kept a second time under its own type, because RemoveStopSelector() is called on
            // this kind alone.
            type_2_view_ = board;
            break;
        }
        case 3: {
            auto* pages = new PuzzleCType(this);
            pages->InitWithData(puzzle_);
            view = pages;
            break;
        }
        case 4: {
            auto* board = new PuzzleDType(this);
            board->Init(puzzle_);
            view = board;
            break;
        }
    }
    // Set after the view's Init() has returned, so StartPuzzle() and its neighbours do nothing
    // while the view is still being built.
    type_view_ = view;
    main_layer_->addChild(view);
    // The main layer now holds the view, so the reference from new is given up.
    view->release();
}

// Adds retry at the board's upper left and undo at its upper right, each only if the puzzle allows
// it. They are children of the board, so their positions are in its space, and they call the type
// view directly. Without a board or a type view nothing is made.
void PuzzleRootLayer::MakeBoardButtons() {
    if (!game_board_ || !type_view_) return;
    const engine::Size board = game_board_->getContentSize();
    if (puzzle_->GetRetry()) {
        retry_item_ = MakeItem(kBoardButtonImage, type_view_,
                               engine::objectHandler(&PuzzleTypeManager::RunRetry), engine::Point(0, 1),
                               engine::Point(kBoardButtonMargin, board.height - kBoardButtonMargin));
        puzzle_ui::AddCentredLabel(retry_item_, Localized("retry"), "Helvetica-Bold", kBoardButtonFontSize);
        engine::Menu* menu = engine::Menu::create(retry_item_);
        menu->setPosition(engine::Point(0, 0));
        game_board_->addChild(menu, kBoardButtonsZOrder);
    }
    if (puzzle_->GetUndo()) {
        undo_item_ =
            MakeItem(kBoardButtonImage, type_view_, engine::objectHandler(&PuzzleTypeManager::RunUndo),
                     engine::Point(1, 1),
                     engine::Point(board.width - kBoardButtonMargin, board.height - kBoardButtonMargin));
        puzzle_ui::AddCentredLabel(undo_item_, Localized("undo"), "Helvetica-Bold", kBoardButtonFontSize);
        engine::Menu* menu = engine::Menu::create(undo_item_);
        menu->setPosition(engine::Point(0, 0));
        game_board_->addChild(menu, kBoardButtonsZOrder);
    }
    // The board buttons were made after the controls were switched off.
    MakeButtonsEnable(false);
}

// Prepares the looping animation once. It is kept in correct_action_, because stopAllActions()
// drops the sprite's own hold on it and MakeCorrectEffect() runs it again later.
void PuzzleRootLayer::MakeCorrectAction() {
    // Without its atlas (the cache has logged why) the effect stays still.
    if (!effect_frames_loaded_) return;
    engine::Animation* animation = AnimationUtil::SharedUtil()->MakeAnimation(
        kCorrectEffectFrame, kCorrectEffectFormat, kCorrectEffectFrames, kCorrectEffectFrameDelay, false,
        false);
    if (!animation) return;
    engine::Animate* animate = engine::Animate::create(animation);
    animation->release();
    if (animate) set_correct_action(engine::RepeatForever::create(animate));
}

// ---- services to the mini-puzzles

engine::Point PuzzleRootLayer::GetGameBoardPositionByLeftBotton() {
    if (board_origin_.x == 0 && board_origin_.y == 0 && game_board_) {
        const engine::Size size = game_board_->getContentSize();
        board_origin_ = game_board_->getPosition() - engine::Point(size.width / 2, size.height / 2);
    }
    return board_origin_;
}

// For a view that judges its own state. With show false the solved state is recorded without the
// effect, and the controls stay enabled. Unlike the overload that takes a text, this one changes
// the controls outside the tutorial too.
void PuzzleRootLayer::UpdateUserSolution(bool solved, bool show) {
    solved_ = solved;
    MakeUserCorrectUI(solved && show);
}

// Records the answer and compares it with the solution as a whole. Outside a gating tutorial step
// nothing on screen tells whether it is right; the decision button does that. In such a step a
// right answer starts the effect, blocks the pickers so it cannot be changed again, and shows the
// confirm step.
void PuzzleRootLayer::UpdateUserSolution(const char* text) {
    user_answer_ = text ? text : "";
    solved_ = puzzle_ && user_answer_ == puzzle_->GetSolutions()->str();
    if (!IsTutorialGating()) return;
    MakeUserCorrectUI(solved_);
    if (solved_) {
        set_block_picker_touch(true);
        Tutorial()->ShowTutorialViewOnInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr, nullptr,
                                            engine::Point(0, 0));
    }
}

// A shown solution leaves the decision as the only bottom button in use; an unsolved state gives
// the others back.
void PuzzleRootLayer::MakeUserCorrectUI(bool on) {
    MakeCorrectEffect(on);
    MakeButtonsEnableExceptDecision(!on);
}

// Old actions are stopped first, so the stored animation is not started twice on one sprite.
// Hiding the sprite uncovers the real decision button below it. Without an animation the sprite is
// shown still.
void PuzzleRootLayer::MakeCorrectEffect(bool on) {
    if (!effect_sprite_) return;
    effect_sprite_->stopAllActions();
    if (on) {
        effect_sprite_->setVisible(true);
        if (correct_action_) effect_sprite_->runAction(correct_action_.get());
    } else {
        effect_sprite_->setVisible(false);
    }
}

// One point is half a star. Stopping at 0 also keeps the score valid for the unsigned cast when it
// is saved.
void PuzzleRootLayer::DownScore() {
    if (score_ > 0) --score_;
}

void PuzzleRootLayer::DownScoreAndUpdateStars() {
    DownScore();
    UpdateStars();
}

// The dialog goes into the popup layer, where PopupLayerHasChild() sees it until it is removed.
// The dimming layer sits at -1, behind the dialog's own parts. After the releases the popup layer
// owns the dialog, so the returned pointer is only borrowed.
CenterPopAType* PuzzleRootLayer::AddDialog(const char* text, engine::Ref* target, engine::ObjectHandler yes,
                                           int z_order) {
    auto* dialog = new CenterPopAType;
    dialog->Init(target, text, yes, nullptr);
    dialog->SetNoneUsingPopCtrllr();
    // Dims the frame and keeps touches off the board and the controls.
    auto* block = new VeltoBlockLayer;
    block->init(VeltoBlockLayer::kTypeDim);
    dialog->addChild(block, -1);
    block->release();
    popup_layer_->addChild(dialog, z_order);
    dialog->release();
    return dialog;
}

// Stores the receiver until the player confirms. Each overload sets its own kind of callback and
// clears the other, since OnRetryConfirmed() chooses by which one is set. The request is dropped
// while the popup layer has a child or the frame is being left.
void PuzzleRootLayer::RetryEventAlert(engine::Ref* target, engine::ObjectHandler callback) {
    if (leaving_ || PopupLayerHasChild()) return;
    retry_target_ = target;
    retry_object_callback_ = callback;
    retry_void_callback_ = nullptr;
    AddDialog(Localized("puzzle_retry"), this, engine::objectHandler(&PuzzleRootLayer::OnRetryConfirmed), 0);
}

void PuzzleRootLayer::RetryEventAlert(engine::Ref* target, engine::VoidHandler callback) {
    if (leaving_ || PopupLayerHasChild()) return;
    retry_target_ = target;
    retry_object_callback_ = nullptr;
    retry_void_callback_ = callback;
    AddDialog(Localized("puzzle_retry"), this, engine::objectHandler(&PuzzleRootLayer::OnRetryConfirmed), 0);
}

void PuzzleRootLayer::OnRetryConfirmed(engine::Ref* dialog) {
    if (leaving_) return;
    engine::Ref* target = retry_target_;
    // Cleared before the call, so a target set by the callback itself is not wiped afterwards.
    retry_target_ = nullptr;
    if (retry_object_callback_)
        engine::invoke<engine::Ref>(target, retry_object_callback_, dialog);
    else
        engine::invoke(target, retry_void_callback_);
}

// Covers the retry and give-up dialogs, which do not set popup_open_. The information panel and
// the result are children of the frame and are not seen here, only through popup_open_; code that
// opens a popup therefore tests both.
bool PuzzleRootLayer::PopupLayerHasChild() const {
    return popup_layer_ && popup_layer_->getChildrenCount() > 0;
}

// Switches the back key together with the buttons. The title button is left out on purpose of use:
// it closes the information panel while everything else is off.
void PuzzleRootLayer::MakeButtonsEnable(bool enable) {
    MakeButtonsEnableExceptDecision(enable);
    if (decision_item_) decision_item_->setEnabled(enable);
    setKeypadEnabled(enable);
}

void PuzzleRootLayer::EnableButtons() {
    MakeButtonsEnable(true);
}

// The items are tested for null because retry and undo exist only if the puzzle allows them, and
// this also runs before the board buttons are made.
void PuzzleRootLayer::MakeButtonsEnableExceptDecision(bool enable) {
    for (engine::MenuItemSprite* item : {hint_item_, solution_item_, back_item_, retry_item_, undo_item_})
        if (item) item->setEnabled(enable);
    if (game_pad_) game_pad_->SetEnable(enable);
}

void PuzzleRootLayer::ChangeInfoButtonEnable(bool enable) {
    if (info_item_) info_item_->setEnabled(enable);
}

void PuzzleRootLayer::EnableInfoButton() {
    ChangeInfoButtonEnable(true);
}

void PuzzleRootLayer::RemoveTypeManagerExitSelector() {
    if (type_2_view_) type_2_view_->RemoveStopSelector();
}

// ---- the play

void PuzzleRootLayer::StartPuzzle() {
    if (!type_view_ || puzzle_->GetType() == 1) return;
    type_view_->RunPuzzle();
    started_ = true;
}

void PuzzleRootLayer::StartPuzzleComplete() {
    if (type_view_) type_view_->RunPUzzleComplete();
}

void PuzzleRootLayer::CheckAndRunAutoRestartPuzzle() {
    if (type_view_) type_view_->RunPuzzleAutoRestart();
}

// ShowHintAlertPopup() and ShowSolutionAlertPopup() set the flag; until it is dropped, the hint,
// solution, decision and back handlers refuse to act.
void PuzzleRootLayer::UpdatePopCloseState() {
    popup_open_ = false;
}

// Reads the cash afresh from the data controller, so it has to be called after each change of the
// amount.
void PuzzleRootLayer::RefreshUserCoin() {
    if (cash_label_)
        cash_label_->setString(std::to_string(DataController::SharedController()->GetGameCash()));
}

// Both checks are needed: the popup layer shows an open dialog, the flag an open panel or result.
// After release() the popup layer alone keeps the popup alive.
void PuzzleRootLayer::ShowHintAlertPopup() {
    if (PopupLayerHasChild() || popup_open_) return;
    popup_open_ = true;
    auto* popup = new PuzzleHintConfirmPopup;
    popup->Init(this, false, engine::as<PuzzleStatic>(puzzle_->static_data()));
    popup->setPosition(engine::Point(0, 0));
    popup_layer_->addChild(popup);
    popup->release();
}

void PuzzleRootLayer::ShowSolutionAlertPopup() {
    if (PopupLayerHasChild() || popup_open_) return;
    popup_open_ = true;
    auto* popup = new PuzzleSolutionPopup;
    popup->Init(this);
    popup_layer_->addChild(popup);
    popup->release();
}

// Tells whether the current tutorial step waits for an input this frame can take now. A step
// counts only if its button exists and is enabled, so a step meant for something else does not
// lock the controls. While the result popup is on stage, only its share and confirm inputs count.
bool PuzzleRootLayer::IsTutorialGating() const {
    TutorialController* tutorial = Tutorial();
    if (!tutorial->IsOnTutorial()) return false;
    auto valid = [tutorial](int input) { return tutorial->IsValideInput(input, nullptr); };
    // result_popup_ still holds the popup after it is taken off the stage, so its parent is what
    // tells whether it is shown.
    if (result_popup_ && result_popup_->getParent())
        return valid(kPM_TUTORIAL_INPUT_PUZZLE_SHARE) || valid(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM);
    auto usable = [](const engine::MenuItem* item) { return item && item->isEnabled(); };
    return (usable(info_item_) && valid(kPM_TUTORIAL_INPUT_PUZZLE_SCROLL)) ||
           (usable(hint_item_) && valid(kPM_TUTORIAL_INPUT_PUZZLE_HINT)) ||
           (usable(solution_item_) && valid(kPM_TUTORIAL_INPUT_PUZZLE_PASS)) ||
           (usable(decision_item_) && valid(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM));
}

// Also reached through a notification, which does not look at the button's enabled state. In a
// gating step that waits for the hint, the tap goes to the tutorial and no popup is opened here;
// in a confirm step the popup opens as usual; in other gating steps the tap is dropped.
void PuzzleRootLayer::onHintBtnTouched(engine::Ref*) {
    // A frame without a type view offers only the way out.
    if (leaving_ || !type_view_) return;
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (IsTutorialGating()) {
        if (Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_HINT, nullptr)) {
            Tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_HINT);
            return;
        }
        if (!Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr)) return;
    }
    ShowHintAlertPopup();
}

// Follows the same tutorial rules as the hint. A solution that is already bought skips the price
// popup: the view shows it at once and the decision is left as the way on.
void PuzzleRootLayer::onSolutionBtnTouched(engine::Ref*) {
    // A frame without a type view offers only the way out.
    if (leaving_ || !type_view_) return;
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (IsTutorialGating()) {
        if (Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_PASS, nullptr)) {
            Tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_PASS);
            return;
        }
        if (!Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr)) return;
    }
    if (puzzle_->is_buy_solution()) {
        // Bought before: shown again for nothing.
        if (PopupLayerHasChild() || popup_open_) return;
        StartPuzzleComplete();
        MakeButtonsEnableExceptDecision(false);
        LogPuzzleSkip();
    } else {
        ShowSolutionAlertPopup();
    }
}

// Accepts any answer, right or wrong, and lets UserSolved() judge it by solved_. Only a solved one
// is passed on to the tutorial, so a wrong try does not send the confirm input from here.
void PuzzleRootLayer::onDecisionBtnTouched(engine::Ref*) {
    // A frame without a type view offers only the way out.
    if (leaving_ || !type_view_) return;
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    if (IsTutorialGating() && !Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr)) return;
    if (solved_ && Tutorial()->IsOnTutorial()) Tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM);
    if (popup_open_ || PopupLayerHasChild()) return;
    // Set before the result is built, so a second tap or a notification cannot open another one.
    popup_open_ = true;
    UserSolved();
    MakeCorrectEffect(false);
}

// Shows the result for the recorded state. A wrong answer costs half a star before the popup is
// made, because the popup takes the new score: from 6 it gets 5 and a full star loses its right
// half, from 5 it gets 4 and the half star goes. The score is not saved here but in
// UserSolvedCorrect() and UserSolvedIncorrect().
void PuzzleRootLayer::UserSolved() {
    engine::log("<<<user solved");
    result_popup_ = engine::RefPtr<PuzzleResultPopup>::adopt(new PuzzleResultPopup);
    PMAudioEngine* audio = PMAudioEngine::SharedObject();
    if (solved_) {
        result_popup_->Init(this, true, score_);
        audio->StopBackgroundMusic(nullptr);
        audio->PlayCorrectAnswer();
    } else {
        DownScore();
        UpdateStars();
        result_popup_->Init(this, false, score_);
        audio->PlayWrongAnswer();
    }
    addChild(result_popup_.get(), kResultPopupZOrder);
    engine::log("user solved>>>>>");
}

// Saves the score and leaves for the game scene. leaving_ is set first, so a repeated call neither
// saves, logs nor switches again. The scene change comes last, after everything that still reads
// the puzzle and the play time.
void PuzzleRootLayer::UserSolvedCorrect() {
    if (leaving_) return;
    leaving_ = true;
    MakeButtonsEnable(false);
    SceneController* switcher = SceneController::SharedController();
    switcher->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    if (!non_score_play_) puzzle_->set_score(static_cast<unsigned int>(score_), true);
    LogPuzzlePlayTime();
    switcher->ChangeScene();
}

// Saves the score that UserSolved() has already lowered and stays on the puzzle, so the next try
// starts from it.
void PuzzleRootLayer::UserSolvedIncorrect() {
    if (!non_score_play_) puzzle_->set_score(static_cast<unsigned int>(score_), true);
}

void PuzzleRootLayer::keyBackClicked() {
    onBackBtnTouched(nullptr);
}

// Serves the button, the back key and the close notification. The last two do not pass through the
// menu item, so its enabled state is tested here. A play without score leaves at once; otherwise
// giving up costs half a star and the player is asked first.
void PuzzleRootLayer::onBackBtnTouched(engine::Ref*) {
    if (leaving_ || !back_item_ || !back_item_->isEnabled() || PopupLayerHasChild()) return;
    // Under the result (and the panels) the back key does nothing.
    if (popup_open_) return;
    PMAudioEngine::SharedObject()->PlayButtonClick1();
    // The back input never passes a tutorial step: while a step of the
    // frame is current the way out is closed.
    if (IsTutorialGating()) return;
    if (non_score_play_) {
        BackBtnEvent();
        return;
    }
    AddDialog(Localized("puzzle_giveup"), this, engine::objectHandler(&PuzzleRootLayer::OnGiveUpConfirmed),
              kGiveUpDialogZOrder);
}

void PuzzleRootLayer::OnGiveUpConfirmed(engine::Ref*) {
    BackBtnEvent();
}

// A play without score leaves directly, with nothing logged or saved. Otherwise the play time is
// logged, half a star is taken and saved, and the scene changes after kGiveUpDelay, so the lowered
// stars are on screen first. From a score of 3 the saved value is 2.
void PuzzleRootLayer::BackBtnEvent() {
    if (leaving_) return;
    leaving_ = true;
    if (non_score_play_) {
        ChangeToGameScene();
        return;
    }
    LogPuzzlePlayTime();
    DownScoreAndUpdateStars();
    puzzle_->set_score(static_cast<unsigned int>(score_), true);
    // Nothing more until the scene goes: no second half star, no second
    // return.
    MakeButtonsEnable(false);
    // MakeButtonsEnable() does not touch the title button, so it is switched off separately.
    ChangeInfoButtonEnable(false);
    scheduleOnce(engine::floatHandler(&PuzzleRootLayer::OnGiveUpDelayEnded), kGiveUpDelay);
}

void PuzzleRootLayer::OnGiveUpDelayEnded(float) {
    ChangeToGameScene();
}

void PuzzleRootLayer::ChangeToGameScene() {
    leaving_ = true;
    SceneController* switcher = SceneController::SharedController();
    switcher->InitData(kPM_SCENE_STATE_GAME, true, nullptr, nullptr, nullptr, nullptr, false);
    switcher->ChangeScene();
}

// Builds the post from the puzzle's own text, a blank line and the common postfix. The link is the
// base address followed by the puzzle's part, or the base alone if the puzzle has none. If the
// story link cannot be opened, a message is shown and the puzzle is not marked as shared.
void PuzzleRootLayer::SharePuzzle() {
    if (!puzzle_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    LocaleManager* locale = DataController::SharedController()->locale_manager();
    const char* s_url = puzzle_->GetSUrl();
    const std::string link = GeneralText("share_base_url") + (s_url ? s_url : "");
    const char* share_key = puzzle_->GetShareKey();
    const std::string key = std::string("pshare.") + (share_key ? share_key : "");
    const std::string main_text = locale->LocaledStr(nullptr, key.c_str(), link);
    const std::string post =
        main_text + "\n\n" + locale->LocaledStr(nullptr, "share_postfix", GeneralText("play_surl"));
    if (KakaoLink::canOpenStoryLink()) {
        // Before the post: the share counts from the moment it leaves.
        puzzle_->set_is_share_puzzle(true, true);
        KakaoLink::openStoryLinkWithPost(post, link, Localized("share_title"), Localized("share_desc"));
    } else {
        engine::messageBox(Localized("share_fail"), Localized("app_name"));
    }
}

// ---- the information panel

void PuzzleRootLayer::PopInfo() {
    popup_open_ = true;
    info_shown_ = true;
    info_popup_ = engine::RefPtr<PuzzleInfoPopup>::adopt(new PuzzleInfoPopup);
    const engine::Size title = info_item_->getContentSize();
    info_popup_->Init(this, engine::Point(win_size_.width * 0.5f, info_item_->getPositionY() - title.height),
                      PuzzleKey());
    addChild(info_popup_.get(), kInfoPopupZOrder, kInfoPopupTag);

    engine::Sprite* marker = puzzle_ui::MakeSprite(kInfoMarkerImage);
    marker->setAnchorPoint(engine::Point(0.5f, 0.5f));
    marker->setPosition(engine::Point(title.width / 2, title.height / 2));
    info_item_->addChild(marker, kInfoMarkerZOrder, kInfoMarkerTag);
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kMarkerBlinkSeconds, 0), engine::FadeTo::create(kMarkerBlinkSeconds, 255))));
}

// Looks the panel up by tag among the children rather than through info_popup_, so the call does
// nothing once the panel has been removed.
void PuzzleRootLayer::RemoveInfoPop() {
    if (auto* panel = engine::as<PuzzleInfoPopup>(getChildByTag(kInfoPopupTag))) panel->DestroyView();
}

void PuzzleRootLayer::onInfoBtnTouched(engine::Ref*) {
    InfoBtnEvent();
}

// Works as a toggle. Closing gives the controls back and, the first time, starts the puzzle;
// opening switches them off again. info_shown_ is not cleared here but when the panel reports that
// it has closed, hence the test for a panel already rolling up. Unlike the hint and solution
// handlers, a tutorial scroll input is passed on and the toggle still happens.
void PuzzleRootLayer::InfoBtnEvent() {
    if (leaving_ || !type_view_) return;
    // The panel is rolling away already.
    if (info_shown_ && info_popup_ && info_popup_->is_rolling_up()) return;
    PMAudioEngine::SharedObject()->PlayPuzzleDescription();
    if (IsTutorialGating()) {
        if (Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_SCROLL, nullptr))
            Tutorial()->HandleInput(kPM_TUTORIAL_INPUT_PUZZLE_SCROLL);
        else if (!Tutorial()->IsValideInput(kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM, nullptr))
            return;
    }
    if (info_shown_) {
        puzzle_ui::SetSpriteImage(info_arrow_, kArrowOpenImage);
        RemoveInfoPop();
        MakeButtonsEnable(true);
        // started_ keeps a puzzle that is already running from being started again when the panel
        // is reopened and closed.
        if (!started_) StartPuzzle();
        return;
    }
    if (popup_open_) return;
    puzzle_ui::SetSpriteImage(info_arrow_, kArrowClosedImage);
    MakeButtonsEnable(false);
    PopInfo();
}

// Undoes PopInfo(): it removes the marker by its tag and clears both flags. Only after this can
// the title button open a new panel.
void PuzzleRootLayer::MakePopClosedCallback() {
    if (info_item_) info_item_->removeChildByTag(kInfoMarkerTag);
    popup_open_ = false;
    info_shown_ = false;
}

// ---- analytics

std::string PuzzleRootLayer::PlayTimeBucket(double seconds) {
    for (int bucket : kPlayTimeBuckets)
        if (seconds >= bucket) return ">" + std::to_string(bucket);
    return ">0";
}

// The bucket is the parameter's name and the puzzle's key its value. play_time_ must still hold
// the full time, so this runs before the scene changes.
void PuzzleRootLayer::LogPuzzlePlayTime() {
    AnalyticsBridge::Current().LogEvent("puzzle_playtime", {{PlayTimeBucket(play_time_), PuzzleKey()}});
}

void PuzzleRootLayer::LogPuzzleSkip() {
    AnalyticsBridge::Current().LogEvent("puzzle_skip", {{"skip", PuzzleKey()}});
}

// ---- on stage

void PuzzleRootLayer::AddObservers() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, engine::objectHandler(&PuzzleRootLayer::onBackBtnTouched), kNotifyClose);
    center.addObserver(this, engine::objectHandler(&PuzzleRootLayer::onHintBtnTouched), kNotifyHint);
    center.addObserver(this, engine::objectHandler(&PuzzleRootLayer::onSolutionBtnTouched), kNotifyPass);
    center.addObserver(this, engine::objectHandler(&PuzzleRootLayer::onDecisionBtnTouched), kNotifyConfirm);
}

void PuzzleRootLayer::RemoveObservers() {
    engine::NotificationCenter::shared().removeAllObservers(this);
}

// Observers and updates live only while the frame is on stage. onExit() must undo both, or a
// second onEnter() would register the handlers again.
void PuzzleRootLayer::onEnter() {
    engine::Layer::onEnter();
    AddObservers();
    scheduleUpdate();
}

void PuzzleRootLayer::onExit() {
    unscheduleUpdate();
    RemoveObservers();
    engine::Layer::onExit();
}

// Adds up the seconds from the moment the frame enters, so time spent reading the information
// panel counts as play time.
void PuzzleRootLayer::update(float dt) {
    play_time_ += dt;
}
