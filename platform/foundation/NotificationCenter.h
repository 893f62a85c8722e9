#pragma once
// Named notifications with a sender and a user-info value, delivered
// synchronously on the posting thread. Safe to use from any thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {

// A handler that reads what a notification carries includes Notification.h.
struct Notification;

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    static NotificationCenter& defaultCenter();

    // `sender` nullptr receives from every sender; `owner` groups observers so
    // they can be removed together (usually the observing object).
    Token addObserver(const std::string& name, Handler handler, const void* owner = nullptr,
                      const void* sender = nullptr);
    void removeObserver(Token token);
    void removeObserversOwnedBy(const void* owner);
    void removeObserversOwnedBy(const void* owner, const std::string& name);

    // Without a user-info value (null), so that a poster need not build one.
    void post(const std::string& name, const void* sender = nullptr);
    void post(const std::string& name, const void* sender, Value userInfo, std::any object = {});
    void post(const Notification& notification);

    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Token token;
        std::string name;
        const void* owner;
        const void* sender;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> alive;
    };
    mutable std::mutex mutex_;
    std::vector<Observer> observers_;
    Token next_ = 1;
};

}  // namespace platform
