/*
 * Fetches one page of the contact list with a JSON-RPC call and hands the result to a weakly held
 * delegate. The guarded start remembers the page and passes it to the default start, which builds
 * the parameters and queues the operation. A reply with a result goes straight to the delegate;
 * other outcomes go to the error-report service, and the delegate hears of the failure when the
 * retry-finished method is called. The running and retrying flags tie these steps together and
 * keep a second query from starting.
 */
#include "SyncLibary/CVQueryContactsEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadLogsEngine.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Exception.h"
#include "platform/ui/Device.h"

using platform::Value;

CVQueryContactsEngine::CVQueryContactsEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

std::shared_ptr<CVQueryContactsEngine> CVQueryContactsEngine::create() {
    return std::shared_ptr<CVQueryContactsEngine>(new CVQueryContactsEngine());
}

// The handlers hold weak references, so a completion that arrives after this finds no engine and
// does nothing.
CVQueryContactsEngine::~CVQueryContactsEngine() { cancelOperations(); }

// Throws when there is no session, so callers must be signed in. Offset and count travel as
// decimal text: 0 and 100 become "0" and "100".
Value CVQueryContactsEngine::paramsWithOffsetCount(long long offset, long long count) {
    auto session = CVOwner::share().session();
    if (!session) throw platform::Exception(kCVInvalidArgumentException, "session could not be nil");
    auto& device = platform::Device::currentDevice();
    Value params = {{"session", *session},
                    {"offset", std::to_string(offset)},
                    {"count", std::to_string(count)},
                    {"mac", CVUIDeviceHardware::getMacAddress()},
                    {"from", CVBasicManager::model()->SDKChannel()},
                    {"imei", CVUIDeviceHardware::getDeviceUUID()},
                    {"brand", "iPhone"},
                    {"model", device.model()},
                    {"version", CVBasicManager::bundleVersion()},
                    {"os_version", device.systemVersion()},
                    {"client_id", "1"}};
    return {{"jsonrpc", "2.0"}, {"method", "contact/list"}, {"id", CVUIDeviceHardware::uuid()}, {"params", params}};
}

// A call during a running or retrying query is dropped, not queued. startDefaultWithOffsetCount
// has no such check, so it can send a page while retrying is set.
void CVQueryContactsEngine::startWithOffsetCount(long long first, long long number) {
    if (running || retrying) return;
    offset = first;
    count = number;
    startDefaultWithOffsetCount(first, number);
}

void CVQueryContactsEngine::startDefaultWithOffsetCount(long long first, long long number) {
    // Built before running is set: if the missing session throws here, the flag stays false and a
    // later start is not blocked.
    const Value parameters = paramsWithOffsetCount(first, number);
    running = true;
    auto operation = engine_->operationWithURLStringParamsHttpMethod(CVBasicManager::model()->sdkServerURL(), parameters, "POST");
    if (!operation) return;
    CVHttpClientEngine::useJSONBody(operation);
    operation->setCompressAndReceiveUncompressed(true);
    // A strong pointer in the handlers would form a cycle, as the engine keeps the operation in
    // operations_ and the operation keeps its handlers.
    std::weak_ptr<CVQueryContactsEngine> weak = weak_from_this();
    operation->addCompletionHandlerErrorHandler(
        [weak](const std::shared_ptr<CVHttpOperation>& op) {
            auto self = weak.lock();
            if (!self) return;
            auto reply = op->responseJSON();
            if (reply && reply->is_object() && reply->contains("result")) {
                // The flags are cleared after the delegate returns, so startWithOffsetCount called
                // from inside queryContactsSuccess is ignored.
                self->querySucceeded((*reply)["result"]);
                self->retrying = false;
                self->running = false;
                return;
            }
            self->running = false;
            // An answer that arrived but is not an object with "result", such as a JSON-RPC error
            // reply, is reported as -2; transport errors keep their own code.
            self->tryUploadErrorLogWithCodeMessage(-2, kCVNetworkFailureText);
        },
        [weak](const std::shared_ptr<CVHttpOperation>&, const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->running = false;
            self->tryUploadErrorLogWithCodeMessage(error.code, error.message);
        });
    {
        // The operation is listed before it is queued, so cancelOperations can reach it from the
        // moment it may run.
        std::lock_guard lock(mutex_);
        operations_.push_back(operation);
    }
    engine_->enqueueOperation(operation);
}

void CVQueryContactsEngine::cancelOperations() {
    std::lock_guard lock(mutex_);
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}

void CVQueryContactsEngine::querySucceeded(const Value& result) {
    if (auto d = delegate.lock()) d->queryContactsSuccess(result);
}

// The delegate gets -1 whatever the code was; only the message is passed on unchanged.
void CVQueryContactsEngine::queryFailedWithCodeMessage(long long /*code*/, const std::string& message) {
    if (auto d = delegate.lock()) d->queryContactsFailErrorMsg(-1, message);
}

// Only a weak reference to this engine is passed along with the failure. The result is false on
// every call, and the handlers above do not use it.
bool CVQueryContactsEngine::tryUploadErrorLogWithCodeMessage(long long code, const std::string& message) {
    std::lock_guard lock(mutex_);
    CVUploadLogsEngine::sharedEngine().tryUploadErrorLogsForMethod(
        "contact/list", code, message, CVUploadLogsEngine::RetryingRequest::of(weak_from_this()));
    return false;
}

// The delegate is told while retrying still has its old value; if that is true, a guarded start
// made from the failure callback is dropped.
void CVQueryContactsEngine::onRetryFinishedMessage(long long code, const std::string& message) {
    queryFailedWithCodeMessage(code, message);
    retrying = false;
}
