/*
 * Builds the puzzle's board and turns the model's showing into visible bottles, sounds and button
 * states. InitWithManager builds the board node first, because the other parts are added to it and
 * most use its size. RunGame starts the model's clock; while the layer is on stage, update feeds
 * it frame times and shows the places it returns, until the question comes and the buttons work
 * again. A tap then reaches TouchedSelectionNode, which lets the model judge it and reports the
 * result to the root layer.
 */
#include "puzzles/memory_selection_game/layer/memory_selection_game_layer.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/locale_manager/locale_manager.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite.h"
#include "puzzles/memory_selection_game/manager/memory_selection_game_manager.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

MemorySelectionGameLayer::MemorySelectionGameLayer() = default;

MemorySelectionGameLayer::~MemorySelectionGameLayer() = default;

bool MemorySelectionGameLayer::InitWithManager(MemorySelectionGameManager* manager) {
    init();
    // Set before the board is made, since MakeGameBoard reaches the root layer through it to get
    // the board's size.
    manager_ = manager;
    MakeGameBoard();
    MakeInstructionLabel();
    MakeRedoButton();
    MakeSelectionMark();
    PutNodes();
    return true;
}

void MemorySelectionGameLayer::MakeGameBoard() {
    PuzzleRootLayer* root = manager_ ? manager_->root_layer() : nullptr;
    const engine::Size size = root && root->game_board() ? root->game_board()->getContentSize() : engine::Size();
    setContentSize(size);
    board_node_ = engine::Node::create();
    board_node_->setAnchorPoint(engine::Point(0, 0));
    board_node_->setPosition(engine::Point(0, 0));
    board_node_->setContentSize(size);
    addChild(board_node_);
    engine::Sprite* background = puzzle_ui::MakeSprite(kBackgroundImage);
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(engine::Point(0, 0));
    board_node_->addChild(background);
    column_pitch_ = MemorySelectionGameModel::ColumnPitch(size);
    row_pitch_ = MemorySelectionGameModel::RowPitch(size);
}

void MemorySelectionGameLayer::MakeInstructionLabel() {
    const engine::Size size = board_node_->getContentSize();
    engine::Sprite* box = puzzle_ui::MakeSprite(kInstructionImage);
    box->setAnchorPoint(engine::Point(0.5f, 0.5f));
    box->setPosition(engine::Point(size.width / 2, kInstructionY));
    board_node_->addChild(box, kInstructionZOrder);
    // The label has the box's size and sits at its lower left corner, so centring the text in the
    // label centres it in the box.
    instruction_label_ = engine::LabelTTF::create("", "Helvetica-Bold", kInstructionFontSize, box->getContentSize(),
                                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    instruction_label_->setColor(engine::Color3B(0, 0, 0));
    instruction_label_->setAnchorPoint(engine::Point(0, 0));
    instruction_label_->setPosition(engine::Point(0, 0));
    // Hidden and empty until ShowInstruction, because the question's number must not be seen
    // during the showing.
    instruction_label_->setVisible(false);
    box->addChild(instruction_label_);
}

void MemorySelectionGameLayer::MakeRedoButton() {
    const engine::Size size = board_node_->getContentSize();
    redo_item_ = MakeMenuItemSprite(kRedoImage, this, engine::objectHandler(&MemorySelectionGameLayer::OnRedoButtonClicked));
    redo_item_->setAnchorPoint(engine::Point(0, 1));
    // The anchor is the item's top left corner, so on a board 600 high that corner lies at (6,
    // 594).
    redo_item_->setPosition(engine::Point(kRedoMargin, size.height - kRedoMargin));
    const char* text = DataController::SharedController()->locale_manager()->LocaledStr(nullptr, "retry");
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", kRedoFontSize, redo_item_->getContentSize(),
                                                       engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(0, 0));
    redo_item_->addChild(label);
    engine::Menu* menu = engine::Menu::create(redo_item_);
    // The menu holds the item now.
    redo_item_->release();
    menu->setPosition(engine::Point(0, 0));
    board_node_->addChild(menu, kRedoZOrder);
}

void MemorySelectionGameLayer::MakeSelectionMark() {
    selection_mark_ = puzzle_ui::MakeSprite(kSelectionMarkImage);
    selection_mark_->setVisible(false);
    // The mark's z-order is below the bottles', so it shows behind the chosen one.
    board_node_->addChild(selection_mark_, kMarkZOrder);
}

void MemorySelectionGameLayer::PutNodes() {
    if (!manager_) return;
    // The shuffle comes first because it reorders the manager's nodes by place; only then is
    // node(k) the bottle that belongs in place k.
    manager_->ShuffleNodes();
    for (int k = 0; k < manager_->node_size(); ++k) {
        MemorySelectionGameSprite* bottle = manager_->node(k);
        bottle->setAnchorPoint(engine::Point(0.5f, 0.5f));
        bottle->setPosition(GetNodePositionByIndex(static_cast<unsigned>(k)));
        bottle->set_delegate(this);
        bottle->setVisible(false);
        // A node can have only one parent, so a bottle left from an earlier call is detached
        // before it is added again.
        if (bottle->getParent()) bottle->removeFromParent();
        board_node_->addChild(bottle, kBottleZOrder);
    }
}

engine::Point MemorySelectionGameLayer::GetNodePositionByIndex(unsigned index) const {
    return MemorySelectionGameModel::PlacePosition(static_cast<int>(index), board_node_->getContentSize());
}

// The controls turned off here come back in UpdateNodeSequential, on the tick that brings the
// question.
void MemorySelectionGameLayer::RunGame() {
    if (!manager_) return;
    manager_->model().StartShowing();
    SetButtonsEnabled(false);
}

void MemorySelectionGameLayer::update(float dt) {
    UpdateNodeSequential(dt);
}

void MemorySelectionGameLayer::UpdateNodeSequential(float dt) {
    if (!manager_) return;
    // One long frame can bring several bottles, and the question too. A first frame of 2.0 seconds
    // returns two places, those due at 1.5 and 1.9.
    const MemorySelectionGameModel::Tick tick = manager_->model().Advance(dt);
    for (int place : tick.shown_places) ShowNode(manager_->node(place));
    if (tick.question) {
        ShowInstruction();
        SetButtonsEnabled(true);
    }
}

void MemorySelectionGameLayer::ShowNode(engine::Sprite* sprite) {
    if (!sprite) return;
    PMAudioEngine::SharedObject()->PlayShowingObject();
    sprite->setVisible(true);
}

void MemorySelectionGameLayer::ShowInstruction() {
    if (!manager_ || !instruction_label_) return;
    // A null key is replaced by an empty string, since building a std::string from a null pointer
    // is undefined.
    const std::string key = std::string(manager_->PuzzleKey() ? manager_->PuzzleKey() : "") + "_question";
    // The model counts appearances from 0 and the player from 1: asked_index 2 is put in the text
    // as "3".
    const std::string number = std::to_string(manager_->model().asked_index() + 1);
    instruction_label_->setString(
        DataController::SharedController()->locale_manager()->LocaledStr("petc", key.c_str(), number.c_str()));
    instruction_label_->setVisible(true);
}

void MemorySelectionGameLayer::SetButtonsEnabled(bool enabled) {
    PuzzleRootLayer* root = manager_ ? manager_->root_layer() : nullptr;
    if (root) {
        root->MakeButtonsEnable(enabled);
        root->ChangeInfoButtonEnable(enabled);
    }
    if (redo_item_) redo_item_->setEnabled(enabled);
}

void MemorySelectionGameLayer::OnRedoButtonClicked(engine::Ref*) {
    // The button does nothing while the puzzle is not running, that is, before RunPuzzle or after
    // StopPuzzle.
    if (!manager_ || !manager_->is_running()) return;
    redo_item_->setEnabled(false);
    manager_->RunRetry();
    redo_item_->setEnabled(true);
}

// Null without a manager, or when the target place has no bottle.
engine::Sprite* MemorySelectionGameLayer::target_node() const {
    return manager_ ? manager_->node(manager_->model().target_place()) : nullptr;
}

// Bottles claim touches during the showing too; those are dropped here because the choice is still
// closed. Once it is open it stays open, so tapping another bottle replaces the choice and moves
// the mark.
void MemorySelectionGameLayer::TouchedSelectionNode(MemorySelectionGameSprite* sprite) {
    if (!manager_ || !sprite || !manager_->model().selection_enabled()) return;
    // PlaceOf gives -1 for a sprite that is not on this board, which Select refuses, so there is
    // no sound, mark or report.
    if (!manager_->model().Select(manager_->PlaceOf(sprite))) return;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    // Mark and bottle are both children of the board node, so copying the anchor and position puts
    // one exactly on the other.
    selection_mark_->setAnchorPoint(sprite->getAnchorPoint());
    selection_mark_->setPosition(sprite->getPosition());
    selection_mark_->setVisible(true);
    if (PuzzleRootLayer* root = manager_->root_layer()) {
        root->UpdateUserSolution(manager_->model().solved(), false);
        root->MakeUserCorrectUI(false);
    }
}

void MemorySelectionGameLayer::onEnter() {
    engine::Layer::onEnter();
    // Frame updates run only between onEnter and onExit. A showing cut short by leaving the stage
    // keeps its elapsed time in the model and goes on from there on return.
    scheduleUpdate();
}

void MemorySelectionGameLayer::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}
