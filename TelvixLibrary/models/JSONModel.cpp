#include "TelvixLibrary/models/JSONModel.h"

#include <cmath>
#include <cstdint>

std::optional<std::string> JSONModelText(const platform::Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole numbers in decimal; one past the integers' range keeps its own form (the cast would be undefined).
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return std::nullopt;
}
