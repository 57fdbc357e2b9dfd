/*
 * Builds the parts of the tile puzzle, connects them and passes the result to the root layer. A
 * move changes only the model; the two notification handlers then find the block with the same id
 * and bring it to the model's angle. The solved state is read from the model, never from the view,
 * so it does not wait for an animation. Init has to run before the other calls have an effect,
 * since they skip a model, node or root layer that is null.
 */
#include "puzzles/rotate_block/controller/rotate_block_controller.h"

#include "engine/base/NotificationCenter.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/rotate_block/controller/rotate_block_data_source.h"
#include "puzzles/rotate_block/controller/rotate_block_delegate.h"
#include "puzzles/rotate_block/entity/rotate_block_block.h"
#include "puzzles/rotate_block/model/rotate_block_block_model.h"
#include "puzzles/rotate_block/model/rotate_block_model.h"
#include "puzzles/rotate_block/node/rotate_block_node.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {
const char* const kSourcePath = "puzzles/rotate_block/controller/rotate_block_controller";
}

RotateBlockController::RotateBlockController() = default;

RotateBlockController::~RotateBlockController() {
    // The observers go before the members their handlers use. The node is detached and let go
    // before the delegate and the data source, because its init was given plain pointers to both.
    UnloadFrames();
    RemoveNotificationHandler();
    if (node_) node_->Detach();
    node_.reset();
    model_.reset();
    delegate_.reset();
    data_source_.reset();
}

void RotateBlockController::Init(PuzzleRootLayer* root) {
    // The order matters. LoadView needs the root layer for the board and hands the node the data
    // source and delegate made by LoadController, and the data source answers from the model set
    // by LoadModel. Observers come last, when the handlers have both a model and a node to work
    // with.
    set_root_layer(root);
    LoadFrames();
    LoadController();
    LoadModel();
    LoadView();
    AddNotificationHandler();
}

void RotateBlockController::LoadFrames() {
    frames_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kAtlas);
}

void RotateBlockController::UnloadFrames() {
    // The flag ties the removal to a load that succeeded, and makes a second call do nothing.
    if (!frames_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kAtlas);
    frames_loaded_ = false;
}

void RotateBlockController::LoadController() {
    // The adopting pointer takes over the reference that comes with new. The setter stores the
    // object in a member that holds its own reference, so the object outlives this local. The
    // model and the node are made the same way.
    auto source = engine::RefPtr<RotateBlockDataSource>::adopt(new RotateBlockDataSource);
    source->init(this);
    set_data_source(source.get());
    auto delegate = engine::RefPtr<RotateBlockDelegate>::adopt(new RotateBlockDelegate);
    delegate->init(this);
    set_delegate(delegate.get());
}

void RotateBlockController::LoadModel() {
    auto model = engine::RefPtr<RotateBlockModel>::adopt(new RotateBlockModel);
    model->init();
    set_model(model.get());
}

void RotateBlockController::LoadView() {
    auto node = engine::RefPtr<RotateBlockNode>::adopt(new RotateBlockNode);
    // Without a board the node is still initialised and kept, but it has no parent and is given no
    // size here.
    engine::Node* board = root_layer_ ? root_layer_->game_board() : nullptr;
    if (board) {
        node->setContentSize(board->getContentSize());
        board->addChild(node.get());
    }
    node->init(data_source_.get(), delegate_.get());
    set_node(node.get());
}

void RotateBlockController::AddNotificationHandler() {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, engine::objectHandler(&RotateBlockController::DidBlockModelSetRotation),
                       RotateBlockBlockModel::kDidSetRotation);
    centre.addObserver(this, engine::objectHandler(&RotateBlockController::DidBlockModelRotated),
                       RotateBlockBlockModel::kDidRotate);
}

void RotateBlockController::RemoveNotificationHandler() {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // These names must match the ones in AddNotificationHandler, or the controller would stay
    // registered after its destruction.
    centre.removeObserver(this, RotateBlockBlockModel::kDidSetRotation);
    centre.removeObserver(this, RotateBlockBlockModel::kDidRotate);
}

void RotateBlockController::set_data_source(RotateBlockDataSource* source) {
    data_source_ = source;
}

void RotateBlockController::set_delegate(RotateBlockDelegate* delegate) {
    delegate_ = delegate;
}

void RotateBlockController::set_model(RotateBlockModel* model) {
    model_ = model;
}

void RotateBlockController::set_node(RotateBlockNode* node) {
    node_ = node;
}

void RotateBlockController::ResetByUserPuzzle(UserPuzzle* puzzle) {
    // The model is rebuilt first because the view reads sizes and tiles through the data source. A
    // node reset before it would see the previous puzzle.
    if (model_) model_->ResetByUserPuzzle(puzzle);
    if (node_) node_->Reset();
}

void RotateBlockController::RunPuzzle() {
    ShakePuzzle();
}

void RotateBlockController::ShakePuzzle() {
    if (model_) model_->ShakePuzzle();
}

void RotateBlockController::RunPuzzleComplete() {
    // ShowAnswer sets every tile's angle to 0 in the model, so the check that follows reports a
    // solved board while the blocks may still be turning.
    if (model_) model_->ShowAnswer();
    CheckCompelete();
}

void RotateBlockController::RunRetry() {
    PuzzleAbstract::RunRetry();
    // The shake itself waits in RetryLogic, which goes to the root layer as a handler. Without a
    // root layer nothing is shaken.
    if (root_layer_) root_layer_->RetryEventAlert(this, engine::voidHandler(&RotateBlockController::RetryLogic));
}

void RotateBlockController::RetryLogic() {
    // The shake leaves at least one tile turned on a board that has tiles, so the report after it
    // says unsolved and must come second.
    ShakePuzzle();
    CheckCompelete();
}

void RotateBlockController::CheckCompelete() {
    if (root_layer_ && model_) root_layer_->UpdateUserSolution(model_->IsComplete(), true);
}

namespace {

// The tile model of the notification when it is one of this board's, and
// its block on the board; the failed check when the board lacks the block.
RotateBlockBlock* BlockOfTile(RotateBlockModel* model, RotateBlockNode* node, engine::Ref* object,
                              RotateBlockBlockModel*& tile) {
    tile = engine::as<RotateBlockBlockModel>(object);
    // The notification centre is shared, so a tile of another board may arrive with an id that
    // exists here too. Comparing the pointer as well as the id turns it away without a failed
    // check.
    if (!tile || !model || model->GetBlockModelById(tile->id()) != tile) return nullptr;
    RotateBlockBlock* block = node ? node->GetBlockById(tile->id()) : nullptr;
    if (!block) PM_FAILED_CHECK(kSourcePath);
    return block;
}

}  // namespace

void RotateBlockController::DidBlockModelSetRotation(engine::Ref* object) {
    RotateBlockBlockModel* tile = nullptr;
    if (RotateBlockBlock* block = BlockOfTile(model_.get(), node_.get(), object, tile))
        block->setRotation(static_cast<float>(static_cast<int>(tile->angle())));
}

// The model has already reduced the angle, so a turn from 270 arrives as 0 and the block works out
// the direction itself.
void RotateBlockController::DidBlockModelRotated(engine::Ref* object) {
    RotateBlockBlockModel* tile = nullptr;
    if (RotateBlockBlock* block = BlockOfTile(model_.get(), node_.get(), object, tile))
        block->SetAngleWithAction(tile->angle());
}
