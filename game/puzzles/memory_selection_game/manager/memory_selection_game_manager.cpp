/*
 * Owns the model, the bottle sprites and the board layer, and connects them to the puzzle frame.
 * ResetWithData throws away the old board and builds a new one, which stays still until RunPuzzle
 * starts the showing. The nodes_ array is kept in place order to match the model, so a place
 * number from the model is also an index into it. A retry, once confirmed, goes through the same
 * reset and run.
 */
#include "puzzles/memory_selection_game/manager/memory_selection_game_manager.h"

#include <algorithm>

#include "model/static/abstract_static_data.h"
#include "model/user/user_puzzle.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite.h"
#include "puzzles/memory_selection_game/layer/memory_selection_game_layer.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

MemorySelectionGameManager::MemorySelectionGameManager() = default;

MemorySelectionGameManager::~MemorySelectionGameManager() {
    // The board may outlive this manager: nothing may call back.
    if (layer_) {
        layer_->set_manager(nullptr);
        layer_->removeFromParent();
    }
    ReleaseNodes();
}

void MemorySelectionGameManager::Init(PuzzleRootLayer* frame) {
    root_layer_ = frame;
}

void MemorySelectionGameManager::ResetWithData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    puzzle_static_ = puzzle ? puzzle->static_data() : nullptr;
    set_selection_enabled(false);
    StopPuzzle();
    if (layer_) {
        // Something else may still hold the old layer, so its pointer back to this manager is
        // cleared before it is dropped.
        layer_->set_manager(nullptr);
        layer_->removeFromParent();
        layer_.reset();
    }
    // The bottles must exist before the layer is made: InitWithManager ends in PutNodes, which
    // shuffles them and adds them to the board.
    InitWithGameData(MakeGameData());
    // adopt takes over the reference that new creates, so the layer is not retained twice.
    layer_ = engine::RefPtr<MemorySelectionGameLayer>::adopt(new MemorySelectionGameLayer);
    layer_->InitWithManager(this);
    layer_->setAnchorPoint(engine::Point(0, 0));
    if (engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr) board->addChild(layer_.get());
}

std::vector<MemorySelectionGameData> MemorySelectionGameManager::MakeGameData() const {
    std::vector<MemorySelectionGameData> data;
    const std::string key = PuzzleKey() ? PuzzleKey() : "";
    // Numbers start at 1: with the key "p_memory_1" the first picture is "p_memory_1_bottle1.png".
    for (int i = 0; i < MemorySelectionGameModel::kBottleCount; ++i)
        data.push_back({i + 1, key + "_bottle" + std::to_string(i + 1) + ".png"});
    return data;
}

void MemorySelectionGameManager::set_nodes(const std::vector<MemorySelectionGameData>& data) {
    ReleaseNodes();
    for (const MemorySelectionGameData& record : data) {
        auto sprite = engine::RefPtr<MemorySelectionGameSprite>::adopt(new MemorySelectionGameSprite);
        // A missing picture still yields a plain sprite, so the number of nodes matches the number
        // of records.
        if (!sprite->initWithFile(record.image_name)) sprite->init();
        sprite->setTag(record.index);
        nodes_.push_back(sprite);
    }
}

bool MemorySelectionGameManager::InitWithGameData(const std::vector<MemorySelectionGameData>& data) {
    if (data.empty()) return false;
    set_nodes(data);
    return true;
}

void MemorySelectionGameManager::ReleaseNodes() {
    // The board may keep a bottle alive after the array lets it go, so its unretained delegate
    // pointer is cleared first.
    for (auto& node : nodes_) node->set_delegate(nullptr);
    nodes_.clear();
}

void MemorySelectionGameManager::ShuffleNodes() {
    model_.Shuffle();
    // The node array follows the model: place k holds the bottle numbered
    // bottles()[k].
    std::vector<engine::RefPtr<MemorySelectionGameSprite>> by_place;
    for (int number : model_.bottles()) {
        auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                  [number](const auto& node) { return node->getTag() == number; });
        if (found != nodes_.end()) by_place.push_back(*found);
    }
    // The new order is taken only when it has as many bottles as before. If a number had no
    // sprite, the old array stays and no bottle is lost.
    if (by_place.size() == nodes_.size()) nodes_ = by_place;
}

int MemorySelectionGameManager::PlaceOf(const MemorySelectionGameSprite* sprite) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].get() == sprite) return static_cast<int>(i);
    return -1;
}

MemorySelectionGameSprite* MemorySelectionGameManager::node(int place) const {
    if (place < 0 || place >= static_cast<int>(nodes_.size())) return nullptr;
    return nodes_[static_cast<std::size_t>(place)].get();
}

// The layer starts the model's clock and turns the controls off; is_running_ is what lets the redo
// button work later.
void MemorySelectionGameManager::RunPuzzle() {
    if (layer_) layer_->RunGame();
    is_running_ = true;
}

void MemorySelectionGameManager::StopPuzzle() {
    is_running_ = false;
}

void MemorySelectionGameManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    // Nothing is reset yet: RetryLogic is handed over as the callback for the confirmation.
    if (root_layer_)
        root_layer_->RetryEventAlert(this, engine::voidHandler(&MemorySelectionGameManager::RetryLogic));
}

void MemorySelectionGameManager::RetryLogic() {
    if (root_layer_) root_layer_->DownScoreAndUpdateStars();
    // ResetWithData leaves the puzzle stopped, so RunPuzzle has to follow it.
    ResetWithData(user_puzzle_);
    RunPuzzle();
}

void MemorySelectionGameManager::RunPuzzleComplete() {
    // This takes the same path as a player's tap, so the answer is marked, judged and reported
    // only if the choice is open.
    if (layer_) layer_->TouchedSelectionNode(node(model_.target_place()));
    if (root_layer_) root_layer_->MakeCorrectEffect(true);
}

const char* MemorySelectionGameManager::PuzzleKey() const {
    return puzzle_static_ ? puzzle_static_->system_key() : nullptr;
}
