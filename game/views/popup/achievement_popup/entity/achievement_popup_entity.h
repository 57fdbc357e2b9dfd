#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Action;
class Touch;
}  // namespace engine

class AchievementStatic;

// One tile of the achievement board: the picture of one achievement
// category cut into one piece per goal. Each goal the player has reached
// uncovers a piece; with every goal reached the whole picture replaces the
// pieces. The tile's own picture is its highlight: hidden, blinking while
// the grade has changed since it was last stored, half lit once touched.
//
// Each time the tile enters the stage it recomputes its category's grade
// from the player's count and stores it in the player record (the board
// writes the save file once for all its tiles). A touch that began on the
// tile posts "on_achievement_entity_touch" with the tile when it ends,
// wherever it ends; every tile of the board hears it and updates its
// highlight.
//
// Frames, from the board's atlas, named after the record's key K:
// "K_effect_03.png" (highlight), "K_01.png" ... (pieces), "K_origin.png"
// (whole picture) and "achievement_effect_01.png" ... "_09.png" (sparkle).
class AchievementEntity : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -254;
    static constexpr const char* kTouchNotification = "on_achievement_entity_touch";
    static constexpr int kHighlightFrameNumber = 3;
    static constexpr int kSparkleFrameCount = 9;
    static constexpr const char* kSparklePrefix = "achievement_effect";
    // In display frames.
    static constexpr float kBlinkHalfFrames = 60;
    static constexpr float kSparkleFrameFrames = 2;
    static constexpr std::uint8_t kHiddenOpacity = 0;
    static constexpr std::uint8_t kShownOpacity = 255;
    static constexpr std::uint8_t kSelectedOpacity = 192;

    AchievementEntity();
    ~AchievementEntity() override;

    // Builds the tile of the achievement record under key: highlight,
    // pieces, whole picture, sparkle and both effects. A highlight frame
    // that cannot be used is reported and the tile goes on without a
    // picture. True.
    bool initBySystemKey(const char* key);

    // Piece i's top-left corner at (xs[i], ys[i]) from the tile's top-left
    // corner, y downwards, in design pixels; the whole picture and the
    // sparkle at the centre.
    void ArrangeView(const float* xs, const float* ys);

    // Registers the touch handler and the observer, then RunAction.
    void onEnter() override;
    void onExit() override;

    // Recomputes and stores the grade, shows the state, and when the grade
    // changed since it was last stored blinks (and, at the last goal,
    // sparkles once).
    void RunAction();
    // The grade the player's count reaches, stored in the player record.
    void ReloadData();
    // Every goal reached: the whole picture alone.
    void SetStateMax();
    // The first next_grade pieces.
    void SetStateNormal();

    // The observer of kTouchNotification: the touched tile stops blinking
    // and shows half lit; the others go dark unless still blinking.
    void OnSelected(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Not owned: the model owns it.
    virtual AchievementStatic* static_data() const { return static_data_; }
    virtual void set_static_data(AchievementStatic* data) { static_data_ = data; }
    virtual engine::Array* pieces() const { return pieces_.get(); }
    virtual void set_pieces(engine::Array* pieces) { pieces_ = pieces; }
    virtual engine::Sprite* origin() const { return origin_.get(); }
    virtual void set_origin(engine::Sprite* origin) { origin_ = origin; }
    virtual engine::Sprite* particle() const { return particle_.get(); }
    virtual void set_particle(engine::Sprite* particle) { particle_ = particle; }
    virtual engine::Action* shinning_effect() const { return shinning_effect_.get(); }
    virtual void set_shinning_effect(engine::Action* action);
    virtual engine::Action* particle_effect() const { return particle_effect_.get(); }
    virtual void set_particle_effect(engine::Action* action);
    virtual bool animating() const { return animating_; }
    virtual void set_animating(bool animating) { animating_ = animating; }
    // The grade stored before this showing.
    virtual int cur_grade() const { return cur_grade_; }
    virtual void set_cur_grade(int grade) { cur_grade_ = grade; }
    // The grade computed now.
    virtual int next_grade() const { return next_grade_; }
    virtual void set_next_grade(int grade) { next_grade_ = grade; }
    // The player's count for the category.
    virtual unsigned int current_num() const { return current_num_; }
    virtual void set_current_num(unsigned int count) { current_num_ = count; }

    // The number of goals of the record; 0 without one.
    int GoalCount() const;

    void LoadData(const char* key);
    void LoadContainer();
    void LoadView();
    void LoadPieces();
    void LoadOrigin();
    void LoadParticle();
    void LoadAction();
    void LoadShinningAction();
    void LoadParticleAction();
    void AddToTouchDelegate();
    void RemoveFromTouchDelegate();
    void AddToNotiCenter();
    void RemoveFromNotiCenter();

private:
    AchievementStatic* static_data_ = nullptr;
    engine::RefPtr<engine::Array> pieces_;
    engine::RefPtr<engine::Sprite> origin_;
    engine::RefPtr<engine::Sprite> particle_;
    engine::RefPtr<engine::Action> shinning_effect_;
    engine::RefPtr<engine::Action> particle_effect_;
    bool animating_ = false;
    int cur_grade_ = 0;
    int next_grade_ = 0;
    unsigned int current_num_ = 0;
};
