/*
 * Copies city names and codes out of the user location and answers lookups from that copy. The two
 * lists are matched by position.
 */
#include "features/merchants/MerchantCityTable.h"

#include <algorithm>

#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "platform/foundation/Value.h"

MerchantCityTable MerchantCityTable::current() {
    auto location = AppManager::defaultManager()->userLocation();
    if (!location) location = UserLocation::create();
    MerchantCityTable table;
    table.names_ = location->cityNameList();
    table.codes_ = location->cityCodeList();
    return table;
}

platform::Value MerchantCityTable::areaArray() const {
    platform::Value areas = platform::Value::array();
    // The codes set the length: with 3 codes and 2 names the third entry has an empty cityname,
    // and names past the last code are dropped.
    for (std::size_t i = 0; i < codes_.size(); ++i)
        areas.push_back({{"cityname", i < names_.size() ? names_[i] : std::string()}, {"citycode", codes_[i]}});
    return areas;
}

std::optional<std::size_t> MerchantCityTable::indexOfName(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) return std::nullopt;
    return std::size_t(it - names_.begin());
}
