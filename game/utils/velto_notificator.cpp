#include "utils/velto_notificator.h"

namespace {

VeltoNotificator*& Instance() {
    static VeltoNotificator* instance = nullptr;
    return instance;
}

}  // namespace

VeltoNotificator* VeltoNotificator::SharedNotificator() {
    VeltoNotificator*& instance = Instance();
    if (!instance) {
        instance = new VeltoNotificator;
        instance->Init();
    }
    return instance;
}

void VeltoNotificator::PurgeNotificator() {
    VeltoNotificator*& instance = Instance();
    VeltoNotificator* banner = instance;
    instance = nullptr;
    if (banner) banner->release();
}

VeltoNotificator::VeltoNotificator() = default;
VeltoNotificator::~VeltoNotificator() = default;

bool VeltoNotificator::Init() {
    if (!engine::Node::init()) return false;
    engine::RefPtr<engine::Array> queue = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    queue->reserve(kQueueCapacity);
    set_cached_notifications(queue.get());
    set_current_notification(nullptr);
    showing_time_ = kShowingSeconds;
    state_ = kStateIdle;
    // The replaceable design and its slide animations are made here by the
    // banner's screen work.
    return true;
}

void VeltoNotificator::set_cached_notifications(engine::Array* notifications) {
    if (cached_notifications_.get() != notifications) cached_notifications_ = notifications;
}

void VeltoNotificator::set_current_notification(VeltoNotificatorData* data) {
    if (current_notification_.get() != data) current_notification_ = data;
}

void VeltoNotificator::AddNotification(const char* title, const char* message, const char* image, int value,
                                       bool animated, bool append) {
    engine::RefPtr<VeltoNotificatorData> data = engine::RefPtr<VeltoNotificatorData>::adopt(
        new VeltoNotificatorData(title, message, image, value, animated));
    AddNotificationToArray(data.get(), append);
}

void VeltoNotificator::AddNotificationToArray(VeltoNotificatorData* data, bool append) {
    if (!data || !cached_notifications_) return;
    if (append) {
        cached_notifications_->addObject(data);
        // Otherwise it waits for the banners before it.
        if (cached_notifications_->count() == 1) ShowNotification();
        return;
    }
    if (current_notification_) cached_notifications_->removeObject(current_notification_.get());
    cached_notifications_->insertObject(data, 0);
    ShowNotification();
}

void VeltoNotificator::ShowNotification() {
    if (!cached_notifications_ || cached_notifications_->count() == 0) return;
    set_current_notification(engine::as<VeltoNotificatorData>(cached_notifications_->objectAtIndex(0)));
    // The banner's screen work loads the picture, places the design above
    // the top edge and runs the slide-in, which ends in the shown state and
    // the hide timer; until then the banner stays in the showing state.
    state_ = kStateShowing;
}

void VeltoNotificator::HideNotification() {
    state_ = kStateIdle;
    if (current_notification_ && cached_notifications_)
        cached_notifications_->removeObject(current_notification_.get());
    set_current_notification(nullptr);
    ShowNotification();
}
