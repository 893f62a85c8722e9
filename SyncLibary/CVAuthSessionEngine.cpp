#include "SyncLibary/CVAuthSessionEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"

using platform::Value;

CVAuthSessionEngine::CVAuthSessionEngine() = default;

CVAuthSessionEngine::~CVAuthSessionEngine() { cancelOperations(); }

CVHttpClientEngine& CVAuthSessionEngine::engine() {
    if (!engine_) engine_ = std::make_unique<CVHttpClientEngine>();
    return *engine_;
}

Value CVAuthSessionEngine::paramsDictionary(const std::string& session) {
    Value params = {{"session", session},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"device_id", CVUIDeviceHardware::getDeviceUUID()}};
    return {{"id", CVUIDeviceHardware::uuid()}, {"jsonrpc", "2.0"}, {"method", "auth/session"}, {"params", params}};
}

Value CVAuthSessionEngine::thirdPartyLoginParamsWithTokenTokenTypeSourceID(const std::string& token,
                                                                          const std::string& tokenType,
                                                                          const std::string& sourceID) {
    Value params = {{"client_id", "1"},
                    {"app_id", platform::Bundle::main()->bundleIdentifier()},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"token", token},
                    {"token_type", tokenType},
                    {"device_id", CVUIDeviceHardware::getDeviceUUID()},
                    {"sourceid", sourceID}};
    return {{"id", CVUIDeviceHardware::uuid()}, {"jsonrpc", "2.0"}, {"method", "auth/token/login"}, {"params", params}};
}

void CVAuthSessionEngine::startWithSessionOnSuccessOnError(const std::optional<std::string>& session,
                                                           UserIdBlock success, ErrorBlock error) {
    if (!session) throw platform::Exception(kCVInvalidArgumentException, "session could not be nil");
    auto operation = engine().postJSON(
        CVBasicManager::model()->sdkServerURL(), paramsDictionary(*session),
        [success, error](const std::shared_ptr<CVHttpOperation>& op) {
            CV_SYNC_LOG("{}", op->description());
            auto reply = CVJSON::objectFromCVJSONString(op->responseString()).value_or(Value());
            auto root = CVNetworkDataModel::objectWithJsonDic<CVNetworkDataRootNode>(reply);
            if (root->error()->code != 0) {
                if (error) error(root->error()->code, root->error()->message.value_or(""));
                return;
            }
            std::optional<std::string> userId;
            if (auto result = CVJSON::cv_jsonObjectForKey(reply, "result"))
                if (auto id = CVJSON::cv_jsonObjectForKey(*result, "user_id")) userId = CVJSON::stringValue(*id);
            if (success) success(userId);
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error&) {
            if (error) error(-1, kCVCheckNetworkText);
        });
    if (operation) operations_.push_back(operation);
}

void CVAuthSessionEngine::loginWithThirdPartyTokenTokenTypeSourceIDOnSuccessOnError(
    const std::optional<std::string>& token, const std::optional<std::string>& tokenType,
    const std::optional<std::string>& sourceID, ResultBlock success, ErrorBlock error) {
    if (!token) throw platform::Exception(kCVInvalidArgumentException, "token could not be nil");
    if (!tokenType) throw platform::Exception(kCVInvalidArgumentException, "tokenType could not be nil");
    if (!sourceID) throw platform::Exception(kCVInvalidArgumentException, "sourceID could not be nil");
    auto operation = engine().postJSON(
        CVBasicManager::model()->pimServerURLString(),
        thirdPartyLoginParamsWithTokenTokenTypeSourceID(*token, *tokenType, *sourceID),
        [success, error](const std::shared_ptr<CVHttpOperation>& op) {
            CV_SYNC_LOG("{}", op->description());
            auto reply = op->responseJSON().value_or(Value());
            auto root = CVNetworkDataModel::objectWithJsonDic<CVNetworkDataRootNode>(reply);
            if (root->error()->code != 0) {
                if (error) error(root->error()->code, root->error()->message.value_or(""));
                return;
            }
            if (success) success(CVJSON::cv_jsonObjectForKey(reply, "result"));
        },
        [error](const std::shared_ptr<CVHttpOperation>&, const platform::Error& failure) {
            if (error) error(failure.code, failure.message);
        });
    if (operation) operations_.push_back(operation);
}

void CVAuthSessionEngine::cancelOperations() {
    for (const auto& operation : operations_)
        if (!operation->isFinished()) operation->cancel();
    operations_.clear();
}
