#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class MagicSquareManager;

// The peg solitaire board's drawing: one batch of the key's atlas holding
// the background (anchored at its lower-left corner), the holes on it and
// the pegs above them.
class MagicSquareView : public engine::SpriteBatchNode {
public:
    static constexpr int kBackgroundZOrder = 0;
    static constexpr int kBlockZOrder = 1;
    static constexpr int kBallZOrder = 2;

    MagicSquareView();
    ~MagicSquareView() override;

    // Loads "<key>.plist" (it stays loaded) and makes the background.
    // False without a manager, for a negative count (both the failed
    // check) or without the key's texture.
    bool Init(MagicSquareManager* manager, const std::string& image_key, int count);

    engine::Sprite* BG() const { return background_; }
    // Holes and pegs onto the background; a null list is the failed check.
    void AttatchBlocks(engine::Array* blocks);
    void AttatchBalls(engine::Array* balls);
    void RemoveAllBalls();
    engine::Array* balls() const { return balls_.get(); }
    const std::string& atlas_name() const { return atlas_name_; }

private:
    MagicSquareManager* manager_ = nullptr;
    std::string image_key_;
    int count_ = 0;
    std::string atlas_name_;
    engine::Sprite* background_ = nullptr;  // a child
    engine::RefPtr<engine::Array> balls_;
};
