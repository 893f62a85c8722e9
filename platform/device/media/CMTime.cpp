/*
 * Builds, compares and serializes rational times whose flags decide whether value and timescale
 * mean anything. Conversions to seconds go through double, while equality of two numeric times
 * stays in integers. Invalid times come from a bad timescale or NaN and carry through range
 * arithmetic instead of raising an error.
 */
#include "platform/device/media/CMTime.h"

#include <cmath>
#include <limits>

#include "platform/foundation/Value.h"

namespace platform {

CMTime CMTime::make(std::int64_t value, std::int32_t timescale) {
    if (timescale <= 0) return invalid();
    return {value, timescale, kCMTimeFlags_Valid};
}

CMTime CMTime::makeWithSeconds(double seconds, std::int32_t timescale) {
    if (timescale <= 0 || std::isnan(seconds)) return invalid();
    if (std::isinf(seconds))
        return {0, 0, kCMTimeFlags_Valid | (seconds > 0 ? kCMTimeFlags_PositiveInfinity : kCMTimeFlags_NegativeInfinity)};
    const double units = seconds * timescale;
    CMTime t{static_cast<std::int64_t>(std::llround(units)), timescale, kCMTimeFlags_Valid};
    // The flag records that the unit count was not whole: 1.5 s at 600 is exactly 900, while 0.001
    // s is 0.6 units and becomes 1, flagged.
    if (static_cast<double>(t.value) != units) t.flags |= kCMTimeFlags_HasBeenRounded;
    return t;
}

double CMTime::seconds() const {
    if (!isValid() || (flags & kCMTimeFlags_Indefinite)) return std::numeric_limits<double>::quiet_NaN();
    if (flags & kCMTimeFlags_PositiveInfinity) return std::numeric_limits<double>::infinity();
    if (flags & kCMTimeFlags_NegativeInfinity) return -std::numeric_limits<double>::infinity();
    if (timescale == 0) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(value) / timescale;
}

Value CMTime::toValue() const { return {{"value", value}, {"timescale", timescale}, {"flags", flags}}; }

// Absent fields read as zero, and zero flags mean an invalid time.
CMTime CMTime::fromValue(const Value& v) {
    if (!v.is_object()) return invalid();
    return {v.value("value", std::int64_t(0)), v.value("timescale", std::int32_t(0)), v.value("flags", std::uint32_t(0))};
}

// Times are equal by the moment they name, not by their fields: 1/2 equals 300/600 because 1*600
// == 300*2. The products are 128 bits wide since a 64-bit value times a 32-bit scale can overflow
// 64 bits. Two invalid times are equal.
bool CMTime::operator==(const CMTime& other) const {
    if (isValid() != other.isValid()) return false;
    if (!isValid()) return true;
    if (isNumeric() && other.isNumeric())
        return static_cast<__int128>(value) * other.timescale == static_cast<__int128>(other.value) * timescale;
    return (flags & ~kCMTimeFlags_HasBeenRounded) == (other.flags & ~kCMTimeFlags_HasBeenRounded);
}

CMTime CMTimeRange::end() const {
    if (!start.isNumeric() || !duration.isNumeric()) return duration.isIndefinite() ? CMTime::indefinite() : CMTime::invalid();
    // The finer scale keeps more precision: 1/1 plus 300/600 gives 900/600.
    const std::int32_t scale = std::max(start.timescale, duration.timescale);
    return CMTime::makeWithSeconds(start.seconds() + duration.seconds(), scale);
}

Value CMTimeRange::toValue() const { return {{"start", start.toValue()}, {"duration", duration.toValue()}}; }

CMTimeRange CMTimeRange::fromValue(const Value& v) {
    return {CMTime::fromValue(v.value("start", Value())), CMTime::fromValue(v.value("duration", Value()))};
}

}  // namespace platform
