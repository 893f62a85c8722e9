#pragma once
// Conversions between our UTF-8 strings and ICU's UTF-16 strings, shared by
// the ICU-based classes of this folder. Not for use outside platform/.
#include <cmath>
#include <string>
#include <string_view>

#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include "platform/foundation/Date.h"

namespace platform::icu_support {

// Ill-formed UTF-8 becomes U+FFFD, one per maximal ill-formed sequence.
inline icu::UnicodeString unicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

inline std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// ICU's milliseconds since 1970, rounded down. A date that is a whole
// millisecond but carries a rounding error from seconds arithmetic (…02.9999999)
// keeps its millisecond.
inline UDate udate(Date date) {
    const double ms = date.timeIntervalSince1970() * 1000.0;
    const double nearest = std::nearbyint(ms);
    return std::fabs(ms - nearest) < 1e-3 ? nearest : std::floor(ms);
}

inline Date dateFromUdate(UDate ms) { return Date::fromTimeIntervalSince1970(ms / 1000.0); }

inline std::string errorName(UErrorCode status) { return u_errorName(status); }

}  // namespace platform::icu_support
