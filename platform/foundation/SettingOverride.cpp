#include "platform/foundation/SettingOverride.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

void overrideSetting(std::string_view key, const std::string& text) { Settings::shared().set(key, text); }
void overrideSetting(std::string_view key, const char* text) { Settings::shared().set(key, text); }
void overrideSetting(std::string_view key, double number) { Settings::shared().set(key, number); }
void overrideSetting(std::string_view key, int number) { Settings::shared().set(key, number); }
void overrideSetting(std::string_view key, long long number) { Settings::shared().set(key, number); }
void overrideSetting(std::string_view key, bool on) { Settings::shared().set(key, on); }

ScopedSetting::ScopedSetting(std::string key, const Value& value)
    : key_(std::move(key)), old_(std::make_unique<const Value>(Settings::shared().value(key_))) {
    Settings::shared().set(key_, value);
}
ScopedSetting::ScopedSetting(std::string key, const std::string& text) : ScopedSetting(std::move(key), Value(text)) {}
ScopedSetting::ScopedSetting(std::string key, const char* text) : ScopedSetting(std::move(key), Value(text)) {}
ScopedSetting::ScopedSetting(std::string key, double number) : ScopedSetting(std::move(key), Value(number)) {}
ScopedSetting::ScopedSetting(std::string key, int number) : ScopedSetting(std::move(key), Value(number)) {}
ScopedSetting::ScopedSetting(std::string key, long long number) : ScopedSetting(std::move(key), Value(number)) {}
ScopedSetting::ScopedSetting(std::string key, bool on) : ScopedSetting(std::move(key), Value(on)) {}
ScopedSetting::ScopedSetting(std::string key, std::nullptr_t) : ScopedSetting(std::move(key), Value()) {}

ScopedSetting::~ScopedSetting() { Settings::shared().set(key_, *old_); }

}  // namespace platform
