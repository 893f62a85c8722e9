#include "platform/ui/RequestWatch.h"

#include <regex>

#include <spdlog/sinks/base_sink.h>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

class Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit Sink(RequestWatch& watch) : watch_(watch) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        watch_.heard(std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    RequestWatch& watch_;
};

}  // namespace

RequestWatch& RequestWatch::shared() {
    static RequestWatch watch;
    static const bool listening = [] {
        Log::addSink(std::make_shared<Sink>(watch));
        return true;
    }();
    (void)listening;
    return watch;
}

void RequestWatch::heard(const std::string& text) {
    static const std::regex start(R"(^http (\d+) (\S+) (\S+) \(try 1\))"),
        end(R"(^http (\d+) (status (\d+)|failed: (.*)|(cancelled)$))"),
        // The engine's own end of one that ran out of time: no "failed" line follows.
        givenUp(R"(^http (\d+) \S+: (no progress for \d+ ms|no outcome within \d+ ms, given up)$)");
    if (text.compare(0, 5, "http ") != 0) return;
    std::smatch m;
    std::lock_guard lock(mutex_);
    const bool ended = std::regex_search(text, m, end);
    if (ended || std::regex_search(text, m, givenUp)) {
        auto it = open_.find(m[1]);
        if (it == open_.end()) return;
        // A request cancelled ends, as what cancelled it wanted, and has not failed.
        std::string why;
        if (!ended) why = m[2];
        else if (m[4].matched) why = m[4];
        else if (!m[5].matched && std::stoi(m[3]) >= 400) why = "status " + std::string(m[3]);
        if (!why.empty()) failed_.emplace_back(it->second.number, it->second.what + ": " + why);
        open_.erase(it);
        return;
    }
    if (!std::regex_search(text, m, start)) return;
    std::string url = m[3];
    // The path is what tells requests apart; the query may hold what no list should.
    auto scheme = url.find("://");
    auto path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    url = path == std::string::npos ? "/" : url.substr(path);
    url = url.substr(0, url.find('?'));
    std::string what = std::string(m[2]) + " " + url;
    open_[m[1]] = {started_++, what};
    seen_.push_back(std::move(what));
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
