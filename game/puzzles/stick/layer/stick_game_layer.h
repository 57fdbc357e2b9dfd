#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "puzzles/stick/manager/sticks_manager.h"

namespace engine {
class Dictionary;
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class CatchStickLocation;
class DrawingSprite;
class PuzzleRootLayer;
class UserPuzzle;

// The matchsticks' board: the boxes and the outlines of the starting
// layout on the lower copy of the background, the sticks on the upper one,
// the plate of the moves used and the hand holding a picked stick. A touch
// near an edge picks its stick up or puts the held one down.
class StickGameLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kSticksZ = 2;
    static constexpr int kBaseZ = 1;
    static constexpr int kPlateZ = 99;
    static constexpr std::uint8_t kSticksOpacity = 50;

    StickGameLayer();
    ~StickGameLayer() override;

    bool Init(PuzzleRootLayer* root, UserPuzzle* puzzle);

    // Show answer: the first answer layout.
    void RunPuzzleComplete();
    void RunUndo();
    // Retry, confirmed: the starting layout, budget and hand again, half a
    // star less.
    void StickRefreshCallback();
    void checkIsCorrect();

    SticksManager* model() const { return model_.get(); }
    engine::Sprite* base_sprite() const { return base_sprite_.get(); }
    engine::Sprite* sticks_sprite() const { return sticks_sprite_.get(); }
    engine::Sprite* hand_plate() const { return hand_plate_.get(); }
    engine::LabelTTF* moves_label() const { return moves_label_; }
    const std::string& stick_image() const { return stick_image_; }
    // The starting layout the outlines show and retry brings back; the
    // model plays on its own copy.
    const SticksManager::StickSet& init_set() const { return init_set_; }
    // Box space (the touch mapper's) to the world and back.
    engine::Point BoxSpaceToWorld(const engine::Point& box) const;
    engine::Point WorldToBoxSpace(const engine::Point& world) const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void MakeInitDatas();
    void MakeImgNames();
    void drawBoxes(int columns, int rows);
    void drawBackSticks();
    void drawDefaultStics(const SticksManager::StickSet& set);
    void removeDefaultStics();
    void RedrawSticks();
    void updateRemainNumLabel();
    void UpdateBufferFrame(bool holding);
    // Where the background would lie were it centred on screen: the touch
    // offsets are measured from there.
    engine::Point CentredOrigin() const;

    engine::RefPtr<CatchStickLocation> catch_location_;
    engine::RefPtr<engine::Sprite> sticks_sprite_;
    engine::RefPtr<engine::Sprite> base_sprite_;
    PuzzleRootLayer* root_ = nullptr;
    engine::RefPtr<engine::Sprite> hand_plate_;
    std::string asset_name_;
    std::string bg_image_;
    std::string box_image_;
    std::string button_image_;
    std::string stick_back_image_;
    std::string stick_image_;
    SticksManager::StickSet init_set_;
    UserPuzzle* puzzle_ = nullptr;
    engine::LabelTTF* moves_label_ = nullptr;
    unsigned int move_num_ = 0;
    engine::RefPtr<SticksManager> model_;
    DrawingSprite* sticks_ = nullptr;
};
