/*
 * Keeps one process-wide list of calls and of weakly held handlers, both under one mutex. A
 * simulated event updates the list and collects the handlers still alive under the lock, then
 * queues them after it is released.
 */
#include "platform/device/telephony/CTCallCenter.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/Dispatch.h"

namespace platform {

namespace {

struct Calls {
    std::mutex mutex;
    std::vector<CTCall> current;
    // Weak, because the call centre owns its handler: replacing the handler or destroying the
    // centre ends it, and the next event sweeps the entry out.
    std::vector<std::weak_ptr<std::function<void(const CTCall&)>>> handlers;
};

Calls& calls() {
    static Calls c;
    return c;
}

}  // namespace

CTCallCenter::CTCallCenter() = default;
CTCallCenter::~CTCallCenter() = default;

void CTCallCenter::setCallEventHandler(std::function<void(const CTCall&)> handler) {
    handler_ = handler ? std::make_shared<std::function<void(const CTCall&)>>(std::move(handler)) : nullptr;
    if (!handler_) return;
    std::lock_guard lock(calls().mutex);
    calls().handlers.push_back(handler_);
}

std::vector<CTCall> CTCallCenter::currentCalls() {
    std::lock_guard lock(calls().mutex);
    return calls().current;
}

void CTCallCenter::simulateCallEvent(const std::string& callID, const std::string& state) {
    const CTCall call{callID, state};
    std::vector<std::shared_ptr<std::function<void(const CTCall&)>>> told;
    {
        std::lock_guard lock(calls().mutex);
        auto& current = calls().current;
        // Erase, then append: an id is listed once, its latest state last, and a disconnected call
        // just goes.
        std::erase_if(current, [&](const CTCall& c) { return c.callID == callID; });
        if (state != CTCallStateDisconnected) current.push_back(call);
        std::erase_if(calls().handlers, [](const auto& w) { return w.expired(); });
        for (auto& w : calls().handlers)
            if (auto h = w.lock()) told.push_back(h);
    }
    for (auto& h : told)
        Dispatch::global().async([h, call] { (*h)(call); });
}

}  // namespace platform
