#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class HanoiManager;

// The tower of Hanoi's board: the background, the board's own retry
// button, the towers and discs in their container and the caption telling
// the player to pick or to put. It shows the manager's model and turns taps
// on towers into its moves; it takes touches only while the manager has
// registered it (the play runs), claiming every touch.
class HanoiLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = 1;
    // Layout on the board (design pixels).
    static constexpr float kTowerWidth = 187;
    static constexpr float kContainerBottom = 220;
    static constexpr float kCaptionBottom = 120;
    static constexpr float kDiscStep = 58;
    static constexpr float kDiscBottom = 17;
    static constexpr float kRetryMargin = 6;
    // Disc k is tagged kDiscTagBase + k; tower i is tagged i.
    static constexpr int kDiscTagBase = 5;
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kRetryZOrder = 1;
    static constexpr int kContainerZOrder = 2;
    static constexpr int kCaptionZOrder = 3;
    static constexpr int kTowerZOrder = 0;
    static constexpr int kDiscZOrder = 1;

    HanoiLayer();
    ~HanoiLayer() override;

    // Builds the board of the manager's model over the game board's size.
    bool initWithGameManager(HanoiManager* manager);

    // Shows the model's discs where they stand.
    void PlaceDiscs();
    // The move of the picked disc onto the target tower, with its sound and
    // the solved report; a refused move changes nothing.
    void moveBlock();
    // True when the tower holds a disc (towers above the third count as
    // holding one). The name is the contract's.
    bool isStickHasNoBlock(int tower) const;
    // Nothing picked any more, the caption back to "pick".
    void ReleasePickedBlock();
    void OnRetryButtonClicked(engine::Ref* item);

    engine::Node* entity_container() const { return container_; }
    engine::Sprite* background() const { return background_; }
    engine::MenuItemSprite* retry_item() const { return retry_item_; }
    engine::LabelTTF* caption() const { return caption_; }
    // The towers' discs, bottom first (the model's).
    const std::vector<int>& std_stick_1() const;
    const std::vector<int>& std_stick_2() const;
    const std::vector<int>& std_stick_3() const;
    const std::vector<int>& last_stick() const;
    engine::Sprite* tower(int index) const;
    engine::Sprite* disc(int value) const;

    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void MakeBoard();
    void MakeRetryButton();
    void MakeCaption();
    void PutTowers();
    void PutBlocks();
    void ShowCaption(const char* key);

    HanoiManager* manager_ = nullptr;  // owns the board's model; outlives the board's touches
    engine::Node* board_ = nullptr;    // the tree owns these
    engine::Sprite* background_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::MenuItemSprite* retry_item_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::LabelTTF* caption_ = nullptr;
    engine::Size win_size_;
    int target_ = 0;
};
