#include "TelvixLibrary/models/JSONModel.h"

std::optional<std::string> JSONModelText(const platform::Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return std::nullopt;
}
