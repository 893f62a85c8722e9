#pragma once
// A position fix and what reverse geocoding says about a position.
#include <string>

#include "platform/foundation/Date.h"

namespace platform {

struct Location {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;            // metres
    double horizontalAccuracy = 0;  // metres; negative: the fix is not valid
    double verticalAccuracy = 0;
    Date timestamp;
};

struct ReGeocode {
    std::string formattedAddress;
    std::string country;
    std::string province;
    std::string city;
    std::string district;
    std::string township;
    std::string street;
    std::string number;
    std::string POIName;
    std::string citycode;  // the city's telephone area code, with its leading zero
    std::string adcode;    // the administrative division code
};

}  // namespace platform
