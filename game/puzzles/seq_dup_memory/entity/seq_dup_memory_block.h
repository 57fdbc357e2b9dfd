#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class SeqDupMemoryManager;

// One lamp of the sequence memory board: a sprite of the puzzle's atlas over
// its unlit twin, showing the state its manager's model holds. It takes
// touches at priority 0, swallowing: while taps are closed (the sequence is
// being shown, or the answer is) it claims every touch, wherever it lies,
// and drops it, so nothing behind the board reacts either.
class SeqDupMemoryBlock : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    // The lit lamp fades away over the unlit one after a blink, and fades in
    // when it is turned on or tapped.
    static constexpr float kBlinkFadeSeconds = 0.9f;
    static constexpr float kTurnOnFadeSeconds = 0.5f;

    SeqDupMemoryBlock();
    ~SeqDupMemoryBlock() override;

    // An empty sprite for lamp `index`; its state is idle. True.
    bool Init(SeqDupMemoryManager* manager, int index);
    // Cleared: the unlit look, then idle again.
    void ClearBlock();
    // The look of the state: lit while idle or tapped, unlit when cleared.
    void UpdateBlockSprite();
    // The lit look fading away.
    void BlinkBlockSpriet();
    // The lit look fading in.
    void TurnOnBlockSprite();
    // The look of the state, then fading out or in.
    void ChangeBlockImage(bool fade_out);

    virtual void AddToTouchDispatcher();
    virtual void RemoveFromTouchDispatcher();
    bool onTouchBegan(engine::Touch* touch) override;
    virtual bool is_previewing() const { return is_previewing_; }
    virtual void set_is_previewing(bool previewing) { is_previewing_ = previewing; }
    virtual int index() const { return index_; }
    virtual void set_index(int index) { index_ = index; }
    SeqDupMemoryManager* manager() const { return manager_; }
    void set_manager(SeqDupMemoryManager* manager) { manager_ = manager; }

    void onEnter() override;
    void onExit() override;

private:
    bool is_previewing_ = false;
    int index_ = 0;
    SeqDupMemoryManager* manager_ = nullptr;  // not retained
};
