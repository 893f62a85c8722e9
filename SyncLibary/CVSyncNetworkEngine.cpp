#include "SyncLibary/CVSyncNetworkEngine.h"

#include <thread>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncContactManager.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Shutdown.h"

using platform::Value;

namespace {

std::mutex& slotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<CVSyncNetworkEngine>& slot() {
    static auto* running = new std::shared_ptr<CVSyncNetworkEngine>();
    return *running;
}

std::string now() { return NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm:ss"); }

Value call(const std::string& method, Value params) {
    return {{"id", CVUIDeviceHardware::uuid()}, {"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

}  // namespace

std::recursive_mutex& CVSyncNetworkEngine::startLock() {
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

CVSyncNetworkEngine::CVSyncNetworkEngine() {
    // The address book tells of a stopped load or write with this engine as sender.
    const void* me = static_cast<const CVAddrBookDelegate*>(this);
    platform::NotificationCenter::defaultCenter().addObserver(
        kNtfDidCanceled,
        [this, me](const platform::Notification& notification) {
            if (notification.sender == me) performCancelSelector();
        },
        this);
}

CVSyncNetworkEngine::~CVSyncNetworkEngine() {
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (request) request->cancel();
}

std::shared_ptr<CVSyncNetworkEngine> CVSyncNetworkEngine::runningSyncNetworkEngine() {
    std::lock_guard lock(slotMutex());
    return slot();
}

std::optional<std::string> CVSyncNetworkEngine::modeForAction(int action) {
    switch (action) {
        case 0: return "m";
        case 1: return "i";
        case 2: return "o";
        case 4:
        case 5: return CVOwner::enableSync() ? "d" : "di";
        case 6: return "od";
        case 7: return "id";
        case 8: return "or";
        case 11: return "dii";
        case 12: return "dio";
        default: return std::nullopt;
    }
}

std::optional<std::string> CVSyncNetworkEngine::getCurSyncMode() const { return modeForAction(syncAction); }

void CVSyncNetworkEngine::markRunning() {
    syncFinished = false;
    std::lock_guard lock(slotMutex());
    slot() = shared_from_this();
}

void CVSyncNetworkEngine::markFinished() {
    syncFinished = true;
    std::shared_ptr<CVSyncNetworkEngine> keep;  // released after the lock
    {
        std::lock_guard lock(slotMutex());
        if (slot().get() == this) keep = std::move(slot());
    }
    if (auto d = delegate.lock()) d->syncContactDidFinished(*this);
}

void CVSyncNetworkEngine::writeLog(const std::string& text) { CVBasicManager::model()->writeLocalLog(text); }

bool CVSyncNetworkEngine::start() {
    if (!CVSyncContactManager::canSyncContactsWithEngine(*this)) return false;
    markRunning();
    syncCanceling = false;
    hasPerformedCancelSelector = false;
    failureReported_ = false;
    auto d = delegate.lock();
    if (d && d->respondsToSyncContactWillStart()) d->syncContactWillStart(*this);
    else if (selectorSyncWillStart_ && targetSyncWillStart_.lock()) selectorSyncWillStart_();
    _tryAgainText = "网络环境不稳定，请续传";
    flowCount = 0;
    CVSyncLibraryManager::sharedAddrBook()->cancel(false);
    return true;
}

void CVSyncNetworkEngine::syncContinue() {
    auto d = delegate.lock();
    if (d && d->respondsToSyncContactDidContinued()) d->syncContactDidContinued(*this);
    else if (syncContinueSelector_ && syncContinueTarget_.lock()) syncContinueSelector_();
}

void CVSyncNetworkEngine::syncWillStartTarget(Operation operation, Target target) {
    selectorSyncWillStart_ = std::move(operation);
    targetSyncWillStart_ = std::move(target);
}

void CVSyncNetworkEngine::cancellWithSelectorTarget(CancelOperation operation, Target target) {
    cancellSelector_ = std::move(operation);
    cancellTarget_ = std::move(target);
}

void CVSyncNetworkEngine::syncContinueWithSelectorTarget(Operation operation, Target target) {
    syncContinueSelector_ = std::move(operation);
    syncContinueTarget_ = std::move(target);
}

void CVSyncNetworkEngine::setUploadData(Value data) { uploadDic = data.is_object() ? std::move(data) : Value::object(); }
void CVSyncNetworkEngine::setSync_sign(std::string sign) { _sync_sign = std::move(sign); }
void CVSyncNetworkEngine::setTryAgainText(std::string text) { _tryAgainText = std::move(text); }

void CVSyncNetworkEngine::setRetryTimesRetryDelay(long long times, double delay) {
    retryTimes = times;
    retryDelay = delay;
}

bool CVSyncNetworkEngine::hasImplementCancelSelector() const {
    auto d = delegate.lock();
    if (d && d->respondsToSyncContactDidCanceled()) return true;
    return cancellSelector_ && !cancellTarget_.expired();
}

void CVSyncNetworkEngine::requestWithHttp(int step) {
    if (syncFinished || syncCanceling) return;
    curStep = step;
    auto& owner = CVOwner::share();
    const auto session = owner.session();
    auto model = CVBasicManager::model();
    auto common = [&](std::initializer_list<const char*> keys) {
        Value params = Value::object();
        for (const char* key : keys) {
            const std::string k(key);
            if (k == "session") {
                if (session) params["session"] = *session;
            } else if (k == "from") params["from"] = model->SDKChannel();
            else if (k == "version") params["version"] = CVBasicManager::bundleVersion();
            else if (k == "device_id") params["device_id"] = CVUIDeviceHardware::getDeviceUUID();
            else if (k == "sync_token") params["sync_token"] = owner.token();
            else if (k == "client_id") params["client_id"] = "1";
            else if (k == "push_sn") params["push_sn"] = _sync_sign;
            else if (k == "sync_frequency") params["sync_frequency"] = model->syncFrequency();
            else if (k == "sync_mode") params["sync_mode"] = getCurSyncMode().value_or("");
            else if (k == "format") params["format"] = "json";
        }
        return params;
    };
    Value body;
    if (step == 0) {
        body = Value::array();
        if (owner.user_id().empty()) body.push_back(call("auth/session", common({"session", "from", "version", "device_id"})));
        if (!owner.user_id().empty() || syncAction == 4 || syncAction == 5 || syncAction == 11 || syncAction == 12)
            body.push_back(call("contact/sync/check",
                                common({"session", "device_id", "sync_token", "from", "version", "client_id"})));
    } else if (step == 1) {
        Value params = common({"session", "push_sn", "client_id", "device_id", "sync_frequency", "sync_mode", "from",
                               "version", "format", "sync_token"});
        for (const auto& [key, value] : uploadDic.items()) params[key] = value;
        body = call("contact/syncn", params);
    } else {
        Value params = common({"session", "sync_token", "device_id", "client_id"});
        for (const auto& [key, value] : uploadDic.items()) params[key] = value;
        body = call("contact/sync/ack", params);
    }
    const std::string text = CVJSON::CVJSONString(body).value_or("");
    auto r = CVHttpRequest::create();
    r->setURL(model->sdkServerURL());
    r->setHTTPMethod("POST");
    r->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    r->setHTTPBody(platform::toBytes(text));
    r->compressAndReceiveUncompressed();
    r->setTimeoutInterval(60);
    if (step == 1) {
        r->setRetryTimesRetryDelay(retryTimes, retryDelay);
        if (hasImplementCancelSelector()) {
            r->shouldResumeConnection = shouldResumeConnection;
            std::weak_ptr<CVSyncNetworkEngine> weak = weak_from_this();
            r->cancellWithSelectorTarget(
                [weak] {
                    if (auto engine = weak.lock()) engine->syncContactRetryCancelled();
                },
                weak);
        }
    }
    if (request) request->cancel();
    request = r;
    CVBasicModel::deleteLocalLog();
    writeLog(fmt::format("{}, postData:\n{}", now(), CVSyncLog::maskSecrets(text)));
    CVLogContextManager::sharedManager().beginInterfaceLogWithNameWithBehavior("-[CVSyncNetworkEngine requestWithHttp:]", 5);
    r->startWithDelegate(std::weak_ptr<CVHttpRequestDelegate>(std::static_pointer_cast<CVHttpRequestDelegate>(shared_from_this())));
}

bool CVSyncNetworkEngine::checkErrorResponse(const Value& reply) {
    auto root = CVNetworkDataModel::objectWithJsonDic<CVNetworkDataRootNode>(reply);
    if (root->error()->code == 0) return false;
    syncContactFailErrorMsg(root->error()->code, root->error()->message.value_or(""));
    return true;
}

std::optional<Value> CVSyncNetworkEngine::catchErrorResponse(const std::string& replyText) {
    auto parsed = CVJSON::objectFromCVJSONString(replyText);
    CVBasicModel::deleteLocalLog();
    writeLog(fmt::format("{}, responseString:\n{}", now(), CVSyncLog::maskSecrets(replyText)));
    if (!parsed) {
        syncContactFailErrorMsg(3, kCVNotJSONText);
        return std::nullopt;
    }
    if (parsed->is_array()) {
        Value result = Value::object();
        for (const auto& element : *parsed) {
            if (!element.is_object() || checkErrorResponse(element)) return std::nullopt;
            if (auto r = CVJSON::cv_jsonObjectForKey(element, "result"); r && r->is_object())
                for (const auto& [key, value] : r->items()) result[key] = value;
        }
        return result;
    }
    if (parsed->is_object()) {
        if (checkErrorResponse(*parsed)) return std::nullopt;
        return CVJSON::cv_jsonObjectForKey(*parsed, "result");
    }
    return std::nullopt;
}

void CVSyncNetworkEngine::failUnreadReply() {
    if (failureReported_ || syncFinished) return;
    syncContactFailErrorMsg(-2, kCVNetworkFailureText);
}

void CVSyncNetworkEngine::setProgress(float progress) {
    if (syncCanceling) return;
    if (auto d = delegate.lock()) d->syncNetworkEngineProgress(*this, progress);
}

void CVSyncNetworkEngine::setProgressText(const std::string& text) {
    if (syncCanceling) return;
    if (auto d = delegate.lock()) d->syncNetworkEngineProgressText(*this, text);
}

void CVSyncNetworkEngine::syncContactSuccess() {
    auto keep = shared_from_this();
    if (!syncCanceling)
        if (auto d = delegate.lock()) d->syncContactSuccess(*this);
    markFinished();
    CVLogContextManager::sharedManager().endLogWithSyncResultWithErrorTypeWithErrorMessage(syncResult, 0, std::nullopt);
    platform::NotificationCenter::defaultCenter().post(CVNtfSyncContactDidSuccess, this, nullptr,
                                                       std::any(shared_from_this()));
}

void CVSyncNetworkEngine::syncContactFailErrorMsg(long long code, const std::string& message) {
    auto keep = shared_from_this();
    failureReported_ = true;
    syncResult.reset();
    if (code != -1 && code != -2 && curStep != 0) {
        syncResult = std::make_shared<CVSyncResult>();
        syncResult->syntype = syncAction;
        syncResult->errorcode = code;
        syncResult->errormsg = message;
    }
    if (auto d = delegate.lock()) d->syncContactFailErrorCodeErrorMsg(*this, code, message);
    markFinished();
    platform::NotificationCenter::defaultCenter().post(CVNtfSyncContactDidFailed, this, nullptr,
                                                       std::any(shared_from_this()));
    endInterfaceLogWithErrorCodeWithErrorMessage(code, message);
}

void CVSyncNetworkEngine::endInterfaceLogWithErrorCodeWithErrorMessage(long long /*code*/, const std::string& message) {
    CVLogContextManager::sharedManager().endInterfaceLogWithErrorTypeWithErrorMessage(1, message);
}

void CVSyncNetworkEngine::cancelWithObject(const std::string& object) {
    hasPerformedCancelSelector = false;
    cancelObject = object;
    if (syncFinished) return;
    syncCanceling = true;
    CVSyncLibraryManager::sharedAddrBook()->cancel(true);
    if (request) request->cancel();
}

bool CVSyncNetworkEngine::shouldCancel() {
    performCancelSelector();
    return true;
}

void CVSyncNetworkEngine::performCancelSelector() {
    auto keep = shared_from_this();
    {
        std::lock_guard lock(cancelMutex_);
        if (!hasPerformedCancelSelector) {
            auto d = delegate.lock();
            if (d && d->respondsToSyncContactDidCanceled()) d->syncContactDidCanceledWithObject(*this, cancelObject);
            else if (cancellSelector_ && cancellTarget_.lock()) cancellSelector_(cancelObject);
            hasPerformedCancelSelector = true;
            writeLog(fmt::format("<performCancelSelector> target: {}, selector: {}, cancelObject: {}",
                                 d ? "delegate" : "target", "syncContactDidCanceled:withObject:", cancelObject));
        }
    }
    syncCanceling = false;
    markFinished();
    platform::NotificationCenter::defaultCenter().post(CVNtfSyncContactDidCanceled, this, nullptr,
                                                       std::any(shared_from_this()));
}

void CVSyncNetworkEngine::httpRequestFail(long long code) {
    writeLog(fmt::format("{}-end\n", "requestFailed"));
    syncContactFailErrorMsg(code, curStep == 0 ? kCVCheckNetworkText : kCVNetworkFailureText);
}

void CVSyncNetworkEngine::httpRequestWithFlowCost(std::uint64_t bytes) { flowCount += static_cast<int>(bytes); }

void CVSyncNetworkEngine::httpRequestUploadProgress(CVHttpRequest& /*request*/, double fraction) {
    if (curStep != 1) return;
    if (auto d = delegate.lock()) d->syncNetworkEngineUploadProgress(*this, fraction);
}

void CVSyncNetworkEngine::detach(std::function<void(const std::shared_ptr<CVSyncNetworkEngine>&)> body) {
    auto keep = shared_from_this();
    platform::Shutdown::detach([keep, body] { body(keep); });
}
