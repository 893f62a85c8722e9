#include "SyncLibary/CVLogoutEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Bundle.h"

using platform::Value;

CVLogoutEngine::CVLogoutEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

CVLogoutEngine::~CVLogoutEngine() { cancelOperations(); }

Value CVLogoutEngine::cgiParametersForRegister() {
    Value params = Value::object();
    if (auto session = CVOwner::share().session()) {
        params["session"] = *session;
        params["from"] = CVBasicManager::model()->SDKChannel();
        params["version"] = CVBasicManager::bundleVersion();
        params["device_id"] = CVUIDeviceHardware::getDeviceUUID();
        params["client_id"] = "1";
        params["aoi_token"] = CVUtility::shared().deviceToken();
        params["app_id"] = platform::Bundle::main()->bundleIdentifier();
    }
    return {{"jsonrpc", "2.0"}, {"method", "auth/logout"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params}};
}

void CVLogoutEngine::logoutCompletionOnError(Completion completion, ErrorBlock error) {
    static constexpr const char* kName = "CVLogoutEngine";
    auto operation = engine_->postJSON(
        CVBasicManager::model()->sdkServerURL(), cgiParametersForRegister(),
        [completion, error](const std::shared_ptr<CVHttpOperation>& op) {
            CV_SYNC_LOG("{}", op->description());
            const Value reply = CVJSON::objectFromCVJSONString(op->responseString()).value_or(Value());
            if (CVJSON::nonEmptyString(reply, "result")) {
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

void CVLogoutEngine::cancelOperations() {
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}
