/*
 * Draws the board from the manager's HanoiModel and feeds taps back into it; where a disc stands
 * is decided by the model, not by its sprite. A first tap picks a disc, and the next tap on a
 * tower tries the move, places the sprites again and lets the manager judge the last tower. Moved
 * or refused, the pick is then dropped and the caption returns to its first text. Towers and discs
 * are found again by their tags in the container.
 */
#include "puzzles/hanoi/layer/hanoi_layer.h"

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "puzzles/hanoi/manager/hanoi_manager.h"
#include "puzzles/hanoi/model/hanoi_model.h"
#include "utils/assert_util.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/hanoi/layer/hanoi_layer";
const char* const kTowerImage = "hanoi_tower.png";
// Indexed by disc value, so the order runs from the largest disc to the smallest.
const char* const kDiscImages[] = {"hanoi_block1.png", "hanoi_block2.png", "hanoi_block3.png"};
const char* const kPlateImage = "common_ui_popup_03.png";
const char* const kRetryImage = "common_button_05.png";
const char* const kCaptionGroup = "petc";
const char* const kPickCaption = "p_hanoi_select_block";
const char* const kPutCaption = "p_hanoi_put_block";
const char* const kButtonFont = "Helvetica-Bold";
constexpr float kRetryFontSize = 28;
constexpr float kCaptionFontSize = 32;
// The stick accessors return references, so the case without a manager needs a list that outlives
// the call.
const std::vector<int> kNoStick;

const char* Localized(const char* group, const char* key) {
    return DataController::SharedController()->locale_manager()->LocaledStr(group, key);
}

}  // namespace

HanoiLayer::HanoiLayer() = default;

HanoiLayer::~HanoiLayer() = default;

// The order matters: the size feeds the layout, the board must exist before anything is added to
// it, the container before the towers and discs, and the towers before the discs, which take their
// x from them. The manager's model must already be reset, since its counts decide what is built.
bool HanoiLayer::initWithGameManager(HanoiManager* manager) {
    if (!engine::Layer::init()) return false;
    manager_ = manager;
    win_size_ = manager && manager->root_layer() && manager->root_layer()->game_board()
                    ? manager->root_layer()->game_board()->getContentSize()
                    : engine::Size();
    setContentSize(win_size_);
    MakeBoard();
    MakeRetryButton();
    container_ = engine::Node::create();
    // As wide as the board and centred on it, so an x inside the container is the same x on the
    // board.
    container_->setContentSize(engine::Size(win_size_.width, win_size_.height - kContainerBottom));
    container_->setAnchorPoint(engine::Point(0.5f, 0));
    container_->setPosition(engine::Point(win_size_.width / 2, kContainerBottom));
    board_->addChild(container_, kContainerZOrder);
    MakeCaption();
    PutTowers();
    PutBlocks();
    return true;
}

void HanoiLayer::MakeBoard() {
    board_ = engine::Node::create();
    board_->setContentSize(win_size_);
    board_->setAnchorPoint(engine::Point(0, 0));
    board_->setPosition(engine::Point(0, 0));
    addChild(board_);
    background_ = puzzle_ui::MakeSprite(manager_ ? manager_->image_background().c_str() : nullptr);
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    board_->addChild(background_, kBackgroundZOrder);
}

void HanoiLayer::MakeRetryButton() {
    retry_item_ = MakeMenuItemSprite(kRetryImage, this, engine::objectHandler(&HanoiLayer::OnRetryButtonClicked));
    retry_item_->setAnchorPoint(engine::Point(0, 1));
    retry_item_->setPosition(engine::Point(kRetryMargin, win_size_.height - kRetryMargin));
    puzzle_ui::AddCentredLabel(retry_item_, Localized(nullptr, "retry"), kButtonFont, kRetryFontSize);
    engine::Menu* menu = engine::Menu::create({retry_item_});
    // MakeMenuItemSprite hands over one reference; the menu holds its own.
    retry_item_->release();
    menu->setAnchorPoint(engine::Point(0, 0));
    menu->setPosition(engine::Point(0, 0));
    board_->addChild(menu, kRetryZOrder);
}

void HanoiLayer::MakeCaption() {
    plate_ = puzzle_ui::MakeSprite(kPlateImage);
    plate_->setAnchorPoint(engine::Point(0.5f, 0));
    plate_->setPosition(engine::Point(win_size_.width / 2, kCaptionBottom));
    board_->addChild(plate_, kCaptionZOrder);
    caption_ = puzzle_ui::AddCentredLabel(plate_, Localized(kCaptionGroup, kPickCaption), kButtonFont,
                                          kCaptionFontSize);
    caption_->setColor(engine::Color3B(0, 0, 0));
}

void HanoiLayer::ShowCaption(const char* key) {
    if (caption_) caption_->setString(Localized(kCaptionGroup, key));
}

void HanoiLayer::PutTowers() {
    const HanoiModel* model = manager_ ? &manager_->model() : nullptr;
    const int n = model ? model->tower_count() : 0;
    if (n < 1) return;
    // Equal gaps stand between the towers and at both edges. With three towers on a board 768 wide
    // the gap is (768 - 561) / 4 = 51.75, which puts the centres at 145.25, 384 and 622.75.
    const float gap = (win_size_.width - kTowerWidth * n) / (n + 1);
    for (int i = 0; i < n; ++i) {
        engine::Sprite* tower = puzzle_ui::MakeSprite(kTowerImage);
        tower->setAnchorPoint(engine::Point(0.5f, 0));
        tower->setPosition(engine::Point((gap + kTowerWidth) * (i + 1) - kTowerWidth / 2, 0));
        container_->addChild(tower, kTowerZOrder, i);
    }
}

void HanoiLayer::PutBlocks() {
    const HanoiModel* model = manager_ ? &manager_->model() : nullptr;
    if (!model) return;
    // kDiscImages has three entries, so a larger count would read past its end.
    if (model->disc_count() > HanoiModel::kMaxDiscs) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    for (int k = 0; k < model->disc_count(); ++k) {
        engine::Sprite* disc = puzzle_ui::MakeSprite(kDiscImages[k]);
        disc->setAnchorPoint(engine::Point(0.5f, 0));
        container_->addChild(disc, kDiscZOrder, kDiscTagBase + k);
    }
    PlaceDiscs();
}

engine::Sprite* HanoiLayer::tower(int index) const {
    return container_ ? engine::as<engine::Sprite>(container_->getChildByTag(index)) : nullptr;
}

engine::Sprite* HanoiLayer::disc(int value) const {
    return container_ ? engine::as<engine::Sprite>(container_->getChildByTag(kDiscTagBase + value)) : nullptr;
}

// Position 0 is the bottom disc, so the heights are 17, 75 and 133. The discs are placed afresh
// from the model's lists, so the same call serves a new board, a move and the shown answer.
void HanoiLayer::PlaceDiscs() {
    const HanoiModel* model = manager_ ? &manager_->model() : nullptr;
    if (!model) return;
    for (int t = 0; t < model->tower_count(); ++t) {
        const engine::Sprite* pole = tower(t);
        const std::vector<int>& stick = model->stick(t);
        for (std::size_t position = 0; position < stick.size(); ++position)
            if (engine::Sprite* d = disc(stick[position]))
                d->setPosition(engine::Point(pole ? pole->getPositionX() : 0,
                                             kDiscStep * static_cast<float>(position) + kDiscBottom));
    }
}

// onTouchBegan takes a true answer as leave to pick, so flipping the result to fit the name would
// make towers with discs ignore the tap.
bool HanoiLayer::isStickHasNoBlock(int tower) const {
    if (tower > HanoiModel::kMaxTowers - 1) return true;
    return manager_ && manager_->model().HasDisc(tower);
}

void HanoiLayer::ReleasePickedBlock() {
    if (manager_) manager_->model().Release();
    ShowCaption(kPickCaption);
}

// The model still holds the pick while this runs: source() names the tower the disc comes from,
// and onTouchBegan clears the pick afterwards. Putting a disc back on its own tower succeeds in
// the model, so it too plays the sound and reports.
void HanoiLayer::moveBlock() {
    if (!manager_) return;
    HanoiModel& model = manager_->model();
    if (!model.Move(model.source(), target_)) return;
    PlaceDiscs();
    PMAudioEngine::SharedObject()->PlayPutObject();
    manager_->CheckComplete(last_stick());
}

bool HanoiLayer::onTouchBegan(engine::Touch* touch) {
    if (!manager_) return true;
    HanoiModel& model = manager_->model();
    for (int i = 0; i < model.tower_count(); ++i) {
        if (!IsTouchedInNode(touch, tower(i))) continue;
        if (model.picked()) {
            // Must be set before moveBlock reads it. The release below follows a refused move as
            // well, so the player has to pick again.
            target_ = i;
            moveBlock();
            ReleasePickedBlock();
        } else if (isStickHasNoBlock(i)) {
            model.TapTower(i);
            PMAudioEngine::SharedObject()->PlayTouchObject();
            ShowCaption(kPutCaption);
        }
        break;
    }
    // The board takes every touch, on a tower or not.
    return true;
}

void HanoiLayer::OnRetryButtonClicked(engine::Ref*) {
    if (!manager_ || !manager_->is_running()) return;
    // Keeps the board while the retry may replace it.
    engine::RefPtr<HanoiLayer> keep(this);
    // Disabled while RunRetry runs, so that a second click cannot start another retry inside it.
    // The button is touched again afterwards, which is why the board has to stay alive.
    retry_item_->setEnabled(false);
    manager_->RunRetry();
    retry_item_->setEnabled(true);
}

void HanoiLayer::onExit() {
    engine::Director::shared().getTouchDispatcher()->removeDelegate(this);
    engine::Layer::onExit();
}

// Refers to the model's live list, not a copy: later moves and resets change what the caller sees.
const std::vector<int>& HanoiLayer::std_stick_1() const {
    return manager_ ? manager_->model().stick(0) : kNoStick;
}

const std::vector<int>& HanoiLayer::std_stick_2() const {
    return manager_ ? manager_->model().stick(1) : kNoStick;
}

const std::vector<int>& HanoiLayer::std_stick_3() const {
    return manager_ ? manager_->model().stick(2) : kNoStick;
}

const std::vector<int>& HanoiLayer::last_stick() const {
    // On an empty board last_tower() is -1, which stick() answers with an empty list.
    return manager_ ? manager_->model().stick(manager_->model().last_tower()) : kNoStick;
}
