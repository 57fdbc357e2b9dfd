/*
 * Shows queued notifications one at a time as a banner that slides in, waits and slides out. The
 * record on show stays first in the queue until HideNotification removes it and starts the next.
 * Actions and a timer drive the states: ShowNotification runs the slide in, whose end calls
 * StartScheduler; the timer or a tap then calls HideNotificationScheduler, and the slide out ends
 * in HideNotification. The design node is what is drawn and touched, while this object keeps the
 * queue, the state and both animations.
 */
#include "utils/velto_notificator.h"

#include "controller/tutorial_controller.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/TextureCache.h"
#include "utils/i_velto_notificator_design.h"
#include "utils/velto_notificator_default_design.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"

namespace {

VeltoNotificator*& Instance() {
    // Handed out by reference so that PurgeNotificator can clear it and a later SharedNotificator
    // call can make a new banner.
    static VeltoNotificator* instance = nullptr;
    return instance;
}

engine::Scheduler& TheScheduler() {
    return *engine::Director::shared().getScheduler();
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
    // Cleared before the banner is stopped and released, so that a SharedNotificator call made
    // meanwhile does not return the one going away.
    instance = nullptr;
    if (!banner) return;
    // Its running slide would otherwise keep it alive and call it later.
    banner->StopShowing();
    banner->release();
}

VeltoNotificator::VeltoNotificator() = default;

VeltoNotificator::~VeltoNotificator() {
    StopShowing();
    // Another owner may keep the design alive longer than this object, and it must not be left
    // with a pointer here.
    if (design_) design_->set_delegate(nullptr);
}

void VeltoNotificator::StopShowing() {
    RemoveWithTouchDispatcher();
    UnscheduleHideTimer();
    if (design_) PutDesignAway();
}

bool VeltoNotificator::Init() {
    if (!engine::Node::init()) return false;
    auto* design = new VeltoNotificatorDefaultDesign;
    design->Init();
    InitWithTemplate(design);
    design->release();
    return true;
}

bool VeltoNotificator::InitWithTemplate(IVeltoNotificatorDesign* design) {
    set_notification_design(design);
    state_ = kStateIdle;
    in_duration_ = out_duration_ = 0;
    in_kind_ = out_kind_ = kAnimationSlide;
    engine::RefPtr<engine::Array> queue = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    queue->reserve(kQueueCapacity);
    set_cached_notifications(queue.get());
    set_current_notification(nullptr);
    showing_time_ = kShowingSeconds;
    placement_ = kPlacementTop;
    // Comes after the design and the placement are set, because the slide is built from both: its
    // distance is the design's height.
    SetAnimation(kAnimationSlide, kSlideSeconds);
    return true;
}

void VeltoNotificator::visit(engine::Renderer* renderer) {
    if (design_) design_->visit(renderer);
}

void VeltoNotificator::set_cached_notifications(engine::Array* notifications) {
    if (cached_notifications_.get() != notifications) cached_notifications_ = notifications;
}

void VeltoNotificator::set_current_notification(VeltoNotificatorData* data) {
    if (current_notification_.get() != data) current_notification_ = data;
}

void VeltoNotificator::set_animation_in(engine::Action* action) {
    if (animation_in_.get() != action) animation_in_ = action;
}

void VeltoNotificator::set_animation_out(engine::Action* action) {
    if (animation_out_.get() != action) animation_out_ = action;
}

void VeltoNotificator::set_notification_design(IVeltoNotificatorDesign* design) {
    if (design_.get() == design) return;
    // Kept because state_ is reset below, while the old state decides how the queue goes on: a
    // banner already hiding is dropped for the next one, and one showing or shown starts again in
    // the new design.
    const NotificatorState was = state_;
    if (design_ && state_ != kStateIdle) design_->stopAllActions();
    if (state_ == kStateShown) {
        // Must run while design_ is still the old one, since that is the delegate taken out of the
        // dispatcher.
        RemoveWithTouchDispatcher();
        UnscheduleHideTimer();
    }
    if (design_) {
        PutDesignAway();
        design_->set_delegate(nullptr);
    }
    design_ = design;
    if (design_) {
        design_->setVisible(false);
        design_->set_delegate(this);
    }
    state_ = kStateIdle;
    // The stopped slide would have moved the queue on; without this the
    // banner on screen would stay first in the queue for good.
    if (was == kStateHiding)
        HideNotification();
    else if (was != kStateIdle)
        ShowNotification();
}

// ---- the queue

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
    // The interrupted banner is dropped for good, not put back behind the new one: with A on show
    // in the queue [A, B], adding C gives [C, B].
    if (current_notification_) cached_notifications_->removeObject(current_notification_.get());
    cached_notifications_->insertObject(data, 0);
    ShowNotification();
}

// ---- showing

void VeltoNotificator::PutDesignAway() {
    design_->setVisible(false);
    design_->stopAllActions();
    // Balances the onEnter made by hand in ShowNotification; the test keeps a design that was
    // never entered, or has already left, from exiting again.
    if (design_->isRunning()) design_->onExit();
}

void VeltoNotificator::UnscheduleHideTimer() {
    TheScheduler().unscheduleSelector(engine::floatHandler(&VeltoNotificator::HideNotificationScheduler),
                                      this);
}

void VeltoNotificator::ShowNotification() {
    if (!cached_notifications_ || cached_notifications_->count() == 0) return;
    set_current_notification(engine::as<VeltoNotificatorData>(cached_notifications_->objectAtIndex(0)));
    if (!design_) return;
    if (state_ == kStateShown) RemoveWithTouchDispatcher();
    // A banner interrupted part way is taken down first, so that neither the end of its slide nor
    // its timer can act on the new one.
    if (state_ != kStateIdle) {
        state_ = kStateIdle;
        PutDesignAway();
        UnscheduleHideTimer();
    }
    engine::Texture2D* texture = nullptr;
    if (current_notification_->image() != VeltoNotificatorData::kNoImage)
        texture = engine::TextureCache::shared().addImage(current_notification_->image());
    PutDesignAway();

    const engine::Size win = engine::Director::shared().getWinSize();
    design_->setAnchorPoint(engine::Point(0, 0));
    design_->setScale(1);
    // Centred and just above the top edge: a 400 wide banner in a 640 x 960 window starts at (120,
    // 960), and the slide in moves it down by its own height.
    design_->setPosition(engine::Point((win.width - design_->getContentSize().width) * 0.5f, win.height));

    state_ = kStateShowing;
    // Entered by hand: the director never enters its notification node.
    design_->onEnter();
    // The last step of this action calls StartScheduler, which lets the banner take touches and
    // starts its timer.
    if (animation_in_) design_->runAction(animation_in_.get());
    design_->SetData(current_notification_->title().c_str(), current_notification_->message().c_str(),
                     texture);
    design_->setVisible(true);
}

void VeltoNotificator::StartScheduler() {
    RegisterWithTouchDispatcher();
    state_ = kStateShown;
    if (design_) design_->stopAllActions();
    // Counts the showing time from the end of the slide in. A tap may come before the timer, which
    // is why HideNotificationScheduler unschedules it as well.
    TheScheduler().scheduleSelector(engine::floatHandler(&VeltoNotificator::HideNotificationScheduler), this,
                                    showing_time_, 0, 0, false);
}

void VeltoNotificator::HideNotificationScheduler(float) {
    // Once per banner: the timer and a tap may both come in one frame.
    if (state_ != kStateShown) return;
    // Touches end before the slide out starts, so a banner on its way out cannot be tapped.
    RemoveWithTouchDispatcher();
    UnscheduleHideTimer();
    // A record not marked animated disappears at once. The flag matters only here:
    // ShowNotification runs the slide in without looking at it.
    if (current_notification_ && current_notification_->animated() && design_ && animation_out_) {
        state_ = kStateHiding;
        design_->runAction(animation_out_.get());
    } else {
        HideNotification();
    }
}

void VeltoNotificator::HideNotification() {
    // The queue's record may be its last owner; it is dropped only here.
    engine::RefPtr<VeltoNotificatorData> finished = current_notification_;
    // Idle before ShowNotification below, which would otherwise treat the finished banner as
    // interrupted and take it down again.
    state_ = kStateIdle;
    if (design_) PutDesignAway();
    if (finished && cached_notifications_) cached_notifications_->removeObject(finished.get());
    set_current_notification(nullptr);
    // Returns at once when the queue is empty, which leaves the banner idle until a record is
    // added.
    ShowNotification();
}

void VeltoNotificator::Touched() {
    if (state_ != kStateShown) return;
    // Hiding comes first and leaves kStateShown, so a second tap does not open a second popup. For
    // a record that is not animated the next banner may already be sliding in when the popup
    // opens.
    HideNotificationScheduler(0);
    OpenAchievementPopup();
}

void VeltoNotificator::OpenAchievementPopup() {
    // The tutorial can refuse this input; the tap then hides the banner and opens nothing.
    if (!TutorialController::SharedController()->HandleInput(kPM_TUTORIAL_INPUT_COLLECTION_ACHIEVEMENT,
                                                             nullptr))
        return;
    auto* board = new AchievementPopupLayer;
    board->InitWithDelegate(nullptr);
    board->OpenPopup(true, true);
    board->release();
}

void VeltoNotificator::RegisterWithTouchDispatcher() {
    if (!design_ || touch_registered_) return;
    // The design itself is the touch delegate; it knows this object through set_delegate.
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(design_.get(), kTouchPriority, true);
    touch_registered_ = true;
}

void VeltoNotificator::RemoveWithTouchDispatcher() {
    // The flag pairs each removal with one registration, so the several paths that stop a banner
    // may all call this.
    if (!design_ || !touch_registered_) return;
    touch_registered_ = false;
    engine::Director::shared().getTouchDispatcher()->removeDelegate(design_.get());
}

// ---- animations

void VeltoNotificator::SetAnimation(int kind, float duration) {
    in_kind_ = out_kind_ = kind;
    in_duration_ = out_duration_ = duration;
    UpdateAnimations();
}

void VeltoNotificator::SetAnimationIn(int kind, float duration) {
    in_kind_ = kind;
    in_duration_ = duration;
    UpdateAnimationIn();
}

void VeltoNotificator::SetAnimationOut(int kind, float duration) {
    out_kind_ = kind;
    out_duration_ = duration;
    UpdateAnimationOut();
}

void VeltoNotificator::UpdateAnimations() {
    UpdateAnimationIn();
    UpdateAnimationOut();
}

void VeltoNotificator::UpdateAnimationIn() {
    engine::FiniteTimeAction* move = AnimationWithType(in_kind_, in_duration_);
    set_animation_in(move ? engine::Sequence::create(
                                move, engine::CallFunc::create(
                                          this, engine::voidHandler(&VeltoNotificator::StartScheduler)))
                          : nullptr);
}

void VeltoNotificator::UpdateAnimationOut() {
    engine::FiniteTimeAction* move = AnimationWithType(out_kind_, out_duration_);
    // The way out is the way in reversed: for a banner 80 high, in moves by (0, -80) and out by
    // (0, 80).
    engine::Action* back = move ? move->reverse() : nullptr;
    // A sequence needs finite-time actions, while the reversed one is held as a plain Action. With
    // no move or a failed cast there is no slide out, and HideNotificationScheduler hides the
    // banner at once.
    auto* reverse = dynamic_cast<engine::FiniteTimeAction*>(back);
    set_animation_out(reverse
                          ? engine::Sequence::create(
                                reverse, engine::CallFunc::create(
                                             this, engine::voidHandler(&VeltoNotificator::HideNotification)))
                          : nullptr);
}

engine::FiniteTimeAction* VeltoNotificator::AnimationWithType(int kind, float duration) {
    // Read when the action is built, not when it runs; without a design the slide covers no
    // distance.
    const float height = design_ ? design_->getContentSize().height : 0;
    if (kind == kAnimationSlide && placement_ == kPlacementTop)
        return engine::MoveBy::create(duration, engine::Point(0, -height));
    // Any pair other than a slide at the top has no action, and the callers then store a null
    // animation.
    return nullptr;
}
