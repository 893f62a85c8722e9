#pragma once
// The province's cities in the order of the user location's table: the
// merchant screens' city lists and their codes.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class MerchantCityTable {
public:
    // The shared user location's table, or a freshly read one before it exists.
    static MerchantCityTable current();

    const std::vector<std::string>& citynameArray() const { return names_; }
    const std::vector<std::string>& citycodeArray() const { return codes_; }
    std::size_t size() const { return codes_.size(); }
    // [{"cityname", "citycode"}] in table order.
    platform::Value areaArray() const;
    // Position of the first city of that name, or nothing.
    std::optional<std::size_t> indexOfName(const std::string& name) const;

private:
    std::vector<std::string> names_, codes_;
};
