#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class GamePad;
class PushpushGameManager;

// The box-pushing board: the background (top-left on the game board), the
// floor tiles, the goals and the objects in three containers centred on
// the board, and the direction pad over the background.
class PushpushPlayLayer : public engine::Layer {
public:
    static constexpr int kBackgroundZOrder = 1;
    static constexpr int kTileZOrder = 3;
    static constexpr int kGoalZOrder = 4;
    static constexpr int kObjectZOrder = 5;
    static constexpr int kPadZOrder = 6;
    static constexpr std::uint8_t kPadOpacity = 100;

    PushpushPlayLayer();
    ~PushpushPlayLayer() override;

    bool InitWithGameManager(PushpushGameManager* manager);

    GamePad* game_pad() const { return game_pad_.get(); }
    engine::Node* board() const { return board_; }
    engine::Sprite* background() const { return background_; }
    engine::Node* tile_container() const { return tile_container_; }
    engine::Node* goal_container() const { return goal_container_; }
    engine::Node* object_container() const { return object_container_; }

private:
    void MakeGameBoard();
    void MakeContainers();
    void PutTile();
    void PutGoal();
    void PutGameObject();
    void PutUI();

    PushpushGameManager* manager_ = nullptr;  // owns the layer
    // Children of the layer's tree, which owns them.
    engine::Node* board_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Node* tile_container_ = nullptr;
    engine::Node* goal_container_ = nullptr;
    engine::Node* object_container_ = nullptr;
    engine::RefPtr<GamePad> game_pad_;
};
