/*
 * Reads a JSON value as int or float by testing its type in turn, with zero as the fallback.
 * Integers beyond the range of int stop at its limits instead of wrapping.
 */
#include "app/NSNullNullCast.h"

#include "platform/foundation/Value.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace platform;

namespace {
int clampToInt(double d) {
    // Only NaN differs from itself. std::clamp would let it through, and casting it to int is
    // undefined.
    if (d != d) return 0;
    return static_cast<int>(std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

int NSNullNullCast::intValue(const Value& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        long long n = value.get<long long>();
        return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Unsigned and floating values come here: 3000000000 gives 2147483647, 2.9 gives 2.
    if (value.is_number()) return clampToInt(value.get<double>());
    if (value.is_string()) return clampToInt(double(std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10)));
    return 0;
}

float NSNullNullCast::floatValue(const Value& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return std::strtof(value.get_ref<const std::string&>().c_str(), nullptr);
    return 0.0f;
}
