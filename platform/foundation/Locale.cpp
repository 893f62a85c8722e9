/*
 * Holds just the identifier string and builds the ICU locale from it on each call.
 */
#include "platform/foundation/Locale.h"

#include <unicode/locid.h>

#include "platform/foundation/Settings.h"

namespace platform {

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

Locale Locale::current() {
    // Read on every call, so a changed setting reaches only locales made afterwards.
    std::string id = Settings::shared().string("device.locale");
    if (id.empty()) id = icu::Locale::getDefault().getName();
    return Locale(std::move(id));
}

Locale Locale::posix() { return Locale("en_US_POSIX"); }

icu::Locale Locale::icuLocale() const { return icu::Locale(identifier_.c_str()); }

}  // namespace platform
