#pragma once
// Named notifications with a sender and a user-info value, delivered
// synchronously on the posting thread. Safe to use from any thread.
#include <any>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Once a removal returns, the handlers it removed are never called again:
    // it waits for their calls under way on other threads (not for one on this
    // thread, which may remove the handler it runs in).
    void removeObserver(Token token);
    void removeObserversOwnedBy(const void* owner);
    void removeObserversOwnedBy(const void* owner, const std::string& name);

    // Without a user-info value (null), so that a poster need not build one.
    void post(const std::string& name, const void* sender = nullptr);
    void post(const std::string& name, const void* sender, Value userInfo, std::any object = {});
    void post(const Notification& notification);

    std::size_t observerCount(const std::string& name) const;

private:
    // What a post and a removal share of one observer, under mutex_.
    struct Calls {
        bool alive = true;
        std::vector<std::thread::id> under;  // the threads in one of its calls now
    };
    struct Observer {
        Token token;
        std::string name;
        const void* owner;
        const void* sender;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<Calls> calls;
    };
    template <typename Match>
    void removeWhere(Match match);

    mutable std::mutex mutex_;
    std::condition_variable callEnded_;
    std::vector<Observer> observers_;
    Token next_ = 1;
};

}  // namespace platform
