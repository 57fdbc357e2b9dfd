#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "puzzles/unblock_puzzle/model/unblock_puzzle_model.h"

namespace engine {
class Touch;
}

class UnblockPuzzleManager;

// One piece of the sliding blocks on screen: its upright picture from the
// atlas, turned a quarter when the piece lies wider than high, and the
// drags of the player. Where the piece lies is the model's (its position in
// the model's piece list is the cell); the sprite shows it and turns touch
// movements into drag steps.
class UnblockPuzzleCell : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    // The agent slides out at this many design pixels a second.
    static constexpr float kExitSpeed = 800;
    static constexpr int kExitActionTag = 0x5b10c;

    UnblockPuzzleCell();
    ~UnblockPuzzleCell() override;

    // The piece of the manager's model at that place in its list: its
    // frame (a missing one is the failed check and leaves an empty sprite),
    // its turn and its id. Autoreleased; null only without a manager or
    // piece.
    static UnblockPuzzleCell* create(UnblockPuzzleManager* manager, int cell);

    virtual UnblockPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(UnblockPuzzleManager* manager) { manager_ = manager; }
    virtual bool agent() const { return agent_; }
    virtual void set_agent(bool agent) { agent_ = agent; }
    virtual bool move_restrict() const { return move_restrict_; }
    virtual void set_move_restrict(bool restrict) { move_restrict_ = restrict; }
    virtual int flag() const { return flag_; }
    virtual void set_flag(int flag) { flag_ = flag; }
    // The pixel position where the current drag began.
    virtual const engine::Point& origin_pos() const { return origin_pos_; }
    virtual void set_origin_pos(const engine::Point& pos) { origin_pos_ = pos; }

    int cell() const { return cell_; }
    const std::string& key() const { return key_; }
    void set_key(const char* key) { key_ = key ? key : ""; }
    // The squares it covers now (the model's).
    UnblockRect rect() const;
    void set_rect(const UnblockRect& rect);

    // To a pixel position: the squares follow (ResetRect).
    void Move(const engine::Point& pos);
    // Onto its squares.
    void Arrange();
    // The squares from where the sprite stands.
    void ResetRect();
    // Shows where the model has the piece.
    void SyncPosition();
    // "<key>_<smaller side>_<larger side>.png".
    std::string GetFrameName() const;
    void Rotate();
    void AddToTouchDispatcher();
    void RemoveFromTouchDispatcher();

    // The agent's way out: slides to the goal, then MoveToSolutionCallBack.
    void MoveToSolution();
    void MoveToSolutionCallBack();
    // The shown answer: at the goal at once.
    void SetToSolution();
    // Beyond the screen through the exit; (0, 0) without an exit.
    engine::Point GetGoalPos() const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    UnblockPuzzleModel* model() const;
    void EndDrag();

    UnblockPuzzleManager* manager_ = nullptr;
    bool agent_ = false;
    bool move_restrict_ = false;
    std::string key_;
    int flag_ = 0;
    engine::Point origin_pos_;
    int cell_ = -1;
    bool dragging_ = false;
};
