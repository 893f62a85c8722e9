/*
 * Keeps observers in one list under a mutex and delivers a post on the calling thread. A post
 * copies the matching handlers under the lock, then calls them one by one without it. Each
 * observer has a Calls record shared with the posts that copied it: a removal clears its flag and
 * waits on a condition variable until no other thread is listed as running the handler, while a
 * post tests the flag and lists its thread in one locked step. The bodies of Notification are here
 * too, with an absent user info stored as a null pointer.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"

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
    // The handler sits behind a shared pointer, so a post that copied it can still run it after
    // the observer is erased from the list, even when the handler removes itself.
    observers_.push_back(Observer{token, name, owner, sender, std::make_shared<Handler>(std::move(handler)),
                                  std::make_shared<Calls>()});
    return token;
}

template <typename Match>
void NotificationCenter::removeWhere(Match match) {
    // A unique_lock, because the wait below must release the mutex for running calls to report
    // their end. The caller must not hold a lock that such a handler needs, or both wait forever.
    std::unique_lock lock(mutex_);
    std::vector<std::shared_ptr<Calls>> removed;
    std::erase_if(observers_, [&](Observer& o) {
        if (!match(o)) return false;
        o.calls->alive = false;
        // The record outlives the erased observer, so the wait can still look at its running
        // calls.
        removed.push_back(o.calls);
        return true;
    });
    // A handler's owner goes once this returns: no call of it may still run elsewhere.
    const auto self = std::this_thread::get_id();
    callEnded_.wait(lock, [&] {
        for (const auto& calls : removed)
            for (const auto& thread : calls->under)
                if (thread != self) return false;
        return true;
    });
}

void NotificationCenter::removeObserver(Token token) {
    removeWhere([&](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserversOwnedBy(const void* owner) {
    removeWhere([&](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::removeObserversOwnedBy(const void* owner, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.owner == owner && o.name == name; });
}

Notification::Notification(std::string name, const void* sender, Value userInfo, std::any object)
    : name(std::move(name)), sender(sender), object(std::move(object)) {
    setUserInfo(std::move(userInfo));
}

const Value& Notification::userInfo() const {
    static const Value none;
    return userInfo_ ? *userInfo_ : none;
}

// Null is stored as no pointer, so userInfo() answers with its static null value and nothing is
// allocated.
void Notification::setUserInfo(Value userInfo) {
    userInfo_ = userInfo.is_null() ? nullptr : std::make_shared<const Value>(std::move(userInfo));
}

void NotificationCenter::post(const std::string& name, const void* sender) {
    post(Notification{name, sender, nullptr, {}});
}

void NotificationCenter::post(const std::string& name, const void* sender, Value userInfo, std::any object) {
    post(Notification{name, sender, std::move(userInfo), std::move(object)});
}

void NotificationCenter::post(const Notification& notification) {
    // A snapshot: an observer added by a handler during this post is not called for it.
    std::vector<std::pair<std::shared_ptr<Handler>, std::shared_ptr<Calls>>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_)
            if (o.name == notification.name && (!o.sender || o.sender == notification.sender))
                targets.emplace_back(o.handler, o.calls);
    }
    // Called without the lock, so a handler may post, add or remove observers;
    // one removed by an earlier handler of this post, or on another thread, is
    // skipped, and a removal waits for a call it finds under way.
    const auto self = std::this_thread::get_id();
    for (auto& [handler, calls] : targets) {
        {
            // Testing the flag and listing the thread must share one lock. Otherwise a removal
            // could come between them, find no call under way and return just before the handler
            // starts.
            std::lock_guard lock(mutex_);
            if (!calls->alive) continue;
            calls->under.push_back(self);
        }
        // A destructor does the bookkeeping so that a throwing handler also leaves the list; a
        // removal would otherwise wait for it forever.
        struct Ended {
            NotificationCenter& center;
            Calls& calls;
            std::thread::id self;
            ~Ended() {
                {
                    std::lock_guard lock(center.mutex_);
                    // Erases a single entry, since a handler that posts again can put the same
                    // thread in the list twice.
                    calls.under.erase(std::find(calls.under.begin(), calls.under.end(), self));
                }
                center.callEnded_.notify_all();
            }
        } ended{*this, *calls, self};
        (*handler)(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; }));
}

}  // namespace platform
