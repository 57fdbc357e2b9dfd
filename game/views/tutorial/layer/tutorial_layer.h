#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}
class TutorialArrow;
class TutorialBubble;
class TutorialHighlight;
class TutorialStatic;

// The picture that explains the current tutorial step: a dimming
// background, a brightened hole and a copy of the awaited control's
// picture over the control, a blinking highlight around it, a bobbing
// arrow pointing at it, the guide standing at the bottom of the window and
// the speech bubble with the step's text. Its look comes from the step's
// layout fields and from the picture, position, highlight type and input
// key the tutorial controller works out. It blocks no touches (only its
// bubble takes the taps that fall on it): the controls ask the tutorial
// gate themselves.
//
// Every element is a child of the background, which is larger than the
// window and centred on it, so positions given in window coordinates are
// moved by the window's origin in the background.
class TutorialLayer : public engine::Layer {
public:
    static constexpr const char* kAtlas = "tutorial.plist";
    static constexpr const char* kHoleFrame = "tutorial_hole.png";
    static constexpr const char* kCharacterFrameFormat = "tutorial_character_%02d.png";
    static constexpr const char* kClearBackground = "block_bg_50.png";
    static constexpr const char* kDimBackground = "block_bg_50.png";
    static constexpr const char* kDarkBackground = "block_bg_70.png";
    // Above everything the running scene holds, its popups included.
    static constexpr int kZOrderOnScene = 65535;
    // z-orders on the background.
    static constexpr int kHoleZ = 1;
    static constexpr int kCharacterZ = 2;
    static constexpr int kHighlightZ = 3;
    static constexpr int kButtonZ = 4;
    static constexpr int kArrowZ = 5;
    static constexpr int kBubbleZ = 6;
    // Margins from the window's sides.
    static constexpr float kCharacterMargin = 20;
    static constexpr float kBubbleMargin = 12;
    static constexpr float kBubbleTopMargin = 50;
    static constexpr float kBubbleLowRaise = 240;

    TutorialLayer();
    // Takes the atlas out of the frame cache again.
    ~TutorialLayer() override;

    // The layer's set-up and the atlas; true.
    bool init() override;
    void LoadFrames();
    void UnloadFrames();

    // Rebuilds the whole overlay for the step; nothing without a step. With
    // no target (the control it points at is not there) the hole, the
    // button copy, the highlight and the arrow are left out and the guide
    // and bubble still explain the step.
    void Reset(const char* button_image, const engine::Point& position, int highlight_type,
               const char* input_key, TutorialStatic* step, bool has_target = true);
    void ArrangeView(TutorialStatic* step, const engine::Point& position);
    void ReloadBg(int type);
    void ReloadHole(int type);
    void ReloadButton(const char* image);
    void ReloadHighlight(int type);
    void ReloadCharacter(int type);
    void ReloadBubble(int type, const char* text_key, const char* input_key);
    void ReloadArrow(int type, int angle);

    virtual engine::Sprite* bg() const { return bg_.get(); }
    // The virtual setters ignore an equal value; all setters retain the new
    // value and release the old one.
    virtual void set_bg(engine::Sprite* bg);
    virtual engine::Sprite* hole() const { return hole_.get(); }
    virtual void set_hole(engine::Sprite* hole);
    virtual engine::Sprite* button() const { return button_.get(); }
    virtual void set_button(engine::Sprite* button);
    virtual engine::Sprite* character() const { return character_.get(); }
    virtual void set_character(engine::Sprite* character);
    TutorialHighlight* highlight() const { return highlight_.get(); }
    void set_highlight(TutorialHighlight* highlight);
    TutorialBubble* bubble() const { return bubble_.get(); }
    void set_bubble(TutorialBubble* bubble);
    TutorialArrow* arrow() const { return arrow_.get(); }
    void set_arrow(TutorialArrow* arrow);

private:
    // Takes an element off the background and drops it.
    template <class T>
    void Drop(engine::RefPtr<T>& field);
    // Where a window point lies on the background.
    engine::Point OnBackground(const engine::Point& window) const;

    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> hole_;
    engine::RefPtr<engine::Sprite> button_;
    engine::RefPtr<engine::Sprite> character_;
    engine::RefPtr<TutorialHighlight> highlight_;
    engine::RefPtr<TutorialBubble> bubble_;
    engine::RefPtr<TutorialArrow> arrow_;
};
