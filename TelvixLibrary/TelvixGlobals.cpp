#include "TelvixLibrary/TelvixGlobals.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <cstdio>
#include <regex>

#include "TelvixLibrary/XUIPostionTip.h"
#include "TelvixLibrary/models/JSONModel.h"
#include "platform/device/location/LocationManager.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

using platform::Value;

namespace {
constexpr const char* kTimestampPattern = "yyyyMMddHHmmss";
constexpr const char* kUnknownCity = "无法定位当前城市";

std::optional<std::string> infoText(const char* key) {
    auto value = platform::Bundle::main()->infoValue(key);
    if (value && value->is_string()) return value->get<std::string>();
    return std::nullopt;
}
}  // namespace

// The lookup's delegate: the first fix stops the updates and is turned into the city.
class TelvixLocationDelegate : public platform::LocationManagerDelegate {
public:
    void locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                           const std::vector<platform::Location>& locations) override {
        manager.stopUpdatingLocation();
        if (locations.empty()) return;
        const auto& last = locations.back();
        auto place = platform::LocationManager::reverseGeocode(last.latitude, last.longitude);
        if (!place) {
            platform::Log::system().info("No location and error return");
            return;
        }
        std::string city = place->city.empty() ? kUnknownCity : place->city;
        TelvixGlobals::sharedInstance().setCurrentCity(city);
        platform::Log::system().info("city: {}, place: {}", city, place->formattedAddress);
    }
    // A failed fix leaves the city as it was.
    void locationManagerDidFailWithError(platform::LocationManager&, const platform::Error&) override {}
};

TelvixGlobals& TelvixGlobals::sharedInstance() {
    static TelvixGlobals instance;
    return instance;
}

TelvixGlobals::TelvixGlobals() : locationDelegate_(std::make_shared<TelvixLocationDelegate>()) {}

std::optional<std::string> TelvixGlobals::uidText(const Value& uid) { return JSONModelText(uid); }

const std::vector<std::string>& TelvixGlobals::wordfilterArray() {
    if (!wordfilterArray_.empty()) return wordfilterArray_;
    auto bundle = platform::Bundle::main();
    auto path = bundle->pathForResource("wordfilter", "txt");
    if (!path) return wordfilterArray_;
    auto text = platform::Files::readText(*path);
    if (!text) return wordfilterArray_;
    std::string separator = bundle->localizedString("\n", "Localizable", "\n");
    if (separator.empty()) separator = "\n";
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        auto end = text->find(separator, start);
        words.push_back(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    wordfilterArray_ = std::move(words);
    return wordfilterArray_;
}

void TelvixGlobals::locate() {
    using platform::AuthorizationStatus;
    using platform::LocationManager;
    if (locationServiceVisible() || LocationManager::authorizationStatus() == AuthorizationStatus::NotDetermined) {
        locationManager_ = LocationManager::create();
        locationManager_->setDelegate(locationDelegate_);
        if (platform::Device::currentDevice().systemVersionNumber() >= 8.0)
            locationManager_->requestWhenInUseAuthorization();
        locationManager_->startUpdatingLocation();
        return;
    }
    std::string name = getAppName();
    if (systemServiceVisible()) XUIPostionTip::showAppSettingWithAppName(name);
    else if (appServiceVisible()) XUIPostionTip::showSysLocationSettingWithAppName(name);
}

std::optional<platform::Date> TelvixGlobals::dateFromString(const std::string& text) {
    return platform::DateFormatter(kTimestampPattern).dateFromString(text);
}

std::string TelvixGlobals::locationTimeString() {
    return platform::DateFormatter(kTimestampPattern).stringFromDate(platform::Date::now());
}

std::string TelvixGlobals::locationTimeAddSecondString(double seconds) {
    return platform::DateFormatter(kTimestampPattern).stringFromDate(platform::Date::now() + seconds);
}

std::string TelvixGlobals::getNetWorkStates() {
    switch (platform::Reachability::forInternetConnection()->currentStatus()) {
    case platform::ReachabilityStatus::None: return "无网络";
    case platform::ReachabilityStatus::WiFi: return "WIFI";
    case platform::ReachabilityStatus::Cellular: break;
    }
    auto radio = platform::CTTelephonyNetworkInfo().currentRadioAccessTechnology();
    if (!radio || radio->empty()) return "";
    if (*radio == platform::CTRadioAccessTechnologyGPRS || *radio == platform::CTRadioAccessTechnologyEdge ||
        *radio == platform::CTRadioAccessTechnologyCDMA1x)
        return "2G";
    if (*radio == platform::CTRadioAccessTechnologyLTE) return "4G";
    return "3G";
}

double TelvixGlobals::getDPScale() { return platform::Screen::mainScreen().bounds().width() / 360.0; }

bool TelvixGlobals::checkDovra() {
    auto carrier = platform::CTTelephonyNetworkInfo().subscriberCellularProvider();
    return carrier && carrier->mobileNetworkCode == platform::Settings::shared().string("telvix.dovra_network_code");
}

bool TelvixGlobals::systemServiceVisible() { return platform::LocationManager::locationServicesEnabled(); }

bool TelvixGlobals::appServiceVisible() {
    auto status = platform::LocationManager::authorizationStatus();
    return status == platform::AuthorizationStatus::AuthorizedAlways ||
           status == platform::AuthorizationStatus::AuthorizedWhenInUse;
}

bool TelvixGlobals::locationServiceVisible() { return systemServiceVisible() && appServiceVisible(); }

std::string TelvixGlobals::getAppName() {
    if (auto name = infoText("CFBundleDisplayName")) return *name;
    return infoText("CFBundleName").value_or("");
}

std::optional<std::string> TelvixGlobals::interfaceAddress(const std::string& separator, std::string* failure) {
    auto fail = [failure](const char* why) -> std::optional<std::string> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    if (::if_nametoindex("en0") == 0) return fail("if_nametoindex failure");
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return fail("sysctl mgmtInfoBase failure");
    std::optional<std::string> result;
    for (auto* a = list; a && !result; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || std::string(a->ifa_name) != "en0") continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (link->sll_halen < 6) continue;
        std::string text;
        for (int i = 0; i < 6; ++i) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", link->sll_addr[i]);
            text += (i ? separator : "") + digits;
        }
        result = text;
    }
    ::freeifaddrs(list);
    return result ? result : fail("sysctl msgBuffer failure");
}

std::optional<std::string> TelvixGlobals::macaddress() {
    std::string failure;
    auto address = interfaceAddress("", &failure);
    if (!address) platform::Log::system().info("Error: {}", failure);
    return address;
}

std::map<std::string, std::string> TelvixGlobals::getIPAddresses() {
    std::map<std::string, std::string> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return addresses;
    for (auto* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ifa_addr->sa_family == AF_INET) {
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
            addresses[std::string(a->ifa_name) + "/ipv4"] = text;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr, text, sizeof text);
            addresses[std::string(a->ifa_name) + "/ipv6"] = text;
        }
    }
    ::freeifaddrs(list);
    return addresses;
}

bool TelvixGlobals::isValidatIP(const std::string& text) {
    static const std::regex pattern(
        R"(^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$)");
    return std::regex_match(text, pattern);
}

std::string TelvixGlobals::getIPAddress(bool preferIPv4) {
    std::vector<std::string> order;
    for (const char* name : {"utun0", "en0", "pdp_ip0"}) {
        std::string v4 = std::string(name) + "/ipv4", v6 = std::string(name) + "/ipv6";
        if (preferIPv4) order.insert(order.end(), {v4, v6});
        else order.insert(order.end(), {v6, v4});
    }
    auto addresses = getIPAddresses();
    std::string logged;
    for (const auto& [key, address] : addresses) logged += key + " = " + address + "; ";
    platform::Log::system().debug("addresses: {}", logged);
    for (const auto& key : order) {
        auto it = addresses.find(key);
        if (it != addresses.end() && isValidatIP(it->second)) return it->second;
    }
    return "0.0.0.0";
}
