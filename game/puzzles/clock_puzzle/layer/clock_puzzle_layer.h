#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

class ClockPuzzleManager;

// The clue picture quiz's board: the dark background, the clue pictures in
// a row at the top, the word balloons below them and the answers below
// those, the highlight mark under the chosen answer.
class ClockPuzzleLayer : public engine::Layer {
public:
    // Each row is this wide, its items spread evenly.
    static constexpr float kRowWidth = 570;
    static constexpr float kClueRowTop = 110;
    static constexpr float kClueRowHeight = 150;
    static constexpr float kClueToBalloonGap = 42;
    static constexpr float kBalloonRowHeight = 86;
    static constexpr float kAnswerRowHeight = 150;
    static constexpr int kClueZOrder = 1;
    static constexpr int kBalloonZOrder = 2;
    static constexpr int kAnswerZOrder = 3;
    // The menu of a row, in its container.
    static constexpr int kMenuTag = 1;
    static constexpr float kBalloonFontSize = 30;
    static constexpr float kBalloonLabelWidth = 98;
    static constexpr float kBalloonLabelHeight = 54;

    ClockPuzzleLayer();
    ~ClockPuzzleLayer() override;

    bool InitWithGameManager(ClockPuzzleManager* manager);
    // The callback of every balloon and answer.
    void OnAnswerTouched(engine::Ref* node);
    void HighlightAnswer(engine::Node* node);
    // The answer item with the tag, or null.
    engine::MenuItem* GetAnswerNode(int tag) const;

    ClockPuzzleManager* manager() const { return manager_; }
    engine::Node* board_node() const { return board_node_; }
    engine::Node* clue_container() const { return clue_container_; }
    engine::Node* balloon_container() const { return balloon_container_; }
    engine::Node* answer_container() const { return answer_container_; }
    engine::Sprite* highlight_mark() const { return highlight_mark_; }
    // The balloon item with the tag, or null.
    engine::MenuItem* GetBalloonNode(int tag) const;

private:
    void MakeGameBoard();
    void MakeContainers();
    void MakeClues();
    void MakeBalloons();
    void MakeAnswers();
    void MakeHighlightMark();

    ClockPuzzleManager* manager_ = nullptr;  // not retained
    // Nodes of the layer's own tree.
    engine::Node* board_node_ = nullptr;
    engine::Node* clue_container_ = nullptr;
    engine::Node* balloon_container_ = nullptr;
    engine::Node* answer_container_ = nullptr;
    engine::Sprite* highlight_mark_ = nullptr;
};
