#pragma once
// The province and city list of the large-amount upgrade, read from
// "ProviceCity.xml" in QuorinLibBundle.bundle on every call.
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class ProvinceMgr {
public:
    std::optional<platform::Bytes> GetXMLData(const std::string& fileName) const;
    // Province name -> id; a later province of the same name wins.
    std::map<std::string, std::string> GetProvinces() const;
    // City name -> id of the first province of exactly that name; empty without one.
    std::map<std::string, std::string> GetCitiesOfProvice(const std::string& province) const;

    // The same readings of a file's bytes.
    static std::map<std::string, std::string> provincesIn(const std::optional<platform::Bytes>& data);
    static std::map<std::string, std::string> citiesIn(const std::optional<platform::Bytes>& data,
                                                       const std::string& province);
};
