#pragma once
// Settings::set with a text, number or switch, for a file that builds no
// other value (a test's or a benchmark's set-up): it need not read the JSON
// library for the conversion.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/ValueForward.h"

namespace platform {

void overrideSetting(std::string_view key, const std::string& text);
void overrideSetting(std::string_view key, const char* text);
void overrideSetting(std::string_view key, double number);
void overrideSetting(std::string_view key, int number);
void overrideSetting(std::string_view key, long long number);
void overrideSetting(std::string_view key, bool on);

// A setting overridden for one scope; then the value in force before it is
// set again.
class ScopedSetting {
public:
    ScopedSetting(std::string key, const std::string& text);
    ScopedSetting(std::string key, const char* text);
    ScopedSetting(std::string key, double number);
    ScopedSetting(std::string key, int number);
    ScopedSetting(std::string key, long long number);
    ScopedSetting(std::string key, bool on);
    ScopedSetting(std::string key, std::nullptr_t);  // null
    ScopedSetting(std::string key, const Value& value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    std::unique_ptr<const Value> old_;
};

}  // namespace platform
