/*
 * Turns one position fix into stored coordinates and a reverse-geocoded place, then matches that
 * place's city code against the bundled table. Control runs from updateUserLocation to the
 * platform manager's callback, on to a second manager that geocodes, and ends in report, which
 * tells the delegate. cityCodes_ and cityNames_ are parallel: one index means the same city in
 * both, and index 0 is the fallback, so neither may be empty. The place and coordinates go to user
 * defaults as they arrive, and the constructor reads them back.
 */
#include "app/UserLocation.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/NSStringUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

void storeText(const char* key, const std::string& value) { UserDefaults::standard().setObjectForKey(value, key); }

// Searches again from the point of each erasure, so adjacent occurrences go too: "广州市" becomes
// "广州".
std::string withoutCitySuffix(std::string name) {
    const std::string suffix = "市";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at)) name.erase(at, suffix.size());
    return name;
}

// stod reads the leading number, so "7.1.2" gives 7.1. Text without a number gives 0, which
// callers then treat as a system below 8.
double systemMajorVersion() {
    try {
        return std::stod(Settings::shared().string("device.system_version"));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// A shared_ptr must own the object, or weak_from_this would be empty and the location callbacks
// would have no target. The private constructor rules out make_shared.
std::shared_ptr<UserLocation> UserLocation::create() { return std::shared_ptr<UserLocation>(new UserLocation()); }

UserLocation::UserLocation() {
    auto bundle = Bundle::main();
    auto path = bundle->pathForResource("ProvinceCities", "json");
    auto text = path ? Files::readText(*path) : std::nullopt;
    // With exceptions off, malformed JSON gives a value that is no object, so it ends in the
    // empty-table case below.
    Value table = text ? Value::parse(*text, nullptr, false) : Value();
    if (table.is_object() && table.value("cities", Value()).is_array()) {
        for (const auto& city : table["cities"]) {
            cityCodes_.push_back(city.value("code", std::string()));
            cityNames_.push_back(bundle->localizedString(city.value("name", std::string())));
        }
    }
    // One blank entry keeps index 0 valid for the lookups that fall back to it.
    if (cityCodes_.empty()) {
        Log::system().error("ProvinceCities.json missing or unreadable: the city table is empty");
        cityCodes_.push_back("");
        cityNames_.push_back("");
    }

    mapApiKey_ = Settings::shared().string("location.map_api_key");

    selectedCityCode_ = getUserDefaultValueWithKey(kSelCityCode);
    selectedCityName_ = getUserDefaultValueWithKey(kSelCityName);
    // The stored code alone decides: without it a stored name is replaced as well, so code and
    // name stay a pair.
    if (selectedCityCode_.empty()) {
        selectedCityCode_ = cityCodes_[0];
        selectedCityName_ = cityNames_[0];
    }
    province_ = getUserDefaultValueWithKey(kLocProvince);
    cityCode_ = getUserDefaultValueWithKey(kLocCityCode);
    cityName_ = getUserDefaultValueWithKey(kLocCityName);
    latitude_ = getUserDefaultValueWithKey(kLocLatitude);
    longitude_ = getUserDefaultValueWithKey(kLocLongitude);
    address_ = getUserDefaultValueWithKey(kLocAddress);

    locationManager_ = LocationManager::create();  // altitude_ starts as "0"
}

std::string UserLocation::getUserDefaultValueWithKey(const std::string& key) {
    auto value = UserDefaults::standard().stringForKey(key);
    return NSStringUtils::isEmpty(value) ? std::string() : *value;
}

void UserLocation::updateUserLocation() {
    if (locationManager_->respondsToRequestWhenInUseAuthorization()) {
        Log::system().info("requestAlwaysAuthorization");
        locationManager_->requestWhenInUseAuthorization();
    }
    locationManager_->stopUpdatingLocation();
    // Needed for each request, because the update callback clears the delegate.
    locationManager_->setDelegate(weak_from_this());
    locationManager_->startUpdatingLocation();
    locationManager_->setDesiredAccuracy(kLocationAccuracyBest);
}

std::string UserLocation::getCityCodeByName(const std::string& name) const {
    auto it = std::find(cityNames_.begin(), cityNames_.end(), name);
    return it == cityNames_.end() ? cityCodes_[0] : cityCodes_[it - cityNames_.begin()];
}

// The empty test matters when the table holds only its blank entry, which an empty located code
// would otherwise match.
bool UserLocation::checkLocInKestal() const {
    return !cityCode_.empty() && std::find(cityCodes_.begin(), cityCodes_.end(), cityCode_) != cityCodes_.end();
}

void UserLocation::locationManagerDidUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) {
    if (locations.empty()) return;
    const Location& last = locations.back();
    saveUserLocationInfo(last);
    altitude_ = fmt::format("{:.2f}", last.altitude);
    Log::system().info("self.altitude====={}", altitude_);

    // Stopping and dropping the delegate after the first non-empty batch limits a request to one
    // fix.
    manager.stopUpdatingLocation();
    manager.setDelegate({});

    if (!amapLM_) {
        amapLM_ = LocationManager::create();
        amapLM_->setDesiredAccuracy(manager.desiredAccuracy());
        amapLM_->setLocationTimeout(2);
        amapLM_->setReGeocodeTimeout(3);
    }
    // A weak pointer keeps a pending geocode from prolonging this object's life; if the object is
    // gone, the answer is dropped.
    std::weak_ptr<UserLocation> weak = weak_from_this();
    amapLM_->requestLocationWithReGeocode(true, [weak](std::optional<Location>, std::optional<ReGeocode> regeocode,
                                                       std::optional<Error> error) {
        auto self = weak.lock();
        if (!self) return;
        // A geocode counts as success even if an error came with it. The values are saved before
        // the report, so the delegate can read them at once.
        if (regeocode) {
            self->saveUserRegeoCodeInfo(*regeocode);
            self->report(true, std::nullopt);
        } else {
            self->report(false, error);
        }
    });
}

void UserLocation::locationManagerDidFailWithError(LocationManager&, const Error& error) { report(false, error); }

void UserLocation::report(bool updated, const std::optional<Error>& error) {
    if (auto listener = delegate()) listener->onUserLocationUpdatedError(updated, error);
}

void UserLocation::saveUserLocationInfo(const Location& location) {
    // Both values must be above zero. Otherwise the earlier coordinates stay, in memory and in
    // defaults, and the caller still goes on to geocode.
    if (!(location.latitude > 0 && location.longitude > 0)) return;
    latitude_ = fmt::format("{:f}", location.latitude);
    longitude_ = fmt::format("{:f}", location.longitude);
    storeText(kLocLatitude, latitude_);
    storeText(kLocLongitude, longitude_);
    UserDefaults::standard().synchronize();
}

void UserLocation::saveUserRegeoCodeInfo(const ReGeocode& regeocode) {
    std::string address = systemMajorVersion() < 8
                              ? regeocode.province + regeocode.city + regeocode.district + regeocode.street +
                                    regeocode.number + regeocode.POIName
                              : regeocode.formattedAddress;
    cityName_ = withoutCitySuffix(regeocode.city);
    province_ = regeocode.province;
    cityCode_ = regeocode.citycode;
    address_ = address;
    // The located city replaces an earlier selection. If its code is not in the table, the
    // selection becomes index 0 while cityCode_ keeps the located code, so checkLocInKestal can
    // still answer false.
    selectedCityCode_ = cityCode_;
    auto it = std::find(cityCodes_.begin(), cityCodes_.end(), selectedCityCode_);
    if (!selectedCityCode_.empty() && it != cityCodes_.end()) {
        selectedCityName_ = cityNames_[it - cityCodes_.begin()];
    } else {
        selectedCityCode_ = cityCodes_[0];
        selectedCityName_ = cityNames_[0];
    }
    storeText(kLocProvince, province_);
    storeText(kLocCityCode, cityCode_);
    storeText(kLocCityName, cityName_);
    storeText(kSelCityCode, selectedCityCode_);
    storeText(kSelCityName, selectedCityName_);
    storeText(kLocAddress, address_);
    UserDefaults::standard().synchronize();
}
