/*
 * Keeps a list of events in memory, mirrors it to a JSON file and posts it to a collector. One
 * mutex guards the list and the flags; the methods ending in Locked expect the caller to hold it.
 * The file is read once, on first use, and rewritten after each tracked event. A flush copies the
 * list, sends without the lock and later removes just the entries it copied.
 */
#include "platform/device/analytics/AnalyticsClient.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

namespace platform {

namespace {
fs::path pendingFile() { return Files::cachesDir() / "Analytics" / "pending.json"; }
}

Value AnalyticsEvent::toValue() const {
    return {{"path", path}, {"description", description}, {"type", type}, {"parameters", customParameters},
            {"time", time.millisecondsSince1970()}};
}

AnalyticsClient& AnalyticsClient::shared() {
    static AnalyticsClient client;
    return client;
}

AnalyticsClient::AnalyticsClient() : enabled_(Settings::shared().boolean("analytics.enabled")) {}

bool AnalyticsClient::isEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void AnalyticsClient::setEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

void AnalyticsClient::loadLocked() const {
    if (loaded_) return;
    // Set before reading, so a missing or unreadable file is not tried again on each call.
    loaded_ = true;
    auto text = Files::readText(pendingFile());
    if (!text) return;
    // With exceptions off, bad JSON gives a discarded value, which is no array and so takes the
    // branch below.
    Value v = Value::parse(*text, nullptr, false);
    if (!v.is_array()) {
        Files::moveAside(pendingFile());
        return;
    }
    for (auto& e : v) pending_.push_back(e);
}

void AnalyticsClient::saveLocked() const {
    std::error_code ec;
    fs::create_directories(pendingFile().parent_path(), ec);
    // Starts as an array so that an empty list is written as [] and not null, which loadLocked
    // would reject.
    Value list = Value::array();
    for (const auto& e : pending_) list.push_back(e);
    // The replace handler substitutes invalid UTF-8; the default one would throw.
    if (!Files::writeAtomically(pendingFile(), list.dump(-1, ' ', false, Value::error_handler_t::replace)))
        Log::system().warn("analytics: pending events could not be kept");
}

bool AnalyticsClient::trackEvent(const AnalyticsEvent& event) {
    std::lock_guard lock(mutex_);
    if (!enabled_) return false;
    // Must come before the save, which rewrites the whole file and would otherwise lose events
    // kept from an earlier run.
    loadLocked();
    pending_.push_back(event.toValue());
    saveLocked();
    return true;
}

std::vector<Value> AnalyticsClient::pendingEvents() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return pending_;
}

void AnalyticsClient::flush(std::function<void(bool)> completion) {
    const std::string url = Settings::shared().string("analytics.collector_url");
    Value batch = Value::array();
    {
        std::lock_guard lock(mutex_);
        loadLocked();
        for (const auto& e : pending_) batch.push_back(e);
        // Nothing is sent without an address or events, or while another flush is under way. The
        // completion then gets true only if nothing was pending: three events and no address give
        // false.
        if (url.empty() || batch.empty() || flushing_) {
            if (completion) Dispatch::main().async([completion, empty = batch.empty()] { completion(empty); });
            return;
        }
        flushing_ = true;
    }
    // Events tracked during the request join the end of the list. If 3 were sent and 2 arrived
    // meanwhile, the first 3 are erased and 2 stay.
    const std::size_t sent = batch.size();
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.set("Content-Type", "application/json");
    request.body = toBytes(batch.dump(-1, ' ', false, Value::error_handler_t::replace));
    request.idleTimeout = std::chrono::seconds(15);
    const auto finish = [this, sent, completion](bool delivered) {
        {
            std::lock_guard lock(mutex_);
            flushing_ = false;
            if (delivered) {
                // The minimum keeps the erase within the list if reset() emptied it during the
                // request.
                pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(std::min(sent, pending_.size())));
                saveLocked();
            }
        }
        // Called after the lock is released, so the completion may call this client again; the
        // mutex is not recursive.
        if (completion) completion(delivered);
    };
    request.onCompletion = [finish](const HttpResponse& r) { finish(r.status >= 200 && r.status < 300); };
    request.onFailure = [finish](const Error& e) {
        Log::system().info("analytics: delivery failed: {}", e.message);
        finish(false);
    };
    HttpClient::shared().start(std::move(request));
}

void AnalyticsClient::reset() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    // Counts the empty list as loaded, so the next call does not read the file.
    loaded_ = true;
    std::error_code ec;
    fs::remove(pendingFile(), ec);
    enabled_ = Settings::shared().boolean("analytics.enabled");
}

}  // namespace platform
