#include "SyncLibary/CVGetPushMsgEngine.h"

#include "SyncLibary/CVApnsManager.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"

using platform::Value;

CVGetPushMsgEngine::CVGetPushMsgEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

CVGetPushMsgEngine::~CVGetPushMsgEngine() { cancelOperations(); }

Value CVGetPushMsgEngine::cgiParametersForGetPushMsg() {
    auto params = [this](const std::string& type) {
        auto& device = platform::Device::currentDevice();
        return Value{{"aoi_token", CVApnsManager::sharedManager().apnsDeviceToken()},
                     {"msg_id", msg_id},
                     {"session", CVOwner::share().session().value_or("")},
                     {"device_id", CVUIDeviceHardware::getDeviceUUID()},
                     {"mac", CVUIDeviceHardware::getMacAddress()},
                     {"from", CVBasicManager::model()->SDKChannel()},
                     {"imei", CVUIDeviceHardware::getDeviceUUID()},
                     {"brand", "iPhone"},
                     {"model", device.model()},
                     {"version", CVBasicManager::bundleVersion()},
                     {"os_version", device.systemVersion()},
                     {"client_id", "1"},
                     {"app_id", platform::Bundle::main()->bundleIdentifier()},
                     {"msg_type", type}};
    };
    auto call = [&params](const std::string& type) {
        return Value{{"jsonrpc", "2.0"}, {"method", "msg/push/get"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params(type)}};
    };
    Value batch = Value::array();
    if (!msg_id.empty()) {
        batch.push_back(call(""));
    } else {
        msg_id = "";
        for (const auto& type : messageTypes) batch.push_back(call(type));
    }
    return {{"post_content", batch}};
}

void CVGetPushMsgEngine::getPushMsgOnCompletionOnError(Completion completion, ErrorBlock error) {
    const Value parameters = cgiParametersForGetPushMsg();
    auto operation = engine_->operationWithURLStringParamsHttpMethod(CVBasicManager::model()->sdkServerURL(), parameters, "POST");
    if (!operation) return;
    operation->setCustomPostDataEncodingHandlerForType(
        [](const Value& p) { return CVJSON::CVJSONString(p["post_content"]).value_or("[]"); },
        "application/x-www-form-urlencoded");
    operation->addCompletionHandlerErrorHandler(
        [completion](const std::shared_ptr<CVHttpOperation>& op) {
            std::vector<Value> messages;
            auto reply = op->responseJSON();
            if (reply && reply->is_array())
                for (const auto& element : *reply) {
                    auto result = CVJSON::cv_jsonObjectForKey(element, "result");
                    if (!result || !result->is_object()) continue;
                    auto msg = CVJSON::cv_jsonObjectForKey(*result, "msg");
                    if (!msg) continue;
                    if (msg->is_array()) messages.insert(messages.end(), msg->begin(), msg->end());
                    else if (msg->is_object()) messages.push_back(*msg);
                }
            if (completion) completion(messages);
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error&) {
            if (error) error(-1, kCVNetworkFailureText);
        });
    operations_.push_back(operation);
    engine_->enqueueOperation(operation);
}

void CVGetPushMsgEngine::cancelOperations() {
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}
