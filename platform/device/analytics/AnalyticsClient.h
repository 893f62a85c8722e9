#pragma once
// The analytics client: events with an action path, a description, a type and
// custom parameters. While tracking is on (switched by the application, not
// kept across starts; "analytics.enabled" at start) each event joins the
// pending list in Library/Caches/Analytics/pending.json; flush() posts the
// pending events as one JSON array to the setting "analytics.collector_url"
// (nothing is sent while it is empty) and drops them once the collector
// answers 2xx.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {

struct AnalyticsEvent {
    std::string path;
    std::string description;
    std::string type = "click";
    Value customParameters = Value::object();
    Date time = Date::now();

    Value toValue() const;
};

class AnalyticsClient {
public:
    static AnalyticsClient& shared();

    bool isEnabled() const;
    void setEnabled(bool enabled);
    // False when tracking is off (the event is dropped).
    bool trackEvent(const AnalyticsEvent& event);
    std::vector<Value> pendingEvents() const;
    // The completion (main queue) says whether the pending events were delivered.
    void flush(std::function<void(bool delivered)> completion = {});
    void reset();  // tests

private:
    AnalyticsClient();
    void loadLocked() const;
    void saveLocked() const;

    mutable std::mutex mutex_;
    bool enabled_;
    mutable bool loaded_ = false;
    mutable std::vector<Value> pending_;
    bool flushing_ = false;
};

}  // namespace platform
