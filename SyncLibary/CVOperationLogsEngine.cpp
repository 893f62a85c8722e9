/*
 * Signs parameter sets, posts them to the log-upload service and turns the answer into a success
 * or error callback. The two public calls only build parameters; the shared operation method
 * stores the callback pair, signs, fills the single reusable request and starts it. The request
 * reports back through the finish or fail method of the delegate interface, and both pass through
 * one helper that empties the stored pair before calling it. Since there is one pair and one
 * request, starting again before a reply replaces the earlier callbacks, which are then not
 * called.
 */
#include "SyncLibary/CVOperationLogsEngine.h"

#include <algorithm>
#include <vector>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/NSDateSync.h"
#include "SyncLibary/NSStringAddition.h"
#include "platform/foundation/Settings.h"

using platform::Value;

namespace {
// The callers append paths that begin with a slash, so the setting must not end with one.
std::string logUploadBaseAddress() { return platform::Settings::shared().string("sync.log_upload_base_url"); }
}  // namespace

std::shared_ptr<CVOperationLogsEngine> CVOperationLogsEngine::create() {
    return std::shared_ptr<CVOperationLogsEngine>(new CVOperationLogsEngine());
}

CVOperationLogsEngine::~CVOperationLogsEngine() {
    if (request_) request_->cancel();
}

// Made on first use and then reused; what differs between calls (URL, body, timestamp header) is
// set again by the operation method.
std::shared_ptr<CVHttpRequest> CVOperationLogsEngine::request() {
    if (!request_) {
        request_ = CVHttpRequest::create();
        request_->setHTTPMethod("POST");
        request_->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        request_->setTimeoutInterval(60);
    }
    return request_;
}

// Pairs are joined with no separator in byte order of the keys, and values that are not strings
// are skipped. With format "json", timestamp "1700" and an array under logContext, the text is
// "format=jsontimestamp=1700" and then the key.
std::string CVOperationLogsEngine::generateSignature(Value& params) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : params.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    std::string text;
    for (const auto& key : keys)
        if (params[key].is_string()) text += key + "=" + params[key].get<std::string>();
    text += platform::Settings::shared().string("sync.log_signing_key");
    // Erased only after the text is built, so the timestamp is covered by the signature but stays
    // out of the body.
    params.erase("timestamp");
    return NSStringAddition::sha1(text);
}

void CVOperationLogsEngine::operationWithParamsRequestUrlIsCompressOnCompletionOnError(Value params,
                                                                                    const std::string& url,
                                                                                    bool compress, Success success,
                                                                                    ErrorBlock error) {
    successBlock = std::move(success);
    errorBlock = std::move(error);
    // One reading of the clock serves both signature and header; two readings could differ and the
    // signature would no longer match the header.
    const std::string timestamp = NSDateSync::getCurrentTimestamp();
    params["timestamp"] = timestamp;
    params["signature"] = generateSignature(params);
    const Value body = {{"requestId", CVUIDeviceHardware::uuid()}, {"params", params}};
    auto r = request();
    r->setURL(url);
    r->setHTTPBody(platform::toBytes("jsonStr=" + CVJSON::CVJSONString(body).value_or("")));
    r->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    r->setValueForHTTPHeaderField(timestamp, "timestamp");
    if (compress) r->compressAndReceiveUncompressed();
    // The request gets a weak reference, so it does not keep the engine alive. This needs an
    // engine owned by a shared_ptr, which create() ensures.
    r->startWithDelegate(weak_from_this());
}

void CVOperationLogsEngine::getLogSettingOnCompletionOnError(Success success, ErrorBlock error) {
    Value params = {{"session", CVOwner::share().session().value_or("")},
                    {"channel", CVBasicManager::model()->SDKChannel()}};
    operationWithParamsRequestUrlIsCompressOnCompletionOnError(params, logUploadBaseAddress() + "/logupload/api/logSetting/getLogSetting",
                                                               false, std::move(success), std::move(error));
}

void CVOperationLogsEngine::uploadLogsWithDataOnCompletionOnError(const Value& entries, Success success,
                                                                  ErrorBlock error) {
    Value params = {{"format", "json"}, {"uploadTime", NSDateSync::getCurrentTimestamp()}, {"logContext", entries}};
    operationWithParamsRequestUrlIsCompressOnCompletionOnError(params, logUploadBaseAddress() + "/logupload/api/log/errorUpload",
                                                               false, std::move(success), std::move(error));
}

// The callbacks are moved to locals and the members cleared before the report runs, so a callback
// may start a new request here without its own pair being wiped afterwards.
void CVOperationLogsEngine::finish(const std::function<void(Success&, ErrorBlock&)>& report) {
    auto success = std::move(successBlock);
    auto error = std::move(errorBlock);
    successBlock = nullptr;
    errorBlock = nullptr;
    report(success, error);
}

// Success needs an object whose "result" is 1. A reply with result 0 and error {"errorCode": 5,
// "errorMsg": "busy"} gives error(5, "busy"); a missing part keeps its default, -1 or the general
// network text.
void CVOperationLogsEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto reply = data ? CVJSON::objectFromCVJSONData(*data) : std::nullopt;
    finish([&](Success& success, ErrorBlock& error) {
        if (!reply || !reply->is_object()) {
            if (error) error(-1, kCVNetworkFailureText);
            return;
        }
        auto result = CVJSON::cv_jsonObjectForKey(*reply, "result");
        if (result && CVJSON::integerValue(*result) == 1) {
            if (success) success(CVJSON::cv_jsonObjectForKey(*reply, "data"));
            return;
        }
        long long code = -1;
        std::string message = kCVNetworkFailureText;
        if (auto failure = CVJSON::cv_jsonObjectForKey(*reply, "error"); failure && failure->is_object()) {
            if (auto c = CVJSON::cv_jsonObjectForKey(*failure, "errorCode")) code = CVJSON::integerValue(*c);
            if (auto m = CVJSON::cv_jsonObjectForKey(*failure, "errorMsg"); m && m->is_string()) message = m->get<std::string>();
        }
        if (error) error(code, message);
    });
}

void CVOperationLogsEngine::httpRequestFail(long long code) {
    finish([&](Success&, ErrorBlock& error) {
        if (error) error(code, kCVNetworkFailureText);
    });
}
