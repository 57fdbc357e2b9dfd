#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}
class IntroPopup;

// The base of every intro shot: a node of the intro popup that holds the
// shot's pictures, run by the popup when its turn comes. Captions hang on
// the popup's lower letterbox bar, so that every caption of every shot
// stands at the same place; their actions run there.
class BaseIntroScene : public engine::Node {
public:
    static constexpr const char* kCaptionFont = "Helvetica-Bold";
    static constexpr float kCaptionFontSize = 30;
    // Below the lower bar's top edge.
    static constexpr float kCaptionDrop = 20;
    static constexpr float kCaptionFadeFrames = 60;

    BaseIntroScene();
    ~BaseIntroScene() override;

    // Starts the shot.
    virtual void Run() {}
    // Places the shot's pictures.
    virtual void ArrangeView() {}
    // The shot's ending action has run.
    virtual void EndCallBack() {}
    // Keeps the popup and hides the shot. True.
    virtual bool InitWithPopup(IntroPopup* popup);
    // Whether the shot's ending action is still on its way; false for a
    // shot not yet run or stopped by a cleanup.
    virtual bool IsPlaying() const { return false; }

    // The intro the shot belongs to; not retained.
    virtual IntroPopup* parent() const { return parent_; }
    virtual void set_parent(IntroPopup* popup) { parent_ = popup; }

    // Arranges the shot on its first entry only: a shot that leaves the
    // stage while covered and comes back keeps where its actions took it.
    void onEnter() override;

    // A caption on the popup's lower bar (not when the popup or its bar is
    // missing, which is a failed check), invisible.
    engine::LabelTTF* MakeIntroLabel(const char* text);
    // Invisible for wait frames, fading in over 60, shown for hold, fading
    // out over 60.
    engine::FiniteTimeAction* MakeLabelAction(float wait, float hold);
    engine::FiniteTimeAction* MakeLabelAction(float wait, float fade_in, float hold, float fade_out);

    // Takes the shot's captions off the bar and the shot off the popup.
    void RemoveFromIntro();

    // Frames as seconds of the director's animation interval.
    static float Seconds(float frames);

private:
    IntroPopup* parent_ = nullptr;
    bool arranged_ = false;
    // The captions this shot put on the bar.
    std::vector<engine::RefPtr<engine::Node>> captions_;
};
