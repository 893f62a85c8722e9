#include "SyncLibary/CVOnLineContactsEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUploadLogsEngine.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

void OnlineContactResult::parse(const Value& result) {
    if (auto c = CVJSON::cv_jsonObjectForKey(result, "count")) count = static_cast<int>(CVJSON::integerValue(*c));
}

std::shared_ptr<OnlineContactResult> CVOnlineContact::result() {
    if (!result_) result_ = std::make_shared<OnlineContactResult>();
    return result_;
}

void CVOnlineContact::parse(const Value& reply) {
    CVNetworkDataRootNode::parse(reply);
    if (auto r = CVJSON::cv_jsonObjectForKey(reply, "result"); r && r->is_object() && !r->empty()) result()->parse(*r);
}

CVOnLineContactsEngine::CVOnLineContactsEngine() : engine_(std::make_unique<CVHttpClientEngine>()) {}

std::shared_ptr<CVOnLineContactsEngine> CVOnLineContactsEngine::create() {
    return std::shared_ptr<CVOnLineContactsEngine>(new CVOnLineContactsEngine());
}

CVOnLineContactsEngine::~CVOnLineContactsEngine() { cancelOperations(); }

Value CVOnLineContactsEngine::cgiParameters() {
    auto session = CVOwner::share().session();
    if (!session) throw platform::Exception(kCVInvalidArgumentException, "session could not be nil");
    return {{"jsonrpc", "2.0"}, {"method", "contact/count"}, {"id", CVUIDeviceHardware::uuid()}, {"params", {{"session", *session}}}};
}

void CVOnLineContactsEngine::start() {
    if (running || retrying) return;
    startDefault();
}

void CVOnLineContactsEngine::startDefault() {
    const Value parameters = cgiParameters();
    running = true;
    std::weak_ptr<CVOnLineContactsEngine> weak = weak_from_this();
    auto operation = engine_->postJSON(
        CVBasicManager::model()->sdkServerURL(), parameters,
        [weak](const std::shared_ptr<CVHttpOperation>& op) {
            auto self = weak.lock();
            if (!self) return;
            auto reply = CVNetworkDataModel::objectWithJsonDic<CVOnlineContact>(op->responseJSON().value_or(Value()));
            if (reply->error()->code != 0) {
                self->running = false;
                self->tryUploadErrorLogWithCodeMessage(reply->error()->code, reply->error()->message.value_or(""));
                return;
            }
            self->getContactsQuantitySucceeded(fmt::format("{}", reply->result()->count));
            self->retrying = false;
            self->running = false;
        },
        [weak](const std::shared_ptr<CVHttpOperation>&, const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->running = false;
            self->tryUploadErrorLogWithCodeMessage(error.code, error.message);
        });
    std::lock_guard lock(mutex_);
    if (operation) operations_.push_back(operation);
}

void CVOnLineContactsEngine::cancelOperations() {
    std::lock_guard lock(mutex_);
    for (const auto& operation : operations_) operation->cancel();
    operations_.clear();
}

void CVOnLineContactsEngine::getContactsQuantitySucceeded(const std::string& count) {
    if (auto d = delegate.lock()) d->contactCountSuccess(count);
}

void CVOnLineContactsEngine::getContactsQuantityFailedWithCodeMessage(long long code, const std::string& message) {
    if (auto d = delegate.lock()) d->contactCountFailWithStr(code, message);
}

bool CVOnLineContactsEngine::tryUploadErrorLogWithCodeMessage(long long code, const std::string& message) {
    std::lock_guard lock(mutex_);
    CVUploadLogsEngine::sharedEngine().tryUploadErrorLogsForMethod(
        "contact/count", code, message, CVUploadLogsEngine::RetryingRequest::of(weak_from_this()));
    return false;
}

void CVOnLineContactsEngine::onRetryFinishedMessage(long long code, const std::string& message) {
    getContactsQuantityFailedWithCodeMessage(code, message);
    retrying = false;
}

void CVOnLineContactsEngine::checkContactsCountAfterLogin() {
    auto& defaults = platform::UserDefaults::standard();
    const auto stored = defaults.objectForKey(kCheckLastTimeKey);
    const platform::Date now = platform::Clock::now();
    double seconds = 0;
    if (stored && platform::PropertyList::isDate(*stored)) seconds = now.timeIntervalSince1970() - platform::PropertyList::dateSeconds(*stored);
    CV_SYNC_CONSOLE_LOG("时 : {} 秒 ：{}  最后一次查询日期：{}", seconds / 3600, seconds, stored ? stored->dump() : "(null)");
    if (!stored || seconds / 3600 > 24.0) {
        defaults.setObjectForKey(platform::PropertyList::date(now.timeIntervalSince1970()), kCheckLastTimeKey);
        defaults.synchronize();
        start();
    }
    std::weak_ptr<CVOnLineContactsEngine> weak = weak_from_this();
    auto self = shared_from_this();
    platform::Dispatch::main().async([self, weak] {
        // The periodic check keeps the engine, as a thread of its own would.
        self->periodicTimers.push_back(platform::Timer::scheduled(std::chrono::seconds(86400), true, [self](platform::Timer&) {
            CV_SYNC_CONSOLE_LOG("周期查询联系人数量，24小时一次");
            self->start();
        }));
    });
}
