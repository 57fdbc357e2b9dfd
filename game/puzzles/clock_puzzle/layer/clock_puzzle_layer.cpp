/*
 * Lays out the quiz board from the manager's model and turns taps into reported choices. Three
 * containers are stacked downwards, each placed from the one above, and filled with evenly spread
 * items. Balloons and answers share one callback and one numbering, so the tag alone links a
 * balloon, its answer and the solution. A tap moves the highlight mark and then goes to the
 * manager, which does the judging.
 */
#include "puzzles/clock_puzzle/layer/clock_puzzle_layer.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "puzzles/clock_puzzle/manager/clock_puzzle_manager.h"
#include "utils/engine_scene_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

// A row's items: one menu of them, items spread evenly along the row.
engine::Menu* MakeRow(const std::vector<std::string>& images, float y, ClockPuzzleLayer* target) {
    std::vector<engine::MenuItem*> items;
    // Three images give a pitch of 570 / 3 = 190 and centres at 95, 285 and 475. An empty row
    // skips the division and yields a menu without items.
    const float pitch = images.empty() ? 0 : ClockPuzzleLayer::kRowWidth / images.size();
    for (std::size_t k = 0; k < images.size(); ++k) {
        engine::MenuItemSprite* item = MakeMenuItemSprite(
            images[k].c_str(), target, engine::objectHandler(&ClockPuzzleLayer::OnAnswerTouched));
        item->setAnchorPoint(engine::Point(0.5f, 0.5f));
        item->setPosition(engine::Point((k + 0.5f) * pitch, y));
        // Tags start at 1, so the first item has tag 1 and matches a solution of 1.
        item->setTag(static_cast<int>(k) + puzzle_clock::tagAnswer);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    // The menu keeps the items; the references they came with go.
    for (engine::MenuItem* item : items) item->release();
    // With anchor and position at the origin, item positions in the menu are also positions in the
    // row's container. HighlightAnswer depends on this.
    menu->setAnchorPoint(engine::Point(0, 0));
    menu->setPosition(engine::Point(0, 0));
    return menu;
}

}  // namespace

ClockPuzzleLayer::ClockPuzzleLayer() = default;

ClockPuzzleLayer::~ClockPuzzleLayer() = default;

// The order is fixed: the containers hang on the board node and the rows and the mark go into the
// containers. The model must already hold the new puzzle, since the rows are read from it here.
bool ClockPuzzleLayer::InitWithGameManager(ClockPuzzleManager* manager) {
    if (!init() || !manager) return false;
    manager_ = manager;
    MakeGameBoard();
    MakeContainers();
    MakeClues();
    MakeBalloons();
    MakeAnswers();
    MakeHighlightMark();
    return true;
}

void ClockPuzzleLayer::MakeGameBoard() {
    engine::Node* board = manager_->root_layer() ? manager_->root_layer()->game_board() : nullptr;
    // Falls back to the layer's own size when there is no game board to measure.
    const engine::Size size = board ? board->getContentSize() : getContentSize();
    board_node_ = engine::Node::create();
    board_node_->setAnchorPoint(engine::Point(0, 0));
    board_node_->setPosition(engine::Point(0, 0));
    board_node_->setContentSize(size);
    addChild(board_node_);
    engine::Sprite* background = MakeSprite(ClockPuzzleManager::kBackgroundImage);
    background->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    board_node_->addChild(background, 0);
}

void ClockPuzzleLayer::MakeContainers() {
    const engine::Size& size = board_node_->getContentSize();
    auto make = [&](float y, float height, int z) {
        engine::Node* container = engine::Node::create();
        // Anchored at the top centre, so the y passed in is the row's top edge and the next row
        // can be placed by subtracting heights.
        container->setAnchorPoint(engine::Point(0.5f, 1));
        container->setContentSize(engine::Size(kRowWidth, height));
        container->setPosition(engine::Point(size.width * 0.5f, y));
        board_node_->addChild(container, z);
        return container;
    };
    // On a board 800 high the clue row's top is at 800 - 110 = 690, the balloons' at 690 - 150 -
    // 42 = 498 and the answers' at 498 - 86 = 412.
    clue_container_ = make(size.height - kClueRowTop, kClueRowHeight, kClueZOrder);
    balloon_container_ =
        make(clue_container_->getPositionY() - kClueRowHeight - kClueToBalloonGap, kBalloonRowHeight, kBalloonZOrder);
    answer_container_ = make(balloon_container_->getPositionY() - kBalloonRowHeight, kAnswerRowHeight, kAnswerZOrder);
}

void ClockPuzzleLayer::MakeClues() {
    const std::vector<std::string>& clues = manager_->model().clue_image_names();
    for (std::size_t k = 0; k < clues.size(); ++k) {
        engine::Sprite* clue = MakeSprite(clues[k].c_str());
        clue->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Two clues are centred at 142.5 and 427.5. Without clues the loop does not run, so
        // nothing is divided by zero.
        clue->setPosition(engine::Point((k + 0.5f) * kRowWidth / clues.size(), kClueRowHeight / 2));
        clue_container_->addChild(clue);
    }
}

void ClockPuzzleLayer::MakeBalloons() {
    const std::vector<std::string>& labels = manager_->model().answer_labels();
    // One copy of the balloon picture for each label, so the labels alone decide how many balloons
    // there are.
    const std::vector<std::string> images(labels.size(), ClockPuzzleManager::kBalloonImage);
    engine::Menu* menu = MakeRow(images, kBalloonRowHeight / 2, this);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // Finds the balloon by the tag MakeRow gave it, so label k lands on item k whatever order
        // the menu keeps its children in.
        auto* item = engine::as<engine::MenuItemSprite>(menu->getChildByTag(static_cast<int>(k) + puzzle_clock::tagAnswer));
        if (!item) continue;
        const engine::Size& size = item->getContentSize();
        engine::LabelTTF* label = engine::LabelTTF::create(
            labels[k], "Helvetica-Bold", kBalloonFontSize, engine::Size(kBalloonLabelWidth, kBalloonLabelHeight),
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setColor(engine::Color3B(0, 0, 0));
        label->setAnchorPoint(engine::Point(0.5f, 1));
        // The text box hangs from the balloon's top edge, centred across its width.
        label->setPosition(engine::Point(size.width * 0.5f, size.height));
        item->addChild(label);
    }
    // The container finds its menu again by this tag, which GetBalloonNode looks up.
    balloon_container_->addChild(menu, 1, kMenuTag);
}

void ClockPuzzleLayer::MakeAnswers() {
    answer_container_->addChild(MakeRow(manager_->model().answer_image_names(), kAnswerRowHeight / 2, this), 1,
                                kMenuTag);
}

void ClockPuzzleLayer::MakeHighlightMark() {
    highlight_mark_ = MakeSprite(ClockPuzzleManager::kHighlightImage);
    highlight_mark_->setVisible(false);
    // Lies at z 0, below the answers' menu at 1, and in the same container, so it can take over an
    // answer's position unchanged.
    answer_container_->addChild(highlight_mark_, 0);
}

void ClockPuzzleLayer::OnAnswerTouched(engine::Ref* sender) {
    auto* node = engine::as<engine::Node>(sender);
    // Taps before the play runs or after it stops are dropped here, without sound or mark.
    if (!node || !manager_ || !manager_->is_running()) return;
    PMAudioEngine::SharedObject()->PlayTouchObject();
    HighlightAnswer(node);
    manager_->CheckComplete(node->getTag());
}

void ClockPuzzleLayer::HighlightAnswer(engine::Node* node) {
    // The sender may be a balloon, so its tag is used to find the answer: a tap on balloon 2 marks
    // answer 2. If no answer has the tag, the mark stays as it was.
    engine::MenuItem* answer = node ? GetAnswerNode(node->getTag()) : nullptr;
    if (!answer || !highlight_mark_) return;
    // The anchor is copied along with the position, so both are centred on the same spot.
    highlight_mark_->setAnchorPoint(answer->getAnchorPoint());
    highlight_mark_->setPosition(answer->getPosition());
    highlight_mark_->setVisible(true);
}

engine::MenuItem* ClockPuzzleLayer::GetAnswerNode(int tag) const {
    engine::Node* menu = answer_container_ ? answer_container_->getChildByTag(kMenuTag) : nullptr;
    return menu ? engine::as<engine::MenuItem>(menu->getChildByTag(tag)) : nullptr;
}

engine::MenuItem* ClockPuzzleLayer::GetBalloonNode(int tag) const {
    engine::Node* menu = balloon_container_ ? balloon_container_->getChildByTag(kMenuTag) : nullptr;
    return menu ? engine::as<engine::MenuItem>(menu->getChildByTag(tag)) : nullptr;
}
