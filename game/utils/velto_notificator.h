#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "utils/velto_notificator_data.h"

// The achievement banner drawn above every scene: the director's
// notification node for the whole process. Banners are queued and shown one
// after the other, the first queued one being the one on screen.
//
// Built so far: the queue, its order and the state of the banner on
// screen. The banner's look (the replaceable design with its picture and
// labels), the slide-in and slide-out, the 4-second timer, the touch that
// opens the achievement board and the drawing come with the banner's own
// screen work; until then a banner stays current once shown and the next
// one waits.
class VeltoNotificator : public engine::Node {
public:
    // Where the banner is in its showing.
    enum NotificatorState {
        kStateIdle = 0,
        kStateHiding = 1,
        kStateShown = 2,
        kStateShowing = 3,
    };

    // The first call makes the banner and runs Init().
    static VeltoNotificator* SharedNotificator();
    // Releases the banner and forgets it (the game never calls it).
    static void PurgeNotificator();

    VeltoNotificator();
    ~VeltoNotificator() override;

    // An empty queue (capacity 4) and the showing time of 4 s; idle.
    bool Init();

    // Queues a banner; see AddNotificationToArray.
    void AddNotification(const char* title, const char* message, const char* image, int value, bool animated,
                         bool append);
    // With append: at the end of the queue, shown at once only when it is
    // the only one. Without: in place of the banner on screen, at once.
    void AddNotificationToArray(VeltoNotificatorData* data, bool append);
    // The first queued banner becomes the current one.
    void ShowNotification();
    // The current banner leaves the queue; the next one, if any, shows.
    void HideNotification();

    virtual engine::Array* cached_notifications() const { return cached_notifications_.get(); }
    virtual void set_cached_notifications(engine::Array* notifications);
    virtual VeltoNotificatorData* current_notification() const { return current_notification_.get(); }
    virtual void set_current_notification(VeltoNotificatorData* data);
    // Seconds a banner stays fully shown.
    virtual float showing_time() const { return showing_time_; }
    virtual void set_showing_time(float seconds) { showing_time_ = seconds; }

    NotificatorState state() const { return state_; }
    void SetState(NotificatorState state) { state_ = state; }

private:
    static constexpr float kShowingSeconds = 4.0f;
    static constexpr unsigned int kQueueCapacity = 4;

    engine::RefPtr<engine::Array> cached_notifications_;
    engine::RefPtr<VeltoNotificatorData> current_notification_;
    float showing_time_ = kShowingSeconds;
    NotificatorState state_ = kStateIdle;
};
