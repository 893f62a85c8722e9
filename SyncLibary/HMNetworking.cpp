#include "SyncLibary/HMNetworking.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"

using platform::Value;

HMNetworking::HMNetworking() : engine_(std::make_unique<CVHttpClientEngine>()) {
    successFilterBlock = [](const std::optional<Value>& reply) -> std::optional<Value> {
        if (!reply) return std::nullopt;
        return CVJSON::cv_jsonObjectForKey(*reply, "result");
    };
    failureFilterBlock = [this](const std::optional<Value>& reply) -> std::optional<platform::Error> {
        if (!reply) return std::nullopt;
        auto error = CVJSON::cv_jsonObjectForKey(*reply, "error");
        if (!error) return std::nullopt;
        long long code = -1;
        if (auto text = CVJSON::nonEmptyString(*error, "code")) code = CVJSON::integerValue(std::string_view(*text));
        std::string message = CVJSON::nonEmptyString(*error, "message").value_or(systemNetworkErrorDescription);
        return platform::Error{kHMNimbraErrorDomain, static_cast<long>(code), message};
    };
}

HMNetworking& HMNetworking::sharedInstance() {
    static auto* instance = new HMNetworking();
    return *instance;
}

CVHttpClientEngine& HMNetworking::engine() { return *sharedInstance().engine_; }

std::map<std::string, HMNetworking::Operation>& HMNetworking::key2Operations() {
    return sharedInstance().key2Operations_;
}

std::optional<Value> HMNetworking::paramWithMethod(const Value& params, const std::string& method) {
    if (method.empty()) {
        CV_SYNC_LOG("method.length == 0, method: {}", method);
        return std::nullopt;
    }
    Value merged = Value::object();
    merged["client_id"] = "1";
    if (auto session = CVOwner::share().session()) merged["session"] = *session;
    merged["from"] = CVBasicManager::model()->SDKChannel();
    merged["version"] = CVBasicManager::bundleVersion();
    merged["device_id"] = CVUIDeviceHardware::getDeviceUUID();
    if (params.is_object())
        for (const auto& [key, value] : params.items()) merged[key] = value;
    Value envelope = Value::object();
    envelope["id"] = CVUIDeviceHardware::uuid();
    envelope["jsonrpc"] = "2.0";
    envelope["method"] = method;
    envelope["params"] = merged;
    return envelope;
}

HMNetworking::Operation HMNetworking::POSTParametersSuccessFailure(const std::string& url, const Value& parameters,
                                                                   Success success, Failure failure) {
    auto operation = engine().operationWithURLStringParamsHttpMethod(url, parameters, "POST");
    if (!operation) {
        CV_SYNC_LOG("Cannot create a URL with {} and parameters {} and method {}", url, parameters.dump(), "POST");
        return nullptr;
    }
    CVHttpClientEngine::useJSONBody(operation);
    operation->addCompletionHandlerErrorHandler(
        [success, failure](const Operation& op) {
            CV_SYNC_LOG("op: \n{}", op->description());
            if (!success) return;
            auto reply = op->responseJSON();
            if (!reply && !op->responseData().empty()) CV_SYNC_LOG("JSON Parsing Error: {}", op->responseString());
            auto& self = sharedInstance();
            if (auto result = self.successFilterBlock(reply)) {
                success(result);
                return;
            }
            if (auto error = self.failureFilterBlock(reply)) {
                if (failure) {
                    failure(*error);
                    return;
                }
            }
            success(reply);
        },
        [failure](const Operation& op, const platform::Error& error) {
            CV_SYNC_LOG("{}, [{}]", op->description(), error.message);
            if (failure)
                failure(platform::Error{error.domain, error.code, sharedInstance().systemNetworkErrorDescription});
        });
    engine().enqueueOperation(operation);
    return operation;
}

HMNetworking::Operation HMNetworking::POSTWithMethodParametersSuccessFailure(const std::string& url,
                                                                             const std::string& method,
                                                                             const Value& parameters, Success success,
                                                                             Failure failure) {
    auto envelope = paramWithMethod(parameters, method);
    if (!envelope) return nullptr;
    return POSTParametersSuccessFailure(url, *envelope, std::move(success), std::move(failure));
}

HMNetworking::Operation HMNetworking::POSTWithKeyParametersSuccessFailure(const std::string& url, const std::string& key,
                                                                          const Value& parameters, Success success,
                                                                          Failure failure) {
    auto operation = POSTParametersSuccessFailure(url, parameters, std::move(success), std::move(failure));
    if (operation && !key.empty()) key2Operations()[key] = operation;
    return operation;
}

HMNetworking::Operation HMNetworking::POSTNimbraWithParametersSuccessFailure(const Value& parameters, Success success,
                                                                             Failure failure) {
    return POSTParametersSuccessFailure(CVBasicManager::model()->sdkServerURL(), parameters, std::move(success),
                                        std::move(failure));
}

HMNetworking::Operation HMNetworking::POSTPIMWithParametersSuccessFailure(const Value& parameters, Success success,
                                                                          Failure failure) {
    return POSTParametersSuccessFailure(CVBasicManager::model()->pimServerURLString(), parameters, std::move(success),
                                        std::move(failure));
}

HMNetworking::Operation HMNetworking::POSTNimbraWithMethodParametersSuccessFailure(const std::string& method,
                                                                                   const Value& parameters,
                                                                                   Success success, Failure failure) {
    return POSTWithMethodParametersSuccessFailure(CVBasicManager::model()->sdkServerURL(), method, parameters,
                                                  std::move(success), std::move(failure));
}

HMNetworking::Operation HMNetworking::POSTPIMWithMethodParametersSuccessFailure(const std::string& method,
                                                                                const Value& parameters,
                                                                                Success success, Failure failure) {
    return POSTWithMethodParametersSuccessFailure(CVBasicManager::model()->pimServerURLString(), method, parameters,
                                                  std::move(success), std::move(failure));
}

void HMNetworking::POSTNimbraWithCancelKeyParametersSuccessFailure(const std::string& key, const Value& parameters,
                                                                   Success success, Failure failure) {
    POSTWithKeyParametersSuccessFailure(CVBasicManager::model()->sdkServerURL(), key, parameters, std::move(success),
                                        std::move(failure));
}

void HMNetworking::POSTPIMWithCancelKeyParametersSuccessFailure(const std::string& key, const Value& parameters,
                                                                Success success, Failure failure) {
    POSTWithKeyParametersSuccessFailure(CVBasicManager::model()->pimServerURLString(), key, parameters,
                                        std::move(success), std::move(failure));
}

void HMNetworking::cancelOperationsWithKey(const std::string& key) {
    auto& operations = key2Operations();
    auto found = operations.find(key);
    if (found == operations.end()) return;
    cancelOperation(found->second);
    operations.erase(found);
}

void HMNetworking::cancelOperation(const Operation& operation) {
    if (operation) operation->cancel();
}

void HMNetworking::cancelOperations(const std::vector<Operation>& operations) {
    for (const auto& operation : operations) cancelOperation(operation);
}
