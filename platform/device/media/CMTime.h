#pragma once
// Media time values: a rational number of seconds (value / timescale) with
// flags, so that a time can also be invalid (unknown) or indefinite (a live
// stream's duration).
#include <cstdint>
#include <optional>

#include "platform/foundation/ValueForward.h"

namespace platform {

enum CMTimeFlags : std::uint32_t {
    kCMTimeFlags_Valid = 1u << 0,
    kCMTimeFlags_HasBeenRounded = 1u << 1,
    kCMTimeFlags_PositiveInfinity = 1u << 2,
    kCMTimeFlags_NegativeInfinity = 1u << 3,
    kCMTimeFlags_Indefinite = 1u << 4,
};

struct CMTime {
    std::int64_t value = 0;
    std::int32_t timescale = 0;
    std::uint32_t flags = 0;

    static CMTime make(std::int64_t value, std::int32_t timescale);
    // Rounded to the nearest unit of `timescale`.
    static CMTime makeWithSeconds(double seconds, std::int32_t timescale);
    static CMTime invalid() { return {}; }
    static CMTime indefinite() { return {0, 0, kCMTimeFlags_Valid | kCMTimeFlags_Indefinite}; }
    static CMTime zero() { return {0, 1, kCMTimeFlags_Valid}; }

    bool isValid() const { return flags & kCMTimeFlags_Valid; }
    bool isIndefinite() const { return isValid() && (flags & kCMTimeFlags_Indefinite); }
    // Valid and a real number (neither indefinite nor infinite).
    bool isNumeric() const {
        return isValid() && !(flags & (kCMTimeFlags_Indefinite | kCMTimeFlags_PositiveInfinity |
                                       kCMTimeFlags_NegativeInfinity)) && timescale != 0;
    }
    // NaN for an invalid or indefinite time.
    double seconds() const;

    // {"value", "timescale", "flags"}: the form observed values take.
    Value toValue() const;
    static CMTime fromValue(const Value& v);

    bool operator==(const CMTime& other) const;
};

struct CMTimeRange {
    CMTime start;
    CMTime duration;

    CMTime end() const;
    // {"start", "duration"}.
    Value toValue() const;
    static CMTimeRange fromValue(const Value& v);
};

inline constexpr std::int32_t kCMTimeNanosecondTimescale = 1'000'000'000;

}  // namespace platform
