#pragma once
// Test helpers that change a setting or an environment variable for one scope.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/foundation/SettingOverride.h"

namespace platform::testing {

using platform::ScopedSetting;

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
