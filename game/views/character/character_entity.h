#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "utils/owned_text.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// The talking portrait of one dialogue line: the base picture of a
// character's numbered pose and, for an animated pose, eyes that blink by
// themselves and a mouth that moves while the dialogue label types. The
// node's own position is the bottom centre of the picture.
//
// A pose is animated when its eye or mouth frame count is 2 or more; its
// base, eyes and mouth then come from the pose atlas "<key>_<nn>.plist".
// A still pose is the plain image file "<key>_<nn>_base.png".
class CharacterEntity : public engine::Node {
public:
    // Frames of each eye and mouth animation, whatever the record's count.
    static constexpr int kAnimationFrames = 3;
    // Display frames per animation frame.
    static constexpr float kEyeFrameDelay = 4;
    static constexpr float kMouthFrameDelay = 3;
    // Display frames the eyes stay open between two blinks.
    static constexpr float kBlinkPause = 120;
    // A frame count from which a pose's eyes or mouth move.
    static constexpr unsigned int kAnimatedFrameCount = 2;

    CharacterEntity();
    ~CharacterEntity() override;

    // Stores the values, loads the atlas, the pictures and the loops;
    // always true.
    bool init(const char* system_key, unsigned int image_no, float eye_y, float mouth_y,
              unsigned int eye_frame, unsigned int mouth_frame);
    using engine::Node::init;

    void onEnter() override;
    void onExit() override;

    // The blink loop, restarted from its beginning; nothing without eyes.
    void RunEye();
    void StopEye();
    // The talking loop, restarted; nothing without a mouth.
    void RunMouth();
    // Stops the talking and shows the closed mouth (frame 1).
    void StopMouth();
    void SetMouthToDefaultFrame();
    // The base picture's size; zero without one.
    engine::Size GetBaseSize() const;

    void ArrangeView();
    void LoadFrame();
    void UnloadFrame();
    void LoadView();
    void LoadBase();
    void LoadEye();
    void LoadMouth();
    void LoadAction();
    void LoadEyeAction();
    void LoadMouthAction();

    bool IsAnimated() const;

    const char* system_key() const { return system_key_.get(); }
    // An equal text is ignored.
    void set_system_key(const char* key) { system_key_.set(key); }
    virtual unsigned int image_no() const { return image_no_; }
    virtual void set_image_no(unsigned int image_no) { image_no_ = image_no; }
    virtual float eye_y() const { return eye_y_; }
    virtual void set_eye_y(float y) { eye_y_ = y; }
    virtual float mouth_y() const { return mouth_y_; }
    virtual void set_mouth_y(float y) { mouth_y_ = y; }
    virtual unsigned int eye_frame() const { return eye_frame_; }
    virtual void set_eye_frame(unsigned int count) { eye_frame_ = count; }
    virtual unsigned int mouth_frame() const { return mouth_frame_; }
    virtual void set_mouth_frame(unsigned int count) { mouth_frame_ = count; }
    // The sprites and loops are owned: each setter retains the new one and
    // releases the old one.
    virtual engine::Sprite* base() const { return base_; }
    virtual void set_base(engine::Sprite* base);
    virtual engine::Sprite* eye() const { return eye_; }
    virtual void set_eye(engine::Sprite* eye);
    virtual engine::Sprite* mouth() const { return mouth_; }
    virtual void set_mouth(engine::Sprite* mouth);
    virtual engine::Action* eye_action() const { return eye_action_; }
    virtual void set_eye_action(engine::Action* action);
    virtual engine::Action* mouth_action() const { return mouth_action_; }
    virtual void set_mouth_action(engine::Action* action);

    // "<key>_<nn>.plist", "<key>_<nn>_base.png", and the eye and mouth
    // stems "<key>_<nn>_e" and "<key>_<nn>_m".
    std::string AtlasName() const;
    std::string BaseName() const;
    std::string EyeStem() const;
    std::string MouthStem() const;

private:
    OwnedText system_key_;
    unsigned int image_no_ = 0;
    float eye_y_ = 0;
    float mouth_y_ = 0;
    unsigned int eye_frame_ = 0;
    unsigned int mouth_frame_ = 0;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* eye_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Action* eye_action_ = nullptr;
    engine::Action* mouth_action_ = nullptr;
    // The atlas this portrait added, so it is taken away once.
    std::string loaded_atlas_;
};
