#include "SyncLibary/CVUploadLogsEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

CVUploadLogsEngine& CVUploadLogsEngine::sharedEngine() {
    static auto* engine = new CVUploadLogsEngine();
    return *engine;
}

CVUploadLogsEngine::CVUploadLogsEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

CVUploadLogsEngine::~CVUploadLogsEngine() { cancelOperations(); }

bool CVUploadLogsEngine::retrying() const {
    std::lock_guard lock(mutex_);
    return retrying_;
}

std::vector<std::string>& CVUploadLogsEngine::codesLocked() {
    if (!errorCodes_) {
        errorCodes_.emplace();
        auto stored = platform::UserDefaults::standard().objectForKey(kKeyUploadLogsError);
        if (stored && stored->is_array())
            for (const auto& code : *stored)
                if (code.is_string()) errorCodes_->push_back(code.get<std::string>());
    }
    return *errorCodes_;
}

std::vector<std::string> CVUploadLogsEngine::errorCodes() {
    std::lock_guard lock(mutex_);
    return codesLocked();
}

std::string CVUploadLogsEngine::errorCodeStringFrom(const Value& info) {
    auto part = [&info](const char* key) {
        auto value = CVJSON::cv_jsonObjectForKey(info, key);
        if (!value) return std::string("(null)");
        return value->is_string() ? value->get<std::string>() : value->dump();
    };
    return part("mode") + "_" + part("operation") + "_" + part("errorCode");
}

Value CVUploadLogsEngine::logParamsWithErrorCode(const std::vector<std::string>& codes) {
    Value params = {{"error_code", codes},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"device_id", CVUIDeviceHardware::getDeviceUUID()}};
    return {{"id", CVUIDeviceHardware::uuid()}, {"jsonrpc", "2.0"}, {"method", "log/errorcode"}, {"params", params}};
}

void CVUploadLogsEngine::tryUploadErrorLogsWithInfoOnRetryHandlerOnCompletionHandlerOnErrorHandler(
    const Value& info, RetryHandler retry, CompletionHandler completion, ErrorHandler error) {
    const std::string method = CVJSON::cv_jsonObjectForKey(info, "method").value_or(Value("")).is_string()
                                   ? CVJSON::cv_jsonObjectForKey(info, "method")->get<std::string>()
                                   : std::string();
    std::lock_guard lock(mutex_);
    if (!infoDic_.contains(method)) infoDic_[method] = info.is_object() ? info : Value::object();
    Value& record = infoDic_[method];
    codesLocked().push_back(errorCodeStringFrom(info));
    const long long n = CVJSON::integerValue(record.value("errorTimes", Value(0)));
    if (n < 3) {
        retrying_ = true;
        record["errorTimes"] = n + 1;
        if (retry) retry(n + 1);
    } else {
        retrying_ = false;
        record["errorTimes"] = 0;
        infoDic_.erase(method);
        uploadErrorLogsOnCompletionHandlerOnErrorHandler(std::move(completion), std::move(error));
    }
}

void CVUploadLogsEngine::keepCodes(const std::vector<std::string>& codes) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(Value(codes), kKeyUploadLogsError);
    defaults.synchronize();
}

void CVUploadLogsEngine::uploadErrorLogsOnCompletionHandlerOnErrorHandler(CompletionHandler completion,
                                                                        ErrorHandler error) {
    std::lock_guard lock(mutex_);
    const std::vector<std::string> sent = codesLocked();
    auto failed = [this, error](long long code) {
        {
            std::lock_guard relock(mutex_);
            keepCodes(codesLocked());
        }
        if (error) error(code, kCVNetworkFailureText);
    };
    auto operation = engine_->postJSON(
        CVBasicManager::model()->sdkServerURL(), logParamsWithErrorCode(sent),
        [this, completion, failed, count = sent.size()](const std::shared_ptr<CVHttpOperation>& op) {
            auto reply = op->responseJSON();
            const bool ok = reply && CVJSON::cv_jsonObjectForKey(*reply, "result") == Value("1");
            if (!ok) return failed(-92);
            {
                // Codes that came in while the upload was on its way stay for the next one.
                std::lock_guard relock(mutex_);
                auto& codes = codesLocked();
                codes.erase(codes.begin(), codes.begin() + static_cast<long>(std::min(count, codes.size())));
                auto& defaults = platform::UserDefaults::standard();
                if (codes.empty()) defaults.removeObjectForKey(kKeyUploadLogsError);
                else keepCodes(codes);
                defaults.synchronize();
            }
            if (completion) completion();
        },
        [failed](const std::shared_ptr<CVHttpOperation>&, const platform::Error&) { failed(-1); });
    if (operation) operations_.push_back(operation);
    else failed(-1);
}

void CVUploadLogsEngine::cancelOperations() {
    std::lock_guard lock(mutex_);
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}

void CVUploadLogsEngine::tryUploadErrorLogsForMethod(const std::string& method, long long code, const std::string& message,
                                                     RetryingRequest request) {
    tryUploadErrorLogsWithInfoOnRetryHandlerOnCompletionHandlerOnErrorHandler(
        {{"method", method}, {"errorCode", -99}, {"mode", 13}, {"operation", 1}},
        [request](long long attempt) {
            request.restart();
            request.setRetrying(attempt < 3);
        },
        [request, code, message] { request.finished(code, message); },
        [request, code](long long, const std::string& uploadMessage) { request.finished(code, uploadMessage); });
}
