/*
 * Keeps observers in registration order and calls the matching ones synchronously on each post. A
 * post works from its own list of shared entries, so handlers may add or remove observers while it
 * runs.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, ObjectHandler handler, const std::string& name, Ref* sender) {
    // Target and name alone identify a registration: adding the pair again with another handler or
    // sender is ignored, and the first stays in force.
    if (!target || !handler || hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, handler, name, sender, false}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto it = std::remove_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) return false;
        // Erasing alone would not stop a post already holding this entry; the flag does.
        o->removed = true;
        return true;
    });
    observers_.erase(it, observers_.end());
}

void NotificationCenter::removeAllObservers(Ref* target) {
    auto it = std::remove_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->removed = true;
        return true;
    });
    observers_.erase(it, observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> matching;
    // Collected before any handler runs, so an observer added by a handler first hears the next
    // post.
    for (const auto& o : observers_)
        if (o->name == name && (!o->sender || o->sender == object)) matching.push_back(o);
    for (const auto& o : matching)
        if (!o->removed) invoke(o->target, o->handler, object);
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    for (const auto& o : observers_)
        if (o->target == target && o->name == name) return true;
    return false;
}

std::size_t NotificationCenter::observerCount() const { return observers_.size(); }

}  // namespace engine
