/*
 * Runs a sliding-tile puzzle: it cuts one picture into cells, leaves a gap and shuffles. Init
 * loads the atlas, and RunCellPuzzle then reads the arguments, builds the model and the cells,
 * puts up the layer and shakes the board. Moves and shuffles happen in the model first; SyncCells
 * then copies the positions to the cells and files them again in cell_dic_. tiles_ is the steady
 * list of cells, while cell_dic_ is keyed by current position and refilled after each change.
 */
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"

#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/cell_puzzle/entity/cells_puzzle_cell.h"
#include "puzzles/cell_puzzle/layer/cells_puzzle_layer.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "puzzles/cell_puzzle/cells_puzzle_manager";

}  // namespace

CellsPuzzleManager::CellsPuzzleManager() = default;

// Layer and cells are released before the frames their picture came from are unloaded.
CellsPuzzleManager::~CellsPuzzleManager() {
    DeallocAllObject();
    UnloadFrames();
}

// The root must already have its puzzle here, because LoadFrames takes the atlas name from it.
void CellsPuzzleManager::Init(PuzzleRootLayer* root) {
    puzzle_root_ = root;
    LoadFrames();
}

void CellsPuzzleManager::RunPuzzle() {
    if (puzzle_root_) RunCellPuzzle(puzzle_root_->GetUserPuzzle());
}

void CellsPuzzleManager::RunPuzzleComplete() {
    ShowAnswer();
}

// Nothing is reset here: RetryLogic is handed to the root as the handler, and the board is rebuilt
// only when that runs.
void CellsPuzzleManager::RunRetry() {
    PuzzleAbstract::RunRetry();
    if (puzzle_root_) puzzle_root_->RetryEventAlert(this, engine::voidHandler(&CellsPuzzleManager::RetryLogic));
}

void CellsPuzzleManager::RetryLogic() {
    ResetWithData(user_puzzle_);
    if (puzzle_root_) puzzle_root_->DownScoreAndUpdateStars();
}

void CellsPuzzleManager::ResetWithData(UserPuzzle* puzzle) {
    // Clearing forgets the puzzle, so it is taken first.
    DeallocAllObject();
    RunCellPuzzle(puzzle);
}

// Returns true once the cells exist, even if there is no root or game board to show them on. On
// failure the half-made board is cleared but user_puzzle_ stays, so a retry can run the same
// puzzle again.
bool CellsPuzzleManager::RunCellPuzzle(UserPuzzle* puzzle) {
    if (!puzzle) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    engine::String* image_key = GetSystemKey(puzzle);
    const std::string texture = std::string(image_key ? image_key->getCString() : "") + ".png";
    user_puzzle_ = puzzle;

    CellsPuzzleModel::Params params;
    const CellsPuzzleModel::ReadResult read = CellsPuzzleModel::ReadArgs(puzzle->GetArgs(), &params);
    if (read == CellsPuzzleModel::ReadResult::kBlankOutside) {
        // The gap stays at its default place rather than outside the board.
        PM_FAILED_CHECK(kSourcePath);
    }
    cell_row_num_ = params.x_size;
    cell_col_num_ = params.y_size;
    shuffle_num_ = params.shuffle_num;
    blank_index_ = params.blank_index;

    // MakeCellDic is not reached when the size is missing, so no cells are cut from unusable
    // counts.
    if (read == CellsPuzzleModel::ReadResult::kMissingSize || !MakeCellDic(texture.c_str())) {
        // No board: a missing size or shuffle count, or a missing picture.
        PM_FAILED_CHECK(kSourcePath);
        model_.Clear();
        tiles_.clear();
        cell_dic_.reset();
        batch_node_.reset();
        return false;
    }
    // The layer must be up before the shuffle, since ShakePuzzle ends by telling it to run the
    // cells.
    MakePuzzle();
    ShakePuzzle();
    return true;
}

void CellsPuzzleManager::set_batch_node(engine::SpriteBatchNode* node) {
    batch_node_ = node;
}

void CellsPuzzleManager::set_blank_cell(CellsPuzzleCell* cell) {
    blank_cell_ = cell;
}

void CellsPuzzleManager::set_puzzle_layer(CellsPuzzleLayer* layer) {
    puzzle_layer_ = layer;
}

// A negative blank_index_ means the default gap, the last position: 8 on a 3 by 3 board, counted
// from 0.
int CellsPuzzleManager::GapPosition() const {
    return blank_index_ >= 0 ? blank_index_ : cell_row_num_ * cell_col_num_ - 1;
}

int CellsPuzzleManager::movableDirection(CellsPuzzleCell* cell) const {
    return cell ? model_.MovableDirection(cell->cur_position_num()) : CellsPuzzleModel::kNone;
}

// A tile slides by the gap going the other way, so the direction is turned round with 5 -
// direction: 1 becomes 4 and 2 becomes 3. This needs opposite directions to add up to 5, and kNone
// must be stopped first or it would turn into a move. The cell is only checked for null; the gap
// and the direction decide which tile moves.
void CellsPuzzleManager::MoveWithDirection(int direction, CellsPuzzleCell* cell) {
    if (!cell || direction == CellsPuzzleModel::kNone) return;
    MoveBlankCellDicWithDirection(5 - direction);
}

void CellsPuzzleManager::MoveBlankCellDicWithDirection(int direction) {
    if (model_.MoveBlank(direction)) SyncCells();
}

// Tries the move on a copy of the model, so the board does not change. The result is the gap's new
// position, or -1 when the move is not possible.
int CellsPuzzleManager::NextPositionWithDirection(int direction) const {
    CellsPuzzleModel probe = model_;
    return probe.MoveBlank(direction) ? probe.blank_position() : -1;
}

void CellsPuzzleManager::ShakePuzzle() {
    ShakeCellDic();
    if (puzzle_layer_) puzzle_layer_->RunCells();
}

void CellsPuzzleManager::ShakeCellDic() {
    model_.Shake();
    SyncCells();
}

void CellsPuzzleManager::CheckSuccess() {
    if (puzzle_root_) puzzle_root_->UpdateUserSolution(IsSuccess(), true);
}

bool CellsPuzzleManager::IsSuccess() const {
    return model_.IsSuccess();
}

int CellsPuzzleManager::AdmissibleDistance() const {
    return model_.AdmissibleDistance();
}

engine::IntDictionary* CellsPuzzleManager::MakeCellDic(const char* texture_file_name) {
    set_texture_file_name(texture_file_name);
    return MakeCellDicBySplitTextureName();
}

// Cuts the atlas frame "_image.png" into cells in their solved places. It returns null, with no
// member changed, when the counts, the batch node or the frame are unusable. The dictionary it
// returns still belongs to cell_dic_.
engine::IntDictionary* CellsPuzzleManager::MakeCellDicBySplitTextureName() {
    const int count = cell_row_num_ * cell_col_num_;
    if (count <= 0) return nullptr;
    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::create(texture_file_name_, static_cast<unsigned int>(count - 1));
    engine::SpriteFrame* picture = engine::SpriteFrameCache::shared().spriteFrameByName(FrameName("_image.png"));
    if (!batch || !picture) return nullptr;
    batch_node_ = batch;

    CellsPuzzleModel::Params params;
    params.x_size = cell_row_num_;
    params.y_size = cell_col_num_;
    params.shuffle_num = shuffle_num_;
    params.blank_index = blank_index_;
    model_.Build(params);

    const engine::Rect& rect = picture->rect();
    // cell_row_num_ counts the tiles across and cell_col_num_ those down: a 600 by 400 picture
    // with 3 and 2 gives tiles of 200 by 200.
    tile_size_ = engine::Size(rect.size.width / cell_row_num_, rect.size.height / cell_col_num_);
    cell_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
    tiles_.clear();
    const int gap = GapPosition();
    for (int i = 0; i < count; ++i) {
        // The gap's number is skipped, not closed up: a 3 by 3 board with the gap at 4 has cells 0
        // to 3 and 5 to 8. SyncCells relies on this origin number to ask the model where a tile
        // is.
        if (i == gap) continue;
        auto cell = engine::RefPtr<CellsPuzzleCell>::adopt(new CellsPuzzleCell);
        cell->initWithTexture(batch->getTexture(),
                              CellsPuzzleModel::TileRect(rect, picture->isRotated(), cell_row_num_, cell_col_num_, i),
                              picture->isRotated(), this, i);
        cell_dic_->setObject(cell.get(), i);
        tiles_.push_back(cell);
    }
    return cell_dic_.get();
}

// initWithManager comes last, when the layer already has its parent and size and is known to this
// manager as puzzle_layer_.
void CellsPuzzleManager::MakePuzzle() {
    if (!puzzle_root_ || !puzzle_root_->game_board()) return;
    auto layer = engine::RefPtr<CellsPuzzleLayer>::adopt(new CellsPuzzleLayer);
    layer->init();
    puzzle_layer_ = layer;
    engine::Node* board = puzzle_root_->game_board();
    board->addChild(layer.get());
    layer->setContentSize(board->getContentSize());
    layer->initWithManager(this);
}

// Solves the model, moves the cells to match and reports the result in the same way as a solution
// by the player.
void CellsPuzzleManager::ShowAnswer() {
    model_.ShowAnswer();
    SyncCells();
    if (puzzle_layer_) puzzle_layer_->RunCells();
    CheckSuccess();
    // Without a board there is nothing to celebrate.
    if (puzzle_root_ && IsSuccess()) puzzle_root_->MakeCorrectEffect(true);
}

// Returns to the state before a puzzle was run, with the gap at its default. The root and the
// loaded atlas are kept, so ResetWithData can build again without calling LoadFrames.
void CellsPuzzleManager::DeallocAllObject() {
    if (puzzle_layer_) {
        puzzle_layer_->removeAllChildrenWithCleanup(true);
        puzzle_layer_->removeFromParentAndCleanup(true);
        puzzle_layer_.reset();
    }
    cell_dic_.reset();
    tiles_.clear();
    cell_row_num_ = cell_col_num_ = 0;
    blank_index_ = -1;
    blank_cell_.reset();
    texture_file_name_.clear();
    batch_node_.reset();
    model_.Clear();
    user_puzzle_ = nullptr;
}

// Without a root, a puzzle or a key, atlas_ stays empty and UnloadFrames has nothing to do.
void CellsPuzzleManager::LoadFrames() {
    UserPuzzle* puzzle = puzzle_root_ ? puzzle_root_->GetUserPuzzle() : nullptr;
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    if (!key) return;
    atlas_ = std::string(key) + ".plist";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_);
}

void CellsPuzzleManager::UnloadFrames() {
    if (atlas_.empty()) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_);
    atlas_.clear();
}

void CellsPuzzleManager::SyncCells() {
    if (!cell_dic_) return;
    // Emptied completely before refilling, since a tile that slid from 5 to 8 would otherwise
    // still be found under 5 as well. tiles_ keeps the cells alive meanwhile.
    cell_dic_->removeAllObjects();
    for (const auto& tile : tiles_) {
        tile->set_cur_position_num(model_.PositionOf(tile->origin_position_num()));
        cell_dic_->setObject(tile.get(), tile->cur_position_num());
    }
    // The blank cell is optional; when one is set, it is filed under the gap's position, which no
    // tile holds.
    if (blank_cell_) {
        blank_cell_->set_cur_position_num(model_.blank_position());
        cell_dic_->setObject(blank_cell_.get(), blank_cell_->cur_position_num());
    }
}

// Prefers the puzzle being run and falls back to the root's when none has been taken yet or it was
// cleared.
std::string CellsPuzzleManager::FrameName(const char* suffix) const {
    UserPuzzle* puzzle = user_puzzle_ ? user_puzzle_ : puzzle_root_ ? puzzle_root_->GetUserPuzzle() : nullptr;
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    return std::string(key ? key : "") + suffix;
}
