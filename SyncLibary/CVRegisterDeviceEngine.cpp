#include "SyncLibary/CVRegisterDeviceEngine.h"

#include <map>

#include <fmt/ranges.h>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/UncaughtExceptions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"

using platform::Value;

CVRegisterDeviceEngine::CVRegisterDeviceEngine() = default;

CVRegisterDeviceEngine::~CVRegisterDeviceEngine() { cancelOperations(); }

CVHttpClientEngine& CVRegisterDeviceEngine::engine() {
    if (!engine_) engine_ = std::make_unique<CVHttpClientEngine>();
    return *engine_;
}

std::string CVRegisterDeviceEngine::getCurrentDeviceModel() {
    static const std::map<std::string, std::string> models = {
        {"iPhone1,1", "iPhone 2G (A1203)"},   {"iPhone1,2", "iPhone 3G (A1241/A1324)"},
        {"iPhone2,1", "iPhone 3GS (A1303/A1325)"},
        {"iPhone3,1", "iPhone 4 "},           {"iPhone3,2", "iPhone 4 "},       {"iPhone3,3", "iPhone 4 "},
        {"iPhone4,1", "iPhone 4S "},          {"iPhone5,1", "iPhone 5 "},       {"iPhone5,2", "iPhone 5 "},
        {"iPhone5,3", "iPhone 5c "},          {"iPhone5,4", "iPhone 5c "},      {"iPhone6,1", "iPhone 5s "},
        {"iPhone6,2", "iPhone 5s "},          {"iPhone7,1", "iPhone 6 Plus "},  {"iPhone7,2", "iPhone 6 "},
        {"iPhone8,1", "iPhone 6S"},           {"iPhone8,2", "iPhone 6S Plus"},  {"iPhone8,3", "iPhone SE"},
        {"iPhone8,4", "iPhone SE"},           {"iPod1,1", "iPod Touch 1G "},    {"iPod2,1", "iPod Touch 2G "},
        {"iPod3,1", "iPod Touch 3G "},        {"iPod4,1", "iPod Touch 4G "},    {"iPod5,1", "iPod Touch 5G "},
        {"iPad1,1", "iPad 1G "},              {"iPad2,1", "iPad 2 "},           {"iPad2,2", "iPad 2 "},
        {"iPad2,3", "iPad 2 "},               {"iPad2,4", "iPad 2 "},           {"iPad2,5", "iPad Mini 1G "},
        {"iPad2,6", "iPad Mini 1G "},         {"iPad2,7", "iPad Mini 1G "},     {"iPad3,1", "iPad 3 (A1416)"},
        {"iPad3,2", "iPad 3 (A1403)"},        {"iPad3,3", "iPad 3 (A1430)"},    {"iPad3,4", "iPad 4 (A1458)"},
        {"iPad3,5", "iPad 4 "},               {"iPad3,6", "iPad 4 "},           {"iPad4,1", "iPad Air "},
        {"iPad4,2", "iPad Air "},             {"iPad4,3", "iPad Air "},         {"iPad4,4", "iPad Mini 2G "},
        {"iPad4,5", "iPad Mini 2G "},         {"iPad4,6", "iPad Mini 2G "},     {"i386", "iPhone Simulator"},
        {"x86_64", "iPhone Simulator"},
    };
    const std::string machine = CVUIDeviceHardware::platform();
    auto found = models.find(machine);
    return found == models.end() ? machine : found->second;
}

Value CVRegisterDeviceEngine::cgiParametersForRegister() {
    Value params = Value::object();
    params["aoi_token"] = CVUtility::shared().deviceToken();
    params["device_id"] = CVUIDeviceHardware::getDeviceUUID();
    params["mac"] = CVUIDeviceHardware::getMacAddress();
    params["from"] = CVBasicManager::model()->SDKChannel();
    params["imei"] = CVUIDeviceHardware::getDeviceUUID();
    params["brand"] = "iPhone";
    params["model"] = getCurrentDeviceModel();
    params["version"] = CVBasicManager::bundleVersion();
    params["os_version"] = platform::Device::currentDevice().systemVersion();
    params["app_id"] = platform::Bundle::main()->bundleIdentifier();
    params["client_id"] = "1";
    Value request = {{"jsonrpc", "2.0"}, {"method", "device/reg"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params}};
    CV_SYNC_LOG("{}", request.dump());
    return request;
}

void CVRegisterDeviceEngine::registerOnCompletionOnError(Completion completion, ErrorBlock error) {
    static constexpr const char* kName = "-[CVRegisterDeviceEngine registerOnCompletion:onError:]";
    CV_SYNC_LOG("{}，{}", kName, fmt::join(UncaughtExceptions::backtrace(), "\n"));
    auto operation = engine().postJSON(
        CVBasicManager::model()->sdkServerURL(), cgiParametersForRegister(),
        [completion, error](const std::shared_ptr<CVHttpOperation>& op) {
            CV_SYNC_LOG("{}", op->description());
            const std::string text = op->responseString();
            CV_SYNC_LOG("{}", text);
            auto reply = CVJSON::objectFromCVJSONString(text).value_or(Value());
            if (CVJSON::nonEmptyString(reply, "result")) {
                // What was registered first, then the flag that makes the push manager read it.
                CVUtility::storeToken(kApnsDeviceRegisteredToken, CVUIDeviceHardware::getDeviceUUID());
                CVUtility::storeToken(kApnsAoiToken, CVUtility::shared().deviceToken());
                auto& defaults = platform::UserDefaults::standard();
                defaults.setBoolForKey(true, kApnsDeviceRegistered);
                defaults.synchronize();
                if (completion) completion();
                return;
            }
            const auto [code, message] = CVJSON::replyError(reply);
            CV_SYNC_LOG("{} - errorCode: {}, errorMessage: {}", kName, code, message);
            if (error) error(code, message);
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error& failure) {
            CV_SYNC_LOG("{} - errorCode: {}, errorMessage: {}", kName, failure.code, failure.message);
            if (error) error(failure.code, failure.message);
        });
    if (operation) operations_.push_back(operation);
}

void CVRegisterDeviceEngine::cancelOperations() {
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}
