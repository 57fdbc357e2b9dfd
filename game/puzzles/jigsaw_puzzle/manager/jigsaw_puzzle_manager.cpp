/*
 * Connects the jigsaw's model, its piece cells, the board layer and the puzzle frame. RunByData
 * loads the arguments into the model and then builds the view, during which the new layer calls
 * back into PrepareGeometry and LayPieces. Later, CheckComplete passes the model's snaps on to the
 * cells and reports to the frame. RetryLogic tears the board down and builds it again from the
 * arguments already loaded.
 */
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"

#include <algorithm>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/jigsaw_puzzle/entity/jigsaw_puzzle_cell.h"
#include "puzzles/jigsaw_puzzle/layer/jigsaw_puzzle_layer.h"
#include "utils/assert_util.h"
#include "utils/textures/pm_alpha_map_cache.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {
const char* const kSourcePath = "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager";
}

JigsawPuzzleManager::JigsawPuzzleManager() = default;

JigsawPuzzleManager::~JigsawPuzzleManager() {
    // No mask may arrive for a manager that is gone.
    PMAlphaMapCache::CancelSharedRequestsByTarget(this);
    // Cells are reference counted and can outlive this list, so their link back is cut before the
    // references are dropped.
    for (const auto& cell : cells_) cell->set_manager(nullptr);
    cells_.clear();
    node_.reset();
    if (atlas_loaded_)
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(model_.key() + ".plist");
    puzzle_root_ = nullptr;
}

void JigsawPuzzleManager::Init(PuzzleRootLayer* root) {
    puzzle_root_ = root;
}

void JigsawPuzzleManager::RunByData(engine::Dictionary* args) {
    if (LoadData(args)) LoadView();
}

bool JigsawPuzzleManager::LoadData(engine::Dictionary* args) {
    loaded_ = model_.Load(args);
    return loaded_;
}

void JigsawPuzzleManager::RunPuzzle() {}

void JigsawPuzzleManager::LoadView() {
    if (!loaded_) return;
    // A retry comes through here again; the flag skips a second load and lets the destructor undo
    // only a load that succeeded.
    if (!atlas_loaded_)
        atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(model_.key() + ".plist");
    cells_.clear();
    // cells_[i] has to stand for piece i of the model: PrepareGeometry pairs sizes by position and
    // CheckComplete uses model indices on cells_.
    for (int i = 0; i < model_.piece_count(); ++i) {
        auto cell = engine::RefPtr<JigsawPuzzleCell>::adopt(new JigsawPuzzleCell);
        if (!cell->initByManagerByKeyByIndex(this, model_.key().c_str(), i)) {
            // A piece without its picture keeps its place in the order
            // but has no area, so it never takes a touch.
            engine::log("jigsaw: no frame %s", JigsawPuzzleCell::GetFrameNameByKeyByIndex(model_.key().c_str(), i).c_str());
            cell->init();
            cell->set_manager(this);
            cell->set_index(i);
        }
        cells_.push_back(cell);
    }
    // AddAlphaMaps walks cells_, so the list is filled before the masks are asked for.
    PMAlphaMapCache::SharedCache()->AddAlphaMapByAtlasNameAsync(model_.key().c_str(), this,
                                                                engine::voidHandler(&JigsawPuzzleManager::AddAlphaMaps));
    auto layer = engine::RefPtr<JigsawPuzzleLayer>::adopt(new JigsawPuzzleLayer);
    if (!layer->initByManager(this)) return;
    node_ = layer;
    if (puzzle_root_ && puzzle_root_->game_board()) puzzle_root_->game_board()->addChild(node_.get());
}

// Called by the layer in the middle of its build, once both picture sizes are known. SetGeometry
// also clears the pieces' goal flags, so a retry starts unsolved.
void JigsawPuzzleManager::PrepareGeometry(const engine::Size& background, const engine::Size& solution) {
    std::vector<engine::Size> sizes;
    for (const auto& cell : cells_) sizes.push_back(cell->getContentSize());
    model_.SetGeometry(background, solution, sizes);
}

void JigsawPuzzleManager::LayPieces(engine::SpriteBatchNode* batch) {
    // When the model lays nothing out, the cells stay without a parent and GetMaxZ passes over
    // them.
    if (!batch || !model_.LayOut()) return;
    for (const auto& cell : cells_) {
        const JigsawPuzzleModel::Piece* piece = model_.piece(cell->index());
        if (!piece) continue;
        cell->setPosition(piece->position);
        batch->addChild(cell.get(), piece->z);
    }
}

void JigsawPuzzleManager::AddAlphaMaps() {
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    for (const auto& cell : cells_) {
        PMAlphaMap* map = cache->GetAlphaMapByName(cell->frame_name());
        if (!map) ReportFailedCheck(kSourcePath, "AddAlphaMaps", __LINE__);
        cell->set_alpha_map(map);
    }
}

int JigsawPuzzleManager::GetMaxZ() const {
    int z = 0;
    bool any = false;
    for (const auto& cell : cells_) {
        if (!cell->getParent()) continue;
        // The first cell on the board sets the maximum by itself, so z-orders of -3 and -1 answer
        // -1 and not the starting 0.
        z = any ? std::max(z, cell->getZOrder()) : cell->getZOrder();
        any = true;
    }
    return z;
}

void JigsawPuzzleManager::CheckComplete() {
    for (int index : model_.CheckComplete())
        if (index < static_cast<int>(cells_.size())) cells_[index]->ShowSnapped();
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(model_.IsSolved(), true);
}

void JigsawPuzzleManager::RunPuzzleComplete() {
    model_.ShowAnswer();
    for (const auto& cell : cells_) cell->SyncPosition();
    // ShowAnswer leaves the goal flags alone, so IsSolved() could still be false here; the solved
    // state is therefore passed as a literal.
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(true, true);
}

void JigsawPuzzleManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (puzzle_root_)
        puzzle_root_->RetryEventAlert(this, engine::voidHandler(&JigsawPuzzleManager::RetryLogic));
}

void JigsawPuzzleManager::ClearBoard() {
    // Cancelled first, because the callback walks cells_, which is about to be emptied, and
    // LoadView makes a request of its own.
    PMAlphaMapCache::CancelSharedRequestsByTarget(this);
    for (const auto& cell : cells_) cell->set_manager(nullptr);
    cells_.clear();
    // The parent holds the layer as a child, so resetting node_ alone would leave the old board in
    // the scene.
    if (node_) node_->removeFromParentAndCleanup(true);
    node_.reset();
}

void JigsawPuzzleManager::RetryLogic() {
    ClearBoard();
    LoadView();
    // The fresh board has no piece on its place.
    if (puzzle_root_ && loaded_) puzzle_root_->UpdateUserSolution(model_.IsSolved(), true);
}
