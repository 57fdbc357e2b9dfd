#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "utils/owned_text.h"

class BlockStatement;
class MatchFigureManager;
class PMAlphaMap;

// One piece of the match figure: the sprite of frame "<key>_<two-digit
// index>.png" showing its record (position and angle). It takes a touch
// only on its opaque pixels once its mask has come; a drag moves it, a tap
// turns it by the puzzle's step. Touches are refused once the figure is
// complete.
class BlockEntity : public engine::Sprite, public engine::TouchDelegate {
public:
    // Every piece's priority; the last one touched is served one earlier.
    static constexpr int kTouchPriority = 15;
    static constexpr int kTopTouchPriority = kTouchPriority - 1;

    // Autoreleased; shows nothing until Init.
    static BlockEntity* create(BlockStatement* statement);

    // The sprite of the piece's frame; false when the frame is missing (the
    // piece then has no area and never takes a touch).
    bool Init(MatchFigureManager* manager, const char* key, int index);
    static std::string GetFrameName(const char* key, int index);

    // Above every other piece, and served first where they overlap.
    void OrderToTop();
    // One step turned, with its sound.
    void RotateEvent();
    void UpdateTouchProirity(int priority);
    // Shows the record's position and angle.
    void SyncWithStatement();

    const char* frame_name() const { return frame_name_.get(); }
    MatchFigureManager* manager() const { return manager_; }
    // The manager going: the piece stops calling it.
    void set_manager(MatchFigureManager* manager) { manager_ = manager; }
    BlockStatement* block_statement() const { return block_statement_; }
    PMAlphaMap* alpha_map() const { return alpha_map_.get(); }
    void set_alpha_map(PMAlphaMap* map);
    int rotate_angle() const { return rotate_angle_; }
    bool moved() const { return moved_; }
    int index() const { return index_; }
    int touch_priority() const { return touch_priority_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    OwnedText frame_name_;
    MatchFigureManager* manager_ = nullptr;
    // The record lives in the manager's model, which outlives the touches:
    // they stop when the manager forgets the piece.
    BlockStatement* block_statement_ = nullptr;
    engine::RefPtr<PMAlphaMap> alpha_map_;
    int rotate_angle_ = 0;
    bool moved_ = false;
    int index_ = 0;
    int touch_priority_ = kTouchPriority;
};
