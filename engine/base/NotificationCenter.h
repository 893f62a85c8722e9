#pragma once
// The engine's notification centre: observers by target and name, called at
// once on the posting thread. A target observes a name once; a node's
// observers go with its cleanup.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class NotificationCenter : public Ref {
public:
    using Selector = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();

    // Nothing happens when `target` already observes `name` (with the same sender filter).
    void addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*selector)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(target, [target, selector](Ref* object) { (target->*selector)(object); }, name, sender);
    }
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);
    bool observes(const Ref* target, const std::string& name) const;

    // Observers registered with a sender hear only that sender (or a post without one).
    void postNotification(const std::string& name) { postNotification(name, nullptr); }
    void postNotification(const std::string& name, Ref* sender);

private:
    NotificationCenter() = default;
    struct Observer;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace cocos2d
