#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {

// Observers by name with a target and a member callback taking the posted
// object. Delivery is synchronous inside the post. Targets are not retained:
// an observer must remove itself before it goes.
class NotificationCenter {
public:
    static NotificationCenter& shared();

    // A non-null sender filter limits delivery to posts with that object.
    void addObserver(Ref* target, ObjectHandler handler, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;
    std::size_t observerCount() const;

private:
    struct Observer {
        Ref* target;
        ObjectHandler handler;
        std::string name;
        Ref* sender;
        bool removed;
    };
    // Shared so that a post in progress keeps the entries it snapshotted; an
    // entry removed during a post is marked and skipped.
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
