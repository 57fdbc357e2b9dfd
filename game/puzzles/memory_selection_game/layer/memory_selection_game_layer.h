#pragma once

#include "engine/scene/Layer.h"
#include "puzzles/memory_selection_game/entity/memory_selection_game_sprite_delegate.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class MemorySelectionGameManager;

// The which-came-N-th board: the dark background, the eight bottles in
// their places, the question box, the redo button and the selection mark
// under the chosen bottle. It runs the showing with its frame times.
class MemorySelectionGameLayer : public engine::Layer, public MemorySelectionGameSpriteDelegate {
public:
    static constexpr const char* kBackgroundImage = "puzzle_type_b_background_dark_brown.png";
    static constexpr const char* kInstructionImage = "common_ui_popup_03.png";
    static constexpr const char* kRedoImage = "common_button_05.png";
    static constexpr const char* kSelectionMarkImage = "p_memory_bottle_selected.png";
    static constexpr float kInstructionY = 74;
    static constexpr float kInstructionFontSize = 32;
    static constexpr float kRedoMargin = 6;
    static constexpr float kRedoFontSize = 28;
    static constexpr int kMarkZOrder = 0;
    static constexpr int kBottleZOrder = 1;
    static constexpr int kRedoZOrder = 2;
    static constexpr int kInstructionZOrder = 3;

    MemorySelectionGameLayer();
    ~MemorySelectionGameLayer() override;

    // MakeGameBoard, MakeInstructionLabel, MakeRedoButton, MakeSelectionMark,
    // PutNodes. True.
    bool InitWithManager(MemorySelectionGameManager* manager);
    void MakeGameBoard();
    void MakeInstructionLabel();
    void MakeRedoButton();
    void MakeSelectionMark();
    // New places, order and question; the bottles hidden in their places.
    void PutNodes();
    // The showing: the controls off until the question.
    void RunGame();
    // One step of the showing.
    void UpdateNodeSequential(float dt);
    void ShowNode(engine::Sprite* sprite);
    void ShowInstruction();
    engine::Point GetNodePositionByIndex(unsigned index) const;
    void OnRedoButtonClicked(engine::Ref* sender);
    void SetButtonsEnabled(bool enabled);
    engine::Sprite* target_node() const;

    void TouchedSelectionNode(MemorySelectionGameSprite* sprite) override;

    void set_manager(MemorySelectionGameManager* manager) { manager_ = manager; }
    engine::Node* board_node() const { return board_node_; }
    engine::LabelTTF* instruction_label() const { return instruction_label_; }
    engine::Sprite* selection_mark() const { return selection_mark_; }
    engine::MenuItemSprite* redo_item() const { return redo_item_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MemorySelectionGameManager* manager_ = nullptr;  // not retained: the manager owns this layer
    // Children of the layer's tree.
    engine::Node* board_node_ = nullptr;
    engine::LabelTTF* instruction_label_ = nullptr;
    engine::Sprite* selection_mark_ = nullptr;
    engine::MenuItemSprite* redo_item_ = nullptr;
    float column_pitch_ = 0;
    float row_pitch_ = 0;
};
