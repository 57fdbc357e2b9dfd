#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class GamePad;
class MazePuzzleManager;

// The direction pad over the maze board, polled every frame while on
// stage: a new press moves at once; a held button repeats, limited by the
// agent's slide.
class MazePadLayer : public engine::Node {
public:
    // Held buttons repeat once this much time has gone by (shared by every
    // pad of the process and never reset, so a new maze's first held step
    // may come sooner).
    static constexpr float kRepeatSeconds = 0.03f;
    static constexpr std::uint8_t kPadOpacity = 100;

    MazePadLayer();
    ~MazePadLayer() override;

    // The pad over a box of that size.
    bool InitWithManager(MazePuzzleManager* manager, const engine::Size& size);

    MazePuzzleManager* manager() const { return manager_; }
    GamePad* pad() const { return pad_.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MazePuzzleManager* manager_ = nullptr;
    engine::RefPtr<GamePad> pad_;
};
