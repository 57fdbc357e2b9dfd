#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "utils/owned_text.h"

class JigsawPuzzleManager;
class PMAlphaMap;

// One piece of the jigsaw: the sprite of frame "<key>_<two-digit index>.png"
// that takes a touch only on its opaque pixels (its opacity mask, once the
// masks are built), follows the finger within the background and, dropped
// near its place, snaps into it for good. Its place and state are the
// manager's model's.
class JigsawPuzzleCell : public engine::Sprite, public engine::TouchDelegate {
public:
    // A piece registers at this priority minus its z-order.
    static constexpr int kTouchPriorityBase = 15;
    // A snapped piece lies beneath every loose one.
    static constexpr int kOnGoalZOrder = -1;

    JigsawPuzzleCell();
    ~JigsawPuzzleCell() override;

    // The sprite of the piece's frame; false when the frame is missing.
    bool initByManagerByKeyByIndex(JigsawPuzzleManager* manager, const char* key, int index);
    static std::string GetFrameNameByKeyByIndex(const char* key, int index);

    // The goal test; answers on_goal.
    bool CheckGoal();
    // Exactly on its place.
    void MoveToGoal();
    // Above every other piece.
    void OrderToTop();
    // Shows the model's position.
    void SyncPosition();
    // The snap: its sound, on its place, beneath the loose pieces and deaf
    // to touches from now on.
    void ShowSnapped();

    virtual JigsawPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(JigsawPuzzleManager* manager) { manager_ = manager; }
    virtual int index() const { return index_; }
    virtual void set_index(int index) { index_ = index; }
    virtual bool on_goal() const;
    virtual engine::Point goal_position() const;
    const char* frame_name() const { return frame_name_.get(); }
    void set_frame_name(const char* name) { frame_name_.set(name); }
    PMAlphaMap* alpha_map() const { return alpha_map_.get(); }
    // Retains.
    void set_alpha_map(PMAlphaMap* map);
    int touch_priority() const { return touch_priority_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    JigsawPuzzleManager* manager_ = nullptr;  // owns the model; forgotten when it goes
    OwnedText frame_name_;
    int index_ = 0;
    engine::RefPtr<PMAlphaMap> alpha_map_;
    int touch_priority_ = kTouchPriorityBase;
};
