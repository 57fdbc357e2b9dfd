#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The actions of one target. While it has actions the element holds a
// reference to the target. Removed actions leave a null slot until the next
// compaction, so a running update loop keeps its indices.
struct Element {
    Node* target;
    bool paused;
    bool attached = true;
    std::vector<Action*> actions;  // retained; null where removed
    std::size_t live = 0;
};

}  // namespace

struct ActionManager::Impl {
    std::vector<std::unique_ptr<Element>> elements;  // in order of first action
    std::unordered_map<Node*, Element*> byTarget;
    int updating = 0;
    bool dirty = false;
    // The action whose step is running. Removing it defers its stop() until
    // its step has returned, since the action is still inside its own code.
    Action* current = nullptr;
    bool currentRemoved = false;
    bool currentAddedAgain = false;

    Element* find(Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    void removeSlot(Element* e, std::size_t index, bool callStop) {
        Action* a = e->actions[index];
        e->actions[index] = nullptr;
        --e->live;
        dirty = true;
        if (a == current)
            currentRemoved = true;
        else if (callStop)
            a->stop();
        a->release();
        if (e->live == 0) detach(e);
    }

    void detach(Element* e) {
        if (!e->attached) return;
        e->attached = false;
        byTarget.erase(e->target);
        dirty = true;
        // Autoreleased rather than released: the caller may be a member of
        // the target that goes on after this returns.
        Node* target = e->target;
        e->target = nullptr;
        target->autorelease();
    }

    void removeAll(Element* e) {
        for (std::size_t i = 0; i < e->actions.size() && e->attached; ++i)
            if (e->actions[i]) removeSlot(e, i, true);
        detach(e);
    }

    void compact() {
        if (updating > 0 || !dirty) return;
        dirty = false;
        for (auto& e : elements) {
            if (!e->attached || e->live == e->actions.size()) continue;
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        }
        elements.erase(std::remove_if(elements.begin(), elements.end(),
                                      [](const std::unique_ptr<Element>& e) { return !e->attached; }),
                       elements.end());
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Impl& m = *impl_;
    Element* e = m.find(target);
    if (!e) {
        m.elements.push_back(std::make_unique<Element>());
        e = m.elements.back().get();
        e->target = target;
        // The paused flag applies to a target without actions; one that has
        // actions keeps its own state.
        e->paused = paused;
        target->retain();
        m.byTarget.emplace(target, e);
    } else if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        log("ActionManager: the action is already running on this target");
        return;
    }
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    if (action == m.current) m.currentAddedAgain = true;
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<Element*> attached;
    for (auto& e : impl_->elements)
        if (e->attached) attached.push_back(e.get());
    for (Element* e : attached) impl_->removeAll(e);
    impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* e = impl_->find(target)) impl_->removeAll(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = impl_->find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            impl_->removeSlot(e, i, true);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = impl_->find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            impl_->removeSlot(e, i, true);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = impl_->find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = impl_->find(target);
    return e ? static_cast<unsigned int>(e->live) : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = impl_->find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* e = impl_->find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    m.compact();
    ++m.updating;
    // Actions and targets added by a step wait for the next frame.
    const std::size_t elementCount = m.elements.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* e = m.elements[i].get();
        if (!e->attached || e->paused) continue;
        // A step may remove its own node from the scene; the target and the
        // action stay alive until the step has returned, and the targets
        // after it still run this frame.
        RefPtr<Node> keepTarget(e->target);
        const std::size_t actionCount = e->actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            if (!e->attached || e->paused) break;
            Action* a = e->actions[j];
            if (!a) continue;
            RefPtr<Action> keepAction(a);
            Action* outer = m.current;
            bool outerRemoved = m.currentRemoved, outerAddedAgain = m.currentAddedAgain;
            m.current = a;
            m.currentRemoved = false;
            m.currentAddedAgain = false;
            a->step(dt);
            bool removed = m.currentRemoved, addedAgain = m.currentAddedAgain;
            m.current = outer;
            m.currentRemoved = outerRemoved;
            m.currentAddedAgain = outerAddedAgain;
            if (removed) {
                // Stopped from inside its own step; run again by that step, it
                // has already restarted.
                if (!addedAgain) a->stop();
                continue;
            }
            // The slot still holds the action: nothing removed it.
            if (a->isDone()) {
                a->stop();
                m.removeSlot(e, j, false);
            }
        }
    }
    --m.updating;
    m.compact();
}

}  // namespace engine
