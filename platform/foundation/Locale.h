#pragma once
// A locale by its identifier ("zh_CN", "en_US", "en_US_POSIX"). It decides
// month and weekday names of formatters and the first weekday of calendars.
#include <string>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace platform {

class Locale {
public:
    explicit Locale(std::string identifier);

    // The device's locale: the setting "device.locale"; an empty value means
    // the machine's locale (LANG).
    static Locale current();
    // For fixed machine-readable texts: English names, no user preferences.
    static Locale posix();

    const std::string& identifier() const { return identifier_; }
    icu::Locale icuLocale() const;

    bool operator==(const Locale& other) const = default;

private:
    std::string identifier_;
};

}  // namespace platform
