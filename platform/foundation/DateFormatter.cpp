/*
 * Wraps an ICU SimpleDateFormat built from four settings: pattern, zone, locale and leniency.
 * Constructors, copies and setters store the settings and then call rebuild(), which replaces the
 * ICU object as a whole. Formatting and parsing read that object without changing it, so a setter
 * must not run while another thread uses the same formatter.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>

#include <unicode/smpdtfmt.h>

#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Log.h"

namespace platform {

DateFormatter::DateFormatter() : DateFormatter(std::string()) {}

DateFormatter::DateFormatter(std::string pattern)
    : DateFormatter(std::move(pattern), TimeZone::device(), Locale::current()) {}

DateFormatter::DateFormatter(std::string pattern, TimeZone zone, Locale locale)
    : pattern_(std::move(pattern)), zone_(std::move(zone)), locale_(std::move(locale)) {
    rebuild();
}

// The ICU object sits in a unique_ptr and is not shared: a copy takes the settings and builds its
// own, so later setters on one formatter leave the other alone.
DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), zone_(other.zone_), locale_(other.locale_), lenient_(other.lenient_) {
    rebuild();
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        pattern_ = other.pattern_;
        zone_ = other.zone_;
        locale_ = other.locale_;
        lenient_ = other.lenient_;
        rebuild();
    }
    return *this;
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string pattern) {
    pattern_ = std::move(pattern);
    rebuild();
}

void DateFormatter::setTimeZone(TimeZone zone) {
    zone_ = std::move(zone);
    rebuild();
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    rebuild();
}

void DateFormatter::setLenient(bool lenient) {
    lenient_ = lenient;
    rebuild();
}

// Must follow each change of a setting, since the ICU object does not look at the members again. A
// pattern ICU rejects is logged and leaves `format_` null; from then on formatting gives empty
// text and parsing gives nothing, until a later setter brings a usable combination.
void DateFormatter::rebuild() {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu_support::unicode(pattern_), locale_.icuLocale(), status);
    if (U_FAILURE(status)) {
        Log::system().error("date pattern \"{}\" for locale {} is not usable: {}", pattern_, locale_.identifier(),
                            icu_support::errorName(status));
        format.reset();
    } else {
        format->setTimeZone(zone_.icuZone());
        format->setLenient(lenient_);
    }
    format_ = std::move(format);
}

std::string DateFormatter::stringFromDate(Date date) const {
    // An infinite or NaN date has no calendar fields to print, so it yields empty text just as an
    // unusable pattern does.
    if (!format_ || !std::isfinite(date.timeIntervalSince1970())) return {};
    icu::UnicodeString out;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    format_->format(icu_support::udate(date), out, position, status);
    if (U_FAILURE(status)) return {};
    return icu_support::utf8(out);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    const icu::UnicodeString input = icu_support::unicode(text);
    if (!format_) return std::nullopt;
    icu::ParsePosition position(0);
    const UDate ms = format_->parse(input, position);
    // ICU is content to stop before the end of the text, so the end position is checked as well:
    // with "yyyy-MM-dd", "2016-12-14x" parses up to index 10 of 11 and is refused. Both numbers
    // count UTF-16 units, not bytes of `text`.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return icu_support::dateFromUdate(ms);
}

}  // namespace platform
