#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "utils/velto_notificator_data.h"
#include "utils/velto_notificator_delegate.h"

class IVeltoNotificatorDesign;

// The achievement banner drawn above every scene: the director's
// notification node for the whole process, so it survives every scene
// change. Banners are queued, the first queued one being the one on
// screen: each slides down from the top edge, stays 4 s and slides back up,
// and the next one follows. While a banner is fully shown it takes touches
// before anything else; a tap on it starts the slide-out at once and, when
// the tutorial lets input 12 through, opens the achievement board.
//
// The director never enters its notification node, so the banner enters
// its design itself (for the design's actions to run) and keeps its timer
// on the engine's scheduler, unpaused.
class VeltoNotificator : public engine::Node, public VeltoNotificatorDelegate {
public:
    // Where the banner is in its showing.
    enum NotificatorState {
        kStateIdle = 0,
        kStateHiding = 1,
        kStateShown = 2,
        kStateShowing = 3,
    };
    // The edge the banner enters from (the game only uses the top).
    enum Placement {
        kPlacementTop = 1,
    };
    // The animation kinds (the game only uses the slide).
    enum AnimationKind {
        kAnimationSlide = 0,
    };
    // Ahead of every other touch handler.
    static constexpr int kTouchPriority = -2147483647 - 1;
    static constexpr float kShowingSeconds = 4.0f;
    static constexpr float kSlideSeconds = 0.5f;

    // The first call makes the banner and runs Init().
    static VeltoNotificator* SharedNotificator();
    // Releases the banner and forgets it (the game never calls it).
    static void PurgeNotificator();

    VeltoNotificator();
    ~VeltoNotificator() override;

    // The default design, then InitWithTemplate.
    bool Init();
    // Idle with an empty queue (capacity 4), 4 s showing time, top
    // placement and 0.5 s slides. True.
    bool InitWithTemplate(IVeltoNotificatorDesign* design);

    // Draws only the design.
    void visit(engine::Renderer* renderer) override;

    // Queues a banner; see AddNotificationToArray. A null image is "NONE".
    void AddNotification(const char* title, const char* message, const char* image, int value, bool animated,
                         bool append);
    // With append: at the end of the queue, shown at once only when it is
    // the only one. Without: in place of the banner on screen, at once.
    void AddNotificationToArray(VeltoNotificatorData* data, bool append);
    // The first queued banner slides in.
    void ShowNotification();
    // The end of the slide-in: the banner takes touches and its timer runs.
    void StartScheduler();
    // The timer or a tap: the slide-out starts.
    void HideNotificationScheduler(float dt = 0);
    // The end of the slide-out: the banner leaves the queue and the next
    // one, if any, shows.
    void HideNotification();
    void OpenAchievementPopup();
    void Touched() override;

    void RegisterWithTouchDispatcher();
    void RemoveWithTouchDispatcher();

    void SetAnimation(int kind, float duration);
    void SetAnimationIn(int kind, float duration);
    void SetAnimationOut(int kind, float duration);
    void UpdateAnimations();
    void UpdateAnimationIn();
    void UpdateAnimationOut();
    // The move of the kind over the duration (the slide-in's direction).
    engine::FiniteTimeAction* AnimationWithType(int kind, float duration);

    virtual engine::Array* cached_notifications() const { return cached_notifications_.get(); }
    virtual void set_cached_notifications(engine::Array* notifications);
    virtual VeltoNotificatorData* current_notification() const { return current_notification_.get(); }
    virtual void set_current_notification(VeltoNotificatorData* data);
    virtual engine::Action* animation_in() const { return animation_in_.get(); }
    virtual void set_animation_in(engine::Action* action);
    virtual engine::Action* animation_out() const { return animation_out_.get(); }
    virtual void set_animation_out(engine::Action* action);
    // Seconds a banner stays fully shown.
    virtual float showing_time() const { return showing_time_; }
    virtual void set_showing_time(float seconds) { showing_time_ = seconds; }
    IVeltoNotificatorDesign* notification_design() const { return design_.get(); }
    // The new design replaces the old one at once; the banner is idle.
    void set_notification_design(IVeltoNotificatorDesign* design);

    NotificatorState state() const { return state_; }
    void SetState(NotificatorState state) { state_ = state; }
    bool IsTouchRegistered() const { return touch_registered_; }

private:
    static constexpr unsigned int kQueueCapacity = 4;

    // Hidden, its actions stopped, off the stage.
    void PutDesignAway();
    // Nothing on screen, registered or scheduled any more.
    void StopShowing();
    void UnscheduleHideTimer();

    engine::RefPtr<engine::Array> cached_notifications_;
    engine::RefPtr<VeltoNotificatorData> current_notification_;
    engine::RefPtr<engine::Action> animation_in_;
    engine::RefPtr<engine::Action> animation_out_;
    float showing_time_ = kShowingSeconds;
    engine::RefPtr<IVeltoNotificatorDesign> design_;
    int placement_ = kPlacementTop;
    NotificatorState state_ = kStateIdle;
    float in_duration_ = 0;
    float out_duration_ = 0;
    int in_kind_ = kAnimationSlide;
    int out_kind_ = kAnimationSlide;
    bool touch_registered_ = false;
};
