#pragma once
// Settings::set with a text, number or switch, for a file that builds no
// other value (a test's or a benchmark's set-up): it need not read the JSON
// library for the conversion.
#include <string>
#include <string_view>

namespace platform {

void overrideSetting(std::string_view key, const std::string& text);
void overrideSetting(std::string_view key, const char* text);
void overrideSetting(std::string_view key, double number);
void overrideSetting(std::string_view key, int number);
void overrideSetting(std::string_view key, long long number);
void overrideSetting(std::string_view key, bool on);

}  // namespace platform
