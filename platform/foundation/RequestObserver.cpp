#include "platform/foundation/RequestObserver.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Calls are made under the lock, so that remove() waits for one under way.
struct Listeners {
    std::mutex mutex;
    std::vector<RequestObserver*> list;
};

Listeners& listeners() {
    // Never destroyed: a request may end on a thread that outlives the statics.
    static auto* all = new Listeners;
    return *all;
}

}  // namespace

std::atomic<int> RequestObserver::listeners_{0};

void RequestObserver::add(RequestObserver& observer) {
    auto& all = listeners();
    std::lock_guard lock(all.mutex);
    if (std::find(all.list.begin(), all.list.end(), &observer) != all.list.end()) return;
    all.list.push_back(&observer);
    listeners_.store(static_cast<int>(all.list.size()));
}

void RequestObserver::remove(RequestObserver& observer) {
    auto& all = listeners();
    std::lock_guard lock(all.mutex);
    std::erase(all.list, &observer);
    listeners_.store(static_cast<int>(all.list.size()));
}

void RequestObserver::started(std::uint64_t id, std::string_view method, std::string_view url) {
    auto& all = listeners();
    std::lock_guard lock(all.mutex);
    for (auto* o : all.list) o->requestStarted(id, method, url);
}

void RequestObserver::ended(std::uint64_t id, End how, int status, std::string_view why) {
    auto& all = listeners();
    std::lock_guard lock(all.mutex);
    for (auto* o : all.list) o->requestEnded(id, how, status, why);
}

}  // namespace platform
