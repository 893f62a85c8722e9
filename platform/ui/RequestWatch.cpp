#include "platform/ui/RequestWatch.h"

#include <utility>

namespace platform {

RequestWatch& RequestWatch::shared() {
    // Never destroyed: a request may end on a thread that outlives the statics.
    static RequestWatch* watch = [] {
        auto* w = new RequestWatch;
        RequestObserver::add(*w);
        return w;
    }();
    return *watch;
}

void RequestWatch::requestStarted(std::uint64_t id, std::string_view method, std::string_view url) {
    // The path is what tells requests apart; the query may hold what no list should.
    auto scheme = url.find("://");
    auto path = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    url = path == std::string_view::npos ? "/" : url.substr(path);
    url = url.substr(0, url.find('?'));
    std::string what = std::string(method) + " " + std::string(url);
    std::lock_guard lock(mutex_);
    open_[id] = {started_++, what};
    seen_.push_back(std::move(what));
}

void RequestWatch::requestEnded(std::uint64_t id, End how, int status, std::string_view why) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(id);
    if (it == open_.end()) return;
    // A request cancelled ends, as what cancelled it wanted, and has not failed.
    std::string failure;
    if (how == End::Failed) failure = why.empty() ? std::string("failed") : std::string(why);
    else if (how == End::Answered && status >= 400) failure = "status " + std::to_string(status);
    if (!failure.empty()) failed_.emplace_back(it->second.number, it->second.what + ": " + failure);
    open_.erase(it);
}

std::vector<std::string> RequestWatch::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
}

bool RequestWatch::idle() const {
    std::lock_guard lock(mutex_);
    return open_.empty();
}

std::size_t RequestWatch::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<std::string> RequestWatch::failedSince(std::size_t mark) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [number, why] : failed_)
        if (number >= mark) out.push_back(why);
    return out;
}

}  // namespace platform
