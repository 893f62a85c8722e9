#pragma once
// Where the user is: one position per request, turned into province, city,
// city code and address by reverse geocoding, and mapped onto the province's
// city table (resource "ProvinceCities.json": eleven area codes, index 0 the
// provincial capital and the default, with the string-table keys of their
// names). The last result persists in top-level user defaults.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/location/LocationManager.h"

inline constexpr const char* kLocProvince = "kLocProvince";
inline constexpr const char* kLocCityCode = "kLocCityCode";
inline constexpr const char* kLocCityName = "kLocCityName";
inline constexpr const char* kLocLatitude = "kLocLatitude";
inline constexpr const char* kLocLongitude = "kLocLongitude";
inline constexpr const char* kLocAddress = "kLocAddress";
inline constexpr const char* kSelCityCode = "kSelCityCode";
inline constexpr const char* kSelCityName = "kSelCityName";

class UserLocationDelegate {
public:
    virtual ~UserLocationDelegate() = default;
    // Success with no error, or failure with the service's error.
    virtual void onUserLocationUpdatedError(bool /*updated*/, const std::optional<platform::Error>& /*error*/) {}
};

class UserLocation : public platform::LocationManagerDelegate, public std::enable_shared_from_this<UserLocation> {
public:
    // init: the city table, the persisted fields, the platform location manager.
    static std::shared_ptr<UserLocation> create();

    const std::string& province() const { return province_; }
    const std::string& cityCode() const { return cityCode_; }
    const std::string& cityName() const { return cityName_; }  // without "市"
    const std::string& latitude() const { return latitude_; }   // "%f"
    const std::string& longitude() const { return longitude_; }
    const std::string& address() const { return address_; }
    const std::string& altitude() const { return altitude_; }   // "%.02f"; "0" on creation
    const std::string& selectedCityCode() const { return selectedCityCode_; }
    const std::string& selectedCityName() const { return selectedCityName_; }
    // In memory only (the merchant tab's city choice).
    void setSelectedCityName(const std::string& name) { selectedCityName_ = name; }

    std::shared_ptr<UserLocationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UserLocationDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<platform::LocationManager>& locationManager() const { return locationManager_; }
    // The map service's manager, created on first need.
    const std::shared_ptr<platform::LocationManager>& amapLM() const { return amapLM_; }
    const std::string& mapApiKey() const { return mapApiKey_; }

    const std::vector<std::string>& cityNameList() const { return cityNames_; }
    const std::vector<std::string>& cityCodeList() const { return cityCodes_; }

    // Starts one location request; the delegate hears how it ended.
    void updateUserLocation();
    // The code of the first city of that name, else the code at index 0.
    std::string getCityCodeByName(const std::string& name) const;
    // Whether the located city code is one of the table's.
    bool checkLocInKestal() const;
    // The top-level user-defaults text, or "" when missing, empty or only blanks.
    static std::string getUserDefaultValueWithKey(const std::string& key);

    void locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                           const std::vector<platform::Location>& locations) override;
    void locationManagerDidFailWithError(platform::LocationManager& manager, const platform::Error& error) override;

    void saveUserLocationInfo(const platform::Location& location);
    void saveUserRegeoCodeInfo(const platform::ReGeocode& regeocode);

private:
    UserLocation();
    void report(bool updated, const std::optional<platform::Error>& error);

    std::string province_, cityCode_, cityName_, latitude_, longitude_, address_;
    std::string altitude_ = "0";
    std::string selectedCityCode_, selectedCityName_;
    std::weak_ptr<UserLocationDelegate> delegate_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    std::shared_ptr<platform::LocationManager> amapLM_;
    std::string mapApiKey_;
    std::vector<std::string> cityNames_, cityCodes_;
};
