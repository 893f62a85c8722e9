#include "SyncLibary/CVAutoSyncStatusEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"

using platform::Value;

CVAutoSyncStatusEngine::CVAutoSyncStatusEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

CVAutoSyncStatusEngine::~CVAutoSyncStatusEngine() { cancelOperations(); }

Value CVAutoSyncStatusEngine::cgiParameters() {
    Value params = {{"device_id", CVUIDeviceHardware::getDeviceUUID()}, {"version_status", "0"}};
    if (auto session = CVOwner::share().session()) {
        params["session"] = *session;
        params["from"] = CVBasicManager::model()->SDKChannel();
    }
    return {{"jsonrpc", "2.0"}, {"method", "contact/sync/status"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params}};
}

void CVAutoSyncStatusEngine::queryStatusCompletionOnError(Completion completion, ErrorBlock error) {
    auto operation = engine_->postJSON(
        CVBasicManager::model()->sdkServerURL(), cgiParameters(),
        [completion, error](const std::shared_ptr<CVHttpOperation>& op) {
            const Value reply = op->responseJSON().value_or(Value());
            auto result = CVJSON::cv_jsonObjectForKey(reply, "result");
            if (result && result->is_object() && result->contains("status")) {
                if (completion) completion(CVJSON::integerValue((*result)["status"]) == 1);
                return;
            }
            const auto failure = CVJSON::replyError(reply);
            if (error) error(failure.code, failure.message);
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error& failure) {
            if (error) error(failure.code, failure.message);
        });
    if (operation) operations_.push_back(operation);
}

void CVAutoSyncStatusEngine::cancelOperations() {
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}
