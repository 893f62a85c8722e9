/*
 * Keeps the observers in a list behind a mutex and calls those that match a posted name. Posting
 * copies the matches under the lock and calls them after letting it go, so a callback may itself
 * add, remove or post. Targets and senders are plain pointers and are not retained.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace cocos2d {

// Shared by the list and any post in progress, so an entry removed midway stays readable until
// that post is done.
struct NotificationCenter::Observer {
    Ref* target;
    Selector selector;
    std::string name;
    Ref* sender;
    // Atomic because postNotification reads it without the lock.
    std::atomic<bool> alive{true};
};

NotificationCenter* NotificationCenter::getInstance() {
    static auto* center = new NotificationCenter();  // lives for the process
    return center;
}

void NotificationCenter::addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender) {
    if (!selector) return;
    std::lock_guard lock(mutex_);
    // A repeat with the same target, name and sender is dropped, and the first selector stays even
    // if the new one differs.
    for (const auto& o : observers_)
        if (o->target == target && o->name == name && o->sender == sender) return;
    auto o = std::make_shared<Observer>();
    o->target = target;
    o->selector = std::move(selector);
    o->name = name;
    o->sender = sender;
    observers_.push_back(std::move(o));
}

// The sender plays no part: each registration of this target for the name goes.
void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target || o->name != name) return false;
        // Makes a post that has already copied this entry skip it.
        o->alive = false;
        return true;
    });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    std::lock_guard lock(mutex_);
    int removed = 0;
    std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target) return false;
        o->alive = false;
        ++removed;
        return true;
    });
    return removed;
}

bool NotificationCenter::observes(const Ref* target, const std::string& name) const {
    std::lock_guard lock(mutex_);
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    std::vector<std::shared_ptr<Observer>> matching;
    {
        // A null sender on either side matches. An observer of sender A hears posts from A and
        // posts without a sender, but not those from B.
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_)
            if (o->name == name && (!sender || !o->sender || o->sender == sender)) matching.push_back(o);
    }
    // A post without a sender hands each observer the sender it registered with, which may be null
    // too.
    for (const auto& o : matching)
        if (o->alive) o->selector(sender ? sender : o->sender);
}

}  // namespace cocos2d
