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

}  // namespace platform
