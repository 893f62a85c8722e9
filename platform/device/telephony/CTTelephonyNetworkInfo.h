#pragma once
// The SIM's carrier and the radio the phone is on. The values come from the
// settings "device.carrier_*" and "device.radio_access_technology" (empty: no
// SIM, no cellular radio); tests change them, and a change of radio posts
// CTRadioAccessTechnologyDidChangeNotification with the new technology as its
// object, as the phone does.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* CTRadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char* CTRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevA = "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevB = "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char* CTRadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";
inline constexpr const char* CTRadioAccessTechnologyDidChangeNotification = "CTRadioAccessTechnologyDidChangeNotification";

struct CTCarrier {
    std::string carrierName;
    std::string mobileCountryCode;
    std::string mobileNetworkCode;
    std::string isoCountryCode;
    bool allowsVOIP = true;
};

class CTTelephonyNetworkInfo {
public:
    CTTelephonyNetworkInfo();
    ~CTTelephonyNetworkInfo();

    // Nothing without a SIM.
    std::optional<CTCarrier> subscriberCellularProvider() const;
    // Nothing when the phone is not on a cellular radio.
    std::optional<std::string> currentRadioAccessTechnology() const;
    // Runs (on the main queue) when the SIM's carrier changes.
    void setSubscriberCellularProviderDidUpdateNotifier(std::function<void(const std::optional<CTCarrier>&)> notifier);

    // The phone changes (tests): a new SIM or none, another radio or none.
    static void setCarrier(std::optional<CTCarrier> carrier);
    static void setRadioAccessTechnology(std::optional<std::string> technology);
    // Back to what the settings say.
    static void reset();

private:
    std::shared_ptr<std::function<void(const std::optional<CTCarrier>&)>> notifier_;
};

}  // namespace platform
