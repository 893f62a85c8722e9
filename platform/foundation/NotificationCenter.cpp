#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Notification.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Handler handler,
                                                          const void* owner, const void* sender) {
    std::lock_guard lock(mutex_);
    Token token = next_++;
    observers_.push_back(Observer{token, name, owner, sender, std::make_shared<Handler>(std::move(handler)),
                                  std::make_shared<bool>(true)});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](Observer& o) {
        if (o.token != token) return false;
        *o.alive = false;
        return true;
    });
}

void NotificationCenter::removeObserversOwnedBy(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](Observer& o) {
        if (o.owner != owner) return false;
        *o.alive = false;
        return true;
    });
}

void NotificationCenter::removeObserversOwnedBy(const void* owner, const std::string& name) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](Observer& o) {
        if (o.owner != owner || o.name != name) return false;
        *o.alive = false;
        return true;
    });
}

void NotificationCenter::post(const std::string& name, const void* sender) {
    post(Notification{name, sender, nullptr, {}});
}

void NotificationCenter::post(const std::string& name, const void* sender, Value userInfo, std::any object) {
    post(Notification{name, sender, std::move(userInfo), std::move(object)});
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::pair<std::shared_ptr<Handler>, std::shared_ptr<bool>>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_)
            if (o.name == notification.name && (!o.sender || o.sender == notification.sender))
                targets.emplace_back(o.handler, o.alive);
    }
    // Called without the lock, so a handler may post, add or remove observers;
    // one removed by an earlier handler of this post is skipped.
    for (auto& [handler, alive] : targets) {
        bool live;
        {
            std::lock_guard lock(mutex_);
            live = *alive;
        }
        if (live) (*handler)(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; }));
}

}  // namespace platform
