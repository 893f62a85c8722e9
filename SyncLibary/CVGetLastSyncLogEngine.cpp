#include "SyncLibary/CVGetLastSyncLogEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"

using platform::Value;

CVGetLastSyncLogEngine::CVGetLastSyncLogEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

CVGetLastSyncLogEngine::~CVGetLastSyncLogEngine() { cancelOperations(); }

Value CVGetLastSyncLogEngine::cgiParametersForGetLastSyncLog() {
    Value params = Value::object();
    if (bigChangeFlag) {
        params = {{"big_change", *bigChangeFlag},
                  {"session", CVOwner::share().session().value_or("")},
                  {"device_id", CVUIDeviceHardware::getDeviceUUID()},
                  {"from", CVBasicManager::model()->SDKChannel()},
                  {"version", CVBasicManager::bundleVersion()}};
    }
    return {{"jsonrpc", "2.0"}, {"method", "contact/git/sync/lastlog"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params}};
}

void CVGetLastSyncLogEngine::getLastSyncLogWithFlagOnCompletionOnError(const std::optional<std::string>& flag,
                                                                      Completion completion, ErrorBlock error) {
    bigChangeFlag = flag;
    auto operation = engine_->postJSON(
        CVBasicManager::model()->pimServerURLString(), cgiParametersForGetLastSyncLog(),
        [completion, error](const std::shared_ptr<CVHttpOperation>& op) {
            const Value reply = op->responseJSON().value_or(Value());
            if (auto failure = CVJSON::cv_jsonObjectForKey(reply, "error"); failure && failure->is_object()) {
                auto message = CVJSON::cv_jsonObjectForKey(*failure, "message");
                if (error)
                    error(CVJSON::integerValue(failure->value("code", Value(0))),
                          message && message->is_string() ? message->get<std::string>() : std::string());
                return;
            }
            if (completion) completion(CVJSON::cv_jsonObjectForKey(reply, "result"));
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error&) {
            if (error) error(-1, kCVNetworkFailureText);
        });
    if (operation) operations_.push_back(operation);
}

void CVGetLastSyncLogEngine::cancelOperations() {
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}
