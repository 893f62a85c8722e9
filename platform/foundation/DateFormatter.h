#pragma once
// Formats and parses dates with Unicode patterns ("yyyy-MM-dd HH:mm:ss",
// "yyyyMMdd", "MM月dd日", "EEEE", ...) in a time zone and a locale. A new
// formatter works in the device's zone and locale. Parsing is strict: the
// whole text must match the pattern and every field must be in range.
// Once set up, one formatter may be used from several threads.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace platform {

class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string pattern);
    DateFormatter(std::string pattern, TimeZone zone, Locale locale = Locale::current());
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    ~DateFormatter();

    const std::string& dateFormat() const { return pattern_; }
    void setDateFormat(std::string pattern);
    const TimeZone& timeZone() const { return zone_; }
    void setTimeZone(TimeZone zone);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    // A lenient formatter accepts out-of-range fields ("2016-02-30" is 1 March).
    bool isLenient() const { return lenient_; }
    void setLenient(bool lenient);

    std::string stringFromDate(Date date) const;
    // Nothing when the text does not match the pattern.
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    void rebuild();

    std::string pattern_;
    TimeZone zone_;
    Locale locale_;
    bool lenient_ = false;
    // ICU formats and parses on a copy of its calendar, so const use from
    // several threads needs no lock.
    std::unique_ptr<icu::SimpleDateFormat> format_;
};

}  // namespace platform
