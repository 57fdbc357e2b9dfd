/*
 * Runs a search puzzle by joining its model, its object sprites and the frame around the board.
 * ResetByData parses the arguments, then loads the atlas, makes one cell per model object and puts
 * a new node on the board. A tap comes back by name through HandleTouchCell, changes the model
 * first, is then shown on the cells and last reported to the frame. Cells and model objects share
 * one index order, on which ShowSelection depends.
 */
#include "puzzles/search/manager/puzzle_search_manager.h"

#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/search/entity/puzzle_search_entity.h"
#include "puzzles/search/node/puzzle_search_node.h"
#include "puzzles/search/node/search_entity_node.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/search/manager/puzzle_search_manager";

}  // namespace

PuzzleSearchManager::PuzzleSearchManager() = default;

PuzzleSearchManager::~PuzzleSearchManager() {
    // The board may outlive this manager: its objects must not call back.
    if (cells_)
        for (std::size_t i = 0; i < cells_->count(); ++i)
            if (PuzzleSearchEntity* cell = Cell(i)) cell->set_manager(nullptr);
    if (node_) {
        node_->set_manager(nullptr);
        node_->removeFromParent();
    }
    UnloadFrames();
}

void PuzzleSearchManager::Init(PuzzleRootLayer* frame) {
    set_puzzle_root(frame);
}

void PuzzleSearchManager::RunPuzzle() {}

void PuzzleSearchManager::RunPuzzleComplete() {
    if (!puzzle_root_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    model_.ShowAnswer();
    ShowSelection();
    puzzle_root_->UpdateUserSolution(true, true);
}

void PuzzleSearchManager::ResetByData(UserPuzzle* puzzle) {
    LoadData(puzzle);
    LoadView();
}

void PuzzleSearchManager::LoadData(UserPuzzle* puzzle) {
    user_puzzle_ = puzzle;
    // Without a puzzle Parse gets null and empties the objects, so LoadCells then makes an empty
    // array.
    model_.Parse(puzzle ? puzzle->GetArgs() : nullptr, kSourcePath);
}

void PuzzleSearchManager::LoadView() {
    // Frames come first because each cell looks up its picture by name while being made; the node
    // gets this manager only once the cells exist.
    LoadFrames();
    LoadCells();
    LoadLayer();
}

void PuzzleSearchManager::LoadFrames() {
    const char* key = GetSystemKey();
    if (!key) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const std::string atlas = std::string(key) + ".plist";
    // The same key again keeps its atlas; another key first gives up the old one, as only one name
    // is remembered for unloading.
    if (atlas == loaded_atlas_) return;
    UnloadFrames();
    // The name is kept only on success, so a failed load is tried again next time and never
    // unloaded.
    if (engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas)) loaded_atlas_ = atlas;
}

void PuzzleSearchManager::UnloadFrames() {
    if (loaded_atlas_.empty()) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(loaded_atlas_);
    loaded_atlas_.clear();
}

void PuzzleSearchManager::LoadCells() {
    const auto& objects = model_.objects();
    cells_ = engine::Array::createWithCapacity(objects.size());
    mark_sprite_.reset();
    const int marked = model_.MarkedObjectIndex();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const PuzzleSearchObject& object = objects[i];
        auto cell = engine::RefPtr<PuzzleSearchEntity>::adopt(new PuzzleSearchEntity);
        cell->initByManager(this, object.name.c_str(), object.image.c_str(), object.arrange, object.touchable,
                            object.degree);
        cells_->addObject(cell.get());
        // With nothing to mark the index is -1, which equals no i, and mark_sprite_ stays null.
        if (static_cast<int>(i) == marked && !mark_sprite_) AddMarkImage(cell.get());
    }
}

void PuzzleSearchManager::AddMarkImage(PuzzleSearchEntity* cell) {
    const char* key = GetSystemKey();
    if (!cell || !key) return;
    engine::Sprite* mark =
        engine::Sprite::createWithSpriteFrameName(std::string(key) + "_" + model_.mark_img() + ".png");
    if (!mark) return;
    const engine::Size size = cell->getContentSize();
    // The mark is a child placed in the cell's own coordinates, so it turns with the cell. The
    // cell's frame must be set by now, or its size would not give the centre.
    mark->setPosition(engine::Point(size.width / 2, size.height / 2));
    cell->addChild(mark);
    set_mark_sprite(mark);
}

void PuzzleSearchManager::LoadLayer() {
    if (node_) node_->removeFromParent();
    node_ = engine::RefPtr<PuzzleSearchNode>::adopt(new PuzzleSearchNode);
    node_->initByManager(this);
    engine::Node* board = puzzle_root_ ? puzzle_root_->game_board() : nullptr;
    // Without a board the new node is kept but has no parent.
    if (!board) return;
    board->addChild(node_.get());
    node_->setContentSize(board->getContentSize());
}

void PuzzleSearchManager::HandleTouchCell(const char* name) {
    PMAudioEngine::SharedObject()->PlayTouchObject();
    const bool solved = model_.Tap(name ? name : "");
    ShowSelection();
    if (!puzzle_root_) return;
    // Each tap reports, wrong ones too: tapping the answer twice sends true, then false, so the
    // frame does not hold on to a choice that was taken back.
    puzzle_root_->UpdateUserSolution(solved, false);
    puzzle_root_->MakeUserCorrectUI(false);
}

const char* PuzzleSearchManager::GetSystemKey() const {
    return user_puzzle_ ? user_puzzle_->system_key() : nullptr;
}

PuzzleSearchEntity* PuzzleSearchManager::Cell(std::size_t index) const {
    // The bounds check also covers calls made before LoadCells, when there is no array yet.
    if (!cells_ || index >= cells_->count()) return nullptr;
    return engine::as<PuzzleSearchEntity>(cells_->objectAtIndex(index));
}

void PuzzleSearchManager::ShowSelection() {
    const auto& objects = model_.objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (PuzzleSearchEntity* cell = Cell(i)) cell->set_selected(objects[i].selected);
}
