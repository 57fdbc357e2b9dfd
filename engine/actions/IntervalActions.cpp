/*
 * Implements timed actions: containers that run other actions in order, together, repeatedly or at
 * another speed, and leaf actions that change a node's opacity, scale, position or rotation.
 * Sequence, Spawn and Repeat receive a fraction of their duration, turn it into seconds and give
 * each child its own fraction, while RepeatForever and Speed pass on step time. Leaves that begin
 * from the node's present state read it in startWithTarget, so a start must come before the
 * updates. A child's call-back may stop or restart its container in the middle of an update, which
 * is why containers keep run counters, local references and put-off stops.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionCreate.h"

namespace engine {

namespace {

// A very short action repeated forever must not turn one long frame into an
// endless loop: past this many passes in one step the rest of the time is
// dropped.
constexpr int kMaxForeverPassesPerStep = 1000;

float clamp01(float t) {
    return std::min(1.0f, std::max(0.0f, t));
}

// Clamps before the cast because an easing may overshoot: 255 * 1.1 is 280.5, which must end as
// 255 and not wrap round. Halves round up, so 127.5 gives 128.
std::uint8_t toOpacity(float value) {
    return static_cast<std::uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value))));
}

// Answers plain pointers, so the array has to keep the actions alive until initWithActions has
// taken its references. A null array gives an empty list, which the init step then refuses.
std::vector<FiniteTimeAction*> actionsOfArray(const Array* actions) {
    std::vector<FiniteTimeAction*> out;
    if (!actions) return out;
    for (Ref* obj : *actions)
        if (auto* a = as<FiniteTimeAction>(obj)) out.push_back(a);
    return out;
}

// A reverse answered as a finite-time action, or null.
FiniteTimeAction* reversedOf(const FiniteTimeAction* action) {
    return as<FiniteTimeAction>(action->reverse());
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Sequence;
    return autoreleaseIfInit(s, s->initWithActions(std::vector<FiniteTimeAction*>(actions)));
}

Sequence* Sequence::createWithArray(const Array* actions) {
    auto* s = new Sequence;
    return autoreleaseIfInit(s, s->initWithActions(actionsOfArray(actions)));
}

// Fills ends_ with running totals: durations 1, 0 and 2 give ends 1, 1 and 3. Child i covers the
// time from ends_[i - 1] to ends_[i], and an instant child has both equal. A negative duration
// counts as 0, so the ends never decrease.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    children_.clear();
    ends_.clear();
    float end = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        children_.emplace_back(a);
        end += std::max(0.0f, a->getDuration());
        ends_.push_back(end);
    }
    started_.assign(children_.size(), false);
    finished_.assign(children_.size(), false);
    if (children_.empty()) return false;
    return ActionInterval::initWithDuration(end);
}

FiniteTimeAction* Sequence::getActionAtIndex(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
}

void Sequence::stopRunningChild() {
    if (!childRunning_) return;
    // The flag is cleared before the call so that a stop that leads back here returns at once. The
    // local reference keeps the child alive until its stop is over.
    childRunning_ = false;
    RefPtr<FiniteTimeAction> child = children_[current_];
    child->stop();
}

void Sequence::startWithTarget(Node* target) {
    // A restart from inside a call-back of the previous run unbinds the
    // child that was running.
    stopRunningChild();
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_.assign(children_.size(), false);
    finished_.assign(children_.size(), false);
    // A stop put off in the previous run must not end the new one.
    stopPending_ = false;
    // An update of the previous run that is still on the stack sees that its saved number no
    // longer matches and leaves its loop without touching the new run's children.
    ++run_;
}

void Sequence::stop() {
    if (updating_) {
        // Stopped by a call-back of one of the children: the step finishes
        // the children already due and then unbinds.
        stopPending_ = true;
    } else {
        stopRunningChild();
    }
    ActionInterval::stop();
}

// Brings the children up to time t in two loops. The first steps back while the time lies before
// the current child; the second finishes the children whose end has passed and updates the one the
// time is in. With ends 1, 1 and 3, t 0.5 gives now 1.5: the first child gets update(1) and stop,
// the instant one fires, and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    // A local copy, so that children still due are bound to the same node even when a call-back
    // stops the sequence meanwhile.
    Node* target = target_;
    if (!target || children_.empty()) return;
    RefPtr<Sequence> keepAlive(this);
    const unsigned int run = run_;
    // Put back at the end, so that a nested update does not clear the mark its caller set.
    const bool wasUpdating = updating_;
    updating_ = true;

    // A sequence without length is at its end for any t, so its instant children fire on the first
    // update.
    const bool atEnd = t >= 1 || duration_ <= 0;
    const float now = t * duration_;
    auto startOf = [this](std::size_t i) { return i == 0 ? 0.0f : ends_[i - 1]; };

    // Time that came back before the running child: back to its beginning
    // and on to the child the time is in.
    while (!atEnd && current_ > 0 && now < startOf(current_) && !stopPending_) {
        if (childRunning_) {
            RefPtr<FiniteTimeAction> child = children_[current_];
            // Zero-length children are left out because an update of any value fires an instant
            // action: CallFunc::update ignores its argument and would call again.
            if (child->getDuration() > 0) child->update(0);
            if (run != run_) break;
            childRunning_ = false;
            child->stop();
            if (run != run_) break;
        }
        --current_;
    }

    const std::size_t last = children_.size() - 1;
    while (run == run_ && current_ < children_.size()) {
        const std::size_t index = current_;
        RefPtr<FiniteTimeAction> child = children_[index];
        const float start = startOf(index);
        const float length = ends_[index] - start;
        const bool due = atEnd || now >= ends_[index];
        if (!due && stopPending_) break;
        if (!childRunning_) {
            childRunning_ = true;
            if (started_[index]) {
                child->setTarget(target);
            } else {
                started_[index] = true;
                child->startWithTarget(target);
                if (run != run_) break;
            }
        }
        if (!due) {
            if (length > 0) child->update(clamp01((now - start) / length));
            break;
        }
        // When time comes back and passes a child's end again, a child with length gets update(1)
        // again to restore its end state. A zero-length one is only bound and stopped.
        if (!finished_[index] || length > 0) {
            finished_[index] = true;
            child->update(1);
            if (run != run_) break;
        }
        // Leaving here keeps current_ on the last child, so it stays a valid index for
        // stopRunningChild, and time that comes back can update that child without binding it
        // again.
        if (index == last) break;
        childRunning_ = false;
        child->stop();
        if (run != run_) break;
        ++current_;
    }

    updating_ = wasUpdating;
    // After a restart the running child belongs to the new run, so an update of the old run must
    // not unbind it.
    if (run == run_ && stopPending_ && !updating_) {
        stopPending_ = false;
        stopRunningChild();
    }
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        FiniteTimeAction* r = reversedOf(it->get());
        // One child without a reverse, such as a MoveTo, leaves the whole sequence without one.
        if (!r) return nullptr;
        // A plain pointer is enough here: the reversed action is autoreleased and lives until the
        // new sequence takes its reference.
        reversed.push_back(r);
    }
    auto* s = new Sequence;
    return autoreleaseIfInit(s, s->initWithActions(reversed));
}

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = new Spawn;
    return autoreleaseIfInit(s, s->initWithActions(std::vector<FiniteTimeAction*>(actions)));
}

Spawn* Spawn::createWithArray(const Array* actions) {
    auto* s = new Spawn;
    return autoreleaseIfInit(s, s->initWithActions(actionsOfArray(actions)));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    children_.clear();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        children_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(children_.size(), false);
    if (children_.empty()) return false;
    return ActionInterval::initWithDuration(longest);
}

void Spawn::stopChildren() {
    if (!childrenRunning_) return;
    childrenRunning_ = false;
    // The loop runs over a copy that holds references, so the children outlive their stop calls
    // even if one of them changes or releases this spawn.
    std::vector<RefPtr<FiniteTimeAction>> children = children_;
    for (auto& child : children) child->stop();
}

void Spawn::startWithTarget(Node* target) {
    stopChildren();
    ActionInterval::startWithTarget(target);
    finished_.assign(children_.size(), false);
    stopPending_ = false;
    const unsigned int run = ++run_;
    childrenRunning_ = true;
    std::vector<RefPtr<FiniteTimeAction>> children = children_;
    for (auto& child : children) {
        child->startWithTarget(target);
        // A restart made from within a child's start has taken over the children; going on here
        // would start the rest a second time.
        if (run != run_) return;
    }
}

void Spawn::stop() {
    if (updating_)
        stopPending_ = true;
    else
        stopChildren();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    if (!childrenRunning_) {
        // Bound again by a sequence whose time came back into this spawn
        // after it had ended: the children go on from their own starts.
        childrenRunning_ = true;
        for (auto& child : children_) child->setTarget(target_);
    }
    RefPtr<Spawn> keepAlive(this);
    std::vector<RefPtr<FiniteTimeAction>> children = children_;
    const unsigned int run = run_;
    const bool wasUpdating = updating_;
    updating_ = true;

    const bool atEnd = t >= 1 || duration_ <= 0;
    const float now = t * duration_;
    for (std::size_t i = 0; i < children.size() && run == run_; ++i) {
        const float d = children[i]->getDuration();
        if (atEnd || now >= d) {
            if (!finished_[i]) {
                finished_[i] = true;
                children[i]->update(1);
            }
        } else if (d > 0) {
            // Time that falls back below a child's end opens it again, so it gets its final update
            // once more when the end is passed. A zero-length child never comes here and keeps its
            // mark for the run.
            finished_[i] = false;
            children[i]->update(clamp01(now / d));
        }
    }

    updating_ = wasUpdating;
    if (run == run_ && stopPending_ && !updating_) {
        stopPending_ = false;
        stopChildren();
    }
}

Action* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& child : children_) {
        FiniteTimeAction* r = reversedOf(child.get());
        if (!r) return nullptr;
        // With children of 1 and 3 seconds, the reversed shorter one waits 2 seconds and plays
        // from 2 to 3.
        const float wait = duration_ - child->getDuration();
        if (wait > 0) r = Sequence::create(DelayTime::create(wait), r);
        reversed.push_back(r);
    }
    auto* s = new Spawn;
    return autoreleaseIfInit(s, s->initWithActions(reversed));
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat;
    return autoreleaseIfInit(r, r->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // A count of 0 is accepted: the repeat then has no length and its update returns at once.
    return ActionInterval::initWithDuration(std::max(0.0f, action->getDuration()) *
                                            static_cast<float>(times));
}

void Repeat::stopInner() {
    if (!innerRunning_) return;
    innerRunning_ = false;
    RefPtr<FiniteTimeAction> inner = inner_;
    inner->stop();
}

void Repeat::startWithTarget(Node* target) {
    stopInner();
    ActionInterval::startWithTarget(target);
    passesDone_ = 0;
    innerStarted_ = false;
    lastFinished_ = false;
    stopPending_ = false;
    ++run_;
}

void Repeat::stop() {
    if (updating_)
        stopPending_ = true;
    else
        stopInner();
    ActionInterval::stop();
}

// Plays the due passes one by one, so even a large step gives each pass its start, update(1) and,
// before the next pass, its stop. With passes of 2 seconds and times 3, t 0.75 gives now 4.5 and
// pass 2: two passes are finished, and the third is started and gets (4.5 - 4) / 2 = 0.25.
void Repeat::update(float t) {
    Node* target = target_;
    if (!target || times_ == 0) return;
    RefPtr<Repeat> keepAlive(this);
    RefPtr<FiniteTimeAction> inner = inner_;
    const unsigned int run = run_;
    const bool wasUpdating = updating_;
    updating_ = true;

    const float passLength = std::max(0.0f, inner->getDuration());
    const bool atEnd = t >= 1 || duration_ <= 0;
    const float now = t * duration_;
    // The pass that `now` falls in; every pass before it is due.
    unsigned int pass = times_;
    if (!atEnd) {
        // A time before the start would floor to a negative number, which has no defined
        // conversion to unsigned, so it is raised to 0 first.
        pass = passLength > 0 ? static_cast<unsigned int>(std::max(0.0f, std::floor(now / passLength))) : 0;
        // Rounding in the division could reach times_ just before the end; the last pass is the
        // highest that can be in progress.
        pass = std::min(pass, times_ - 1);
    }
    while (passesDone_ < times_) {
        const bool due = atEnd || passesDone_ < pass;
        if (!due && stopPending_) break;
        if (!innerRunning_) {
            innerRunning_ = true;
            if (innerStarted_) {
                // Bound again after the repeat had ended, in the same pass.
                inner->setTarget(target);
            } else {
                innerStarted_ = true;
                inner->startWithTarget(target);
                if (run != run_) break;
            }
        }
        const bool lastPass = passesDone_ + 1 == times_;
        if (due) {
            // The last pass is neither counted nor stopped. passesDone_ stays at times_ - 1, so
            // time that comes back goes on in the same pass, and lastFinished_ keeps repeated
            // updates at the end from firing the action again.
            if (lastPass) {
                if (!lastFinished_) {
                    lastFinished_ = true;
                    inner->update(1);
                }
                break;
            }
            inner->update(1);
            if (run != run_) break;
            // Both flags are cleared so that the next pass makes a full start and not just a new
            // binding. The action then reads the node afresh, and a repeated MoveBy goes on from
            // where the last pass left it.
            innerRunning_ = false;
            innerStarted_ = false;
            inner->stop();
            if (run != run_) break;
            ++passesDone_;
            continue;
        }
        // Being inside the pass again allows a later update(1) to finish it. Time that fell back
        // before this pass is held at the pass's beginning by the clamp.
        if (passLength > 0) {
            lastFinished_ = false;
            inner->update(clamp01((now - static_cast<float>(passesDone_) * passLength) / passLength));
        }
        break;
    }

    updating_ = wasUpdating;
    if (run == run_ && stopPending_ && !updating_) {
        stopPending_ = false;
        stopInner();
    }
}

Action* Repeat::reverse() const {
    FiniteTimeAction* r = reversedOf(inner_.get());
    return r ? create(r, times_) : nullptr;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever;
    return autoreleaseIfInit(r, r->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // The length of 0 does not end the action, since isDone answers false regardless and step
    // drives the inner action directly.
    return ActionInterval::initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Set before the inner start, so that a stop made from within that start is not overwritten.
    stopped_ = false;
    ++run_;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    stopped_ = true;
    RefPtr<ActionInterval> inner = inner_;
    inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    // A step made from a call-back of the running step is ignored, so passes do not nest.
    if (!target || stepping_) return;
    RefPtr<RepeatForever> keepAlive(this);
    RefPtr<ActionInterval> inner = inner_;
    const unsigned int run = run_;
    stepping_ = true;
    // Asked again after the inner calls, since their call-backs may stop or restart this action.
    // After a stop no new pass may start, and after a restart the inner action already belongs to
    // the new run.
    auto interrupted = [&] { return run != run_ || stopped_; };

    inner->step(dt);
    for (int passes = 0; !interrupted() && inner->isDone() && passes < kMaxForeverPassesPerStep; ++passes) {
        // Read before the stop and the new start, which begin another pass. An inner action of 1
        // second found at 1.2 leaves 0.2 for the next pass.
        const float over = inner->getElapsed() - inner->getDuration();
        inner->stop();
        if (interrupted()) break;
        inner->startWithTarget(target);
        if (interrupted()) break;
        // A zero-length pass runs once a step, on the next one.
        if (inner->getDuration() <= 0) break;
        inner->step(0);
        if (interrupted() || over <= 0) break;
        // The time left over may complete this pass too; the loop condition then finds the action
        // done and goes round again.
        inner->step(over);
    }
    stepping_ = false;
}

Action* RepeatForever::reverse() const {
    // create takes an interval action, so an inner reverse that is missing or of another kind
    // gives no reverse here.
    auto* r = as<ActionInterval>(inner_->reverse());
    return r ? create(r) : nullptr;
}

// ---- Speed

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* s = new Speed;
    return autoreleaseIfInit(s, s->initWithAction(action, speed));
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    RefPtr<ActionInterval> inner = inner_;
    inner->stop();
    Action::stop();
}

bool Speed::isDone() const {
    return inner_->isDone();
}

void Speed::step(float dt) {
    // Held locally because a call-back during the step may release this action, and its reference
    // to the inner one with it.
    RefPtr<ActionInterval> inner = inner_;
    // The inner action keeps the clock: at speed 2 a step of 0.1 advances it by 0.2, so 1 second
    // of action takes half a second. speed_ is read at each step, so setSpeed also acts on a
    // running action, and 0 holds it still.
    inner->step(dt * speed_);
}

Action* Speed::reverse() const {
    auto* r = as<ActionInterval>(inner_->reverse());
    return r ? create(r, speed_) : nullptr;
}

// ---- DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime;
    return autoreleaseIfInit(d, d->initWithDuration(duration));
}

// There is nothing to change on the node. The wait comes from the duration alone, as a sequence
// starts the next child only once this one's end has passed.
void DelayTime::update(float) {}

Action* DelayTime::reverse() const {
    return create(duration_);
}

// ---- fades

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* f = new FadeTo;
    return autoreleaseIfInit(f, f->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Going from 200 to 100, t 0.25 gives 200 - 100 * 0.25 = 175.
    if (target_) target_->setOpacity(toOpacity(from_ + (static_cast<float>(to_) - from_) * t));
}

FadeIn* FadeIn::create(float duration) {
    auto* f = new FadeIn;
    return autoreleaseIfInit(f, f->initWithDuration(duration));
}

void FadeIn::update(float t) {
    // Depends on t alone, so no start value is read, and a node that was visible drops to 0 at t
    // 0.
    if (target_) target_->setOpacity(toOpacity(255 * t));
}

Action* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* f = new FadeOut;
    return autoreleaseIfInit(f, f->initWithDuration(duration));
}

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(toOpacity(255 * (1 - t)));
}

Action* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// ---- scale

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleTo;
    return autoreleaseIfInit(s, s->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The differences are fixed at the start, so each update is a straight line from the start
    // scale: from 1 to 3, t 0.5 gives 1 + 2 * 0.5 = 2.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleBy;
    return autoreleaseIfInit(s, s->initWithDuration(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call reads the start scale but takes the factors for end scales, so its differences
    // are replaced below. With start 2 and factor 3 it works out 1, which becomes 2 * 3 - 2 = 4,
    // and the scale ends at 6.
    ScaleTo::startWithTarget(target);
    // The factors are kept in endX_/endY_; the end is relative to the start.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

Action* ScaleBy::reverse() const {
    if (endX_ == 0 || endY_ == 0) return nullptr;
    // The reverse multiplies the scale it finds at its own start. Run after this action it leads
    // back: 2 times 4 is 8, and 8 times 0.25 is 2.
    return create(duration_, 1 / endX_, 1 / endY_);
}

// ---- move

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* m = new MoveBy;
    return autoreleaseIfInit(m, m->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Worked out from the stored start and not added to the present position, so rounding does not
    // build up over the steps; a position set by other code during the move is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

Action* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* m = new MoveTo;
    return autoreleaseIfInit(m, m->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    // The offset is left at zero here because it depends on where the node is when the action
    // starts.
    return MoveBy::initWithDuration(duration, Point());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Has to follow the base start, which reads start_. From x 10 to x 4 the offset is -6, and the
    // inherited update does the rest; each new start works it out again.
    delta_ = end_ - start_;
}

// ---- rotate

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* r = new RotateTo;
    return autoreleaseIfInit(r, r->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // The turn, brought into [-180, 180]: the shorter way round.
    diff_ = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign of the difference and stays within one turn, so a single correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340,
    // which becomes -20.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end is the asked angle itself, not start plus turn (370 for 10),
    // which draws the same.
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* r = new RotateBy;
    return autoreleaseIfInit(r, r->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    angle_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not brought within one turn as in RotateTo, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

Action* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

}  // namespace engine
