#pragma once
// Registers the device with the contacts-sync service ("device/reg"): its
// identifier, push token and a description of the hardware. A success leaves
// a memo that the push manager reads: the flag in user defaults, the device
// identifier and push token registered in the keychain (CVUtility::storeToken).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

inline constexpr const char* kApnsDeviceRegistered = "apns_device_registered";
inline constexpr const char* kApnsDeviceRegisteredToken = "apns_device_registered_token";
inline constexpr const char* kApnsAoiToken = "apns_aoi_token";

class CVRegisterDeviceEngine {
public:
    using Completion = std::function<void()>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVRegisterDeviceEngine();
    ~CVRegisterDeviceEngine();
    CVRegisterDeviceEngine(const CVRegisterDeviceEngine&) = delete;
    CVRegisterDeviceEngine& operator=(const CVRegisterDeviceEngine&) = delete;

    void registerOnCompletionOnError(Completion completion, ErrorBlock error);
    platform::Value cgiParametersForRegister();
    // The model name sent at registration ("iPhone7,2" is "iPhone 6 ").
    static std::string getCurrentDeviceModel();
    // Cancels every operation started, finished or not.
    void cancelOperations();

private:
    CVHttpClientEngine& engine();
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
