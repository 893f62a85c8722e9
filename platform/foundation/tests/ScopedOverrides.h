#pragma once
// Test helpers that change a setting or an environment variable for one scope.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform::testing {

class ScopedSetting {
public:
    ScopedSetting(std::string key, Value value) : key_(std::move(key)), old_(Settings::shared().value(key_)) {
        Settings::shared().set(key_, std::move(value));
    }
    ~ScopedSetting() { Settings::shared().set(key_, old_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    Value old_;
};

// The process's TZ (and tzset), as another zone on the machine would be.
class ScopedTimeZoneEnvironment {
public:
    explicit ScopedTimeZoneEnvironment(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~ScopedTimeZoneEnvironment() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZoneEnvironment(const ScopedTimeZoneEnvironment&) = delete;
    ScopedTimeZoneEnvironment& operator=(const ScopedTimeZoneEnvironment&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace platform::testing
