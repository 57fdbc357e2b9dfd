/*
 * Builds the node tree of a pushpush stage from what the manager supplies: a background, then one
 * container each for tiles, goals and movable objects, and a game pad. Tiles are made here, while
 * the sprites of goals and objects belong to the manager's entities and are only put in place. The
 * containers share one size and position, so a cell's position means the same spot in all three.
 */
#include "puzzles/pushpush/layer/pushpush_play_layer.h"

#include "engine/scene/Sprite.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/pushpush/entity/pushpush_game_entity.h"
#include "puzzles/pushpush/manager/pushpush_game_manager.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

PushpushPlayLayer::PushpushPlayLayer() = default;

PushpushPlayLayer::~PushpushPlayLayer() {
    game_pad_.reset();
    manager_ = nullptr;
}

// The order matters: the containers are centred on the board, the tiles, goals and objects go into
// the containers, and the pad copies its placement from the background.
bool PushpushPlayLayer::InitWithGameManager(PushpushGameManager* manager) {
    manager_ = manager;
    MakeGameBoard();
    MakeContainers();
    PutTile();
    PutGoal();
    PutGameObject();
    PutUI();
    return true;
}

void PushpushPlayLayer::MakeGameBoard() {
    engine::Node* game_board = manager_ ? manager_->game_board() : nullptr;
    const engine::Size size = game_board ? game_board->getContentSize() : engine::Size();
    setContentSize(size);
    board_ = engine::Node::create();
    board_->setContentSize(size);
    board_->setAnchorPoint(engine::Point(0, 0));
    board_->setPosition(engine::Point(0, 0));
    addChild(board_);
    background_ = puzzle_ui::MakeSprite(manager_ ? manager_->image_background().c_str() : nullptr);
    // Hung from the board's top-left corner, so a picture of another height than the board still
    // lines up at the top.
    background_->setAnchorPoint(engine::Point(0, 1));
    background_->setPosition(engine::Point(0, size.height));
    board_->addChild(background_, kBackgroundZOrder);
}

// Each container is exactly as large as the stage in cells and centred on the board, so stages of
// different sizes sit in the middle. Without a manager the size is 0 by 0.
void PushpushPlayLayer::MakeContainers() {
    const engine::Size board = board_->getContentSize();
    const int w = manager_ ? manager_->stage_width() : 0;
    const int h = manager_ ? manager_->stage_height() : 0;
    const engine::Size size(static_cast<float>(PushpushGameManager::kCellSize * w),
                            static_cast<float>(PushpushGameManager::kCellSize * h));
    // Addresses of the members, so that one loop can fill all three; the entries must keep the
    // same order as z_orders.
    engine::Node** containers[] = {&tile_container_, &goal_container_, &object_container_};
    const int z_orders[] = {kTileZOrder, kGoalZOrder, kObjectZOrder};
    for (int i = 0; i < 3; ++i) {
        engine::Node* container = engine::Node::create();
        container->setContentSize(size);
        container->setAnchorPoint(engine::Point(0.5f, 0.5f));
        container->setPosition(engine::Point(board.width / 2, board.height / 2));
        board_->addChild(container, z_orders[i]);
        *containers[i] = container;
    }
}

void PushpushPlayLayer::PutTile() {
    if (!manager_) return;
    const PushpushStage& stage = manager_->stage();
    for (int y = 0; y < stage.height(); ++y) {
        for (int x = 0; x < stage.width(); ++x) {
            // Walls get no tile, which leaves the background visible there.
            if (stage.CharAt({x, y}) == PushpushStage::kWall) continue;
            engine::Sprite* tile = puzzle_ui::MakeSprite(manager_->image_tile().c_str());
            engine::Point at;
            manager_->GeneratePositionFromCoord(&at, {x, y});
            tile->setPosition(at);
            tile_container_->addChild(tile);
        }
    }
}

// Goals have a container of their own, so their stacking against the boxes and the player is set
// by the container's z order and not by the order of adding.
void PushpushPlayLayer::PutGoal() {
    if (!manager_) return;
    for (int id : manager_->stage().goals())
        if (PushpushGameEntity* goal = manager_->entity_sprite(id)) goal_container_->addChild(goal);
}

void PushpushPlayLayer::PutGameObject() {
    if (!manager_) return;
    const std::vector<PushpushStage::Entity>& entities = manager_->stage().entities();
    // An entity's index in this list is also the id that entity_sprite expects, so the loop has to
    // count and not just walk the entities.
    for (std::size_t id = 0; id < entities.size(); ++id) {
        // PutGoal has already given the goals a parent; a node can have only one.
        if (entities[id].type == PushpushStage::kGoal) continue;
        if (PushpushGameEntity* object = manager_->entity_sprite(static_cast<int>(id)))
            object_container_->addChild(object);
    }
}

// Size, anchor and position are taken from the background, so the pad lies exactly over it and
// follows any change made to its placement in MakeGameBoard.
void PushpushPlayLayer::PutUI() {
    game_pad_ = engine::makeRef<GamePad>();
    game_pad_->InitBoxType(background_->getContentSize());
    game_pad_->setAnchorPoint(background_->getAnchorPoint());
    game_pad_->setPosition(background_->getPosition());
    game_pad_->SetOpacity(kPadOpacity);
    board_->addChild(game_pad_.get(), kPadZOrder);
}
