#include "SyncLibary/CVAutoSyncSetEngine.h"

#include <mutex>
#include <thread>

#include "SyncLibary/CVApnsManager.h"
#include "SyncLibary/CVAutoQuickSyncContactEngine.h"
#include "SyncLibary/CVAutoSyncSetData.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Shutdown.h"

using platform::Value;

namespace {

constexpr const char* kAccessText = "您通讯录获取权限受限,请通过”设置>隐私>通讯录”中开启Quendra的权限。";
constexpr const char* kNotificationText =
    "您Quendra推送通知权限受限,请通过”设置>通知>Quendra”中开启Quendra的通知权限后，才能使用智能同步功能";

std::mutex& autoSyncSetMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<CVAutoSyncSetEngine>& autoSyncSetEngine() {
    static auto* engine = new std::shared_ptr<CVAutoSyncSetEngine>();
    return *engine;
}

AutoSyncSetMsg message(bool open, long type, std::string text = {}) {
    AutoSyncSetMsg msg;
    msg.openState = open;
    msg.alertType = type;
    msg.msg = std::move(text);
    return msg;
}

}  // namespace

std::shared_ptr<CVAutoSyncSetEngine> CVAutoSyncSetEngine::share() {
    std::lock_guard lock(autoSyncSetMutex());
    if (!autoSyncSetEngine()) autoSyncSetEngine() = std::shared_ptr<CVAutoSyncSetEngine>(new CVAutoSyncSetEngine());
    return autoSyncSetEngine();
}

void CVAutoSyncSetEngine::release() {
    std::lock_guard lock(autoSyncSetMutex());
    autoSyncSetEngine().reset();
}

CVAutoSyncSetEngine::~CVAutoSyncSetEngine() {
    if (request) request->cancel();
}

void CVAutoSyncSetEngine::addObserverStartSelectorFinishSelectorFaildSelector(const void* observer, Handler start,
                                                                            Handler finish, Handler faild) {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto wrap = [](Handler handler) {
        return [handler](const platform::Notification& n) {
            if (auto msg = std::any_cast<AutoSyncSetMsg>(&n.object)) handler(*msg, n.userInfo());
        };
    };
    if (start) center.addObserver(KAutoSyncSetEngineRequestStartNotification, wrap(start), observer);
    if (finish) center.addObserver(KAutoSyncSetEngineRequestFinishNotification, wrap(finish), observer);
    if (faild) center.addObserver(KAutoSyncSetEngineRequestFaildNotification, wrap(faild), observer);
}

void CVAutoSyncSetEngine::removeObserver(const void* observer) {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {KAutoSyncSetEngineRequestStartNotification, KAutoSyncSetEngineRequestFinishNotification,
                             KAutoSyncSetEngineRequestFaildNotification})
        center.removeObserversOwnedBy(observer, name);
}

void CVAutoSyncSetEngine::post(const char* name, const AutoSyncSetMsg& msg, const Value& userInfo) {
    platform::NotificationCenter::defaultCenter().post(name, this, userInfo, std::any(msg));
}

void CVAutoSyncSetEngine::httpSucceeded(const std::string& text) {
    if (auto d = delegate.lock()) d->autoSyncSetSuccess(text);
}

void CVAutoSyncSetEngine::httpFailedMessage(long long code, const std::string& text) {
    if (auto d = delegate.lock()) d->autoSyncSetFailWithStr(code, text);
}

bool CVAutoSyncSetEngine::checkShouldOpen() {
    if (!CVSyncLibraryManager::sharedAddrBook()->accessToContacts()) {
        post(KAutoSyncSetEngineRequestFaildNotification, message(false, AutoSyncSetMsg::AccessDenies, kAccessText), nullptr);
        httpFailedMessage(4, kAccessText);
        return false;
    }
    if (!CVApnsManager::sharedManager().isNotificationEnabled()) {
        post(KAutoSyncSetEngineRequestFaildNotification, message(false, AutoSyncSetMsg::PushNotification, kNotificationText),
             {{"open", true}});
        httpFailedMessage(5, kNotificationText);
        return false;
    }
    return true;
}

void CVAutoSyncSetEngine::setAutoSyncStateAlertType(bool open, long type) {
    auto running = CVSyncNetworkEngine::runningSyncNetworkEngine();
    if (running && running != std::static_pointer_cast<CVSyncNetworkEngine>(CVAutoQuickSyncContactEngine::existing())) {
        httpFailedMessage(6, "无法设置自动同步，其他同步正在运行");
        return;
    }
    alertType = type;
    if (running_) return;
    if (open && !checkShouldOpen()) {
        running_ = false;
        return;
    }
    post(KAutoSyncSetEngineRequestStartNotification, message(open, type), {{"open", open}});
    const bool changeGuard = platform::UserDefaults::standard().boolForKey(kContactChangeCountMaxFlag);
    if (changeGuard && !open) {
        isOpen = false;
        post(KAutoSyncSetEngineRequestFinishNotification, message(false, alertType), {{"open", false}});
        return;
    }
    if (!changeGuard && !open) CVOwner::share().setToken(std::nullopt);
    isOpen = open;
    if (request) request->cancel();
    Value params = Value::object();
    if (auto session = CVOwner::share().session()) params["session"] = *session;
    params["from"] = CVBasicManager::model()->SDKChannel();
    params["device_id"] = CVUIDeviceHardware::getDeviceUUID();
    params["app_id"] = platform::Bundle::main()->bundleIdentifier();
    if (open) params["version_status"] = "0";
    params["aoi_token"] = CVApnsManager::sharedManager().apnsDeviceToken();
    const Value body = {{"jsonrpc", "2.0"},
                        {"method", open ? "contact/auto/sync/set" : "contact/auto/sync/unset"},
                        {"params", params},
                        {"id", CVUIDeviceHardware::uuid()}};
    auto r = CVHttpRequest::create();
    r->setURL(CVBasicManager::model()->sdkServerURL());
    r->setTimeoutInterval(60);
    r->setHTTPMethod("POST");
    r->setHTTPBody(platform::toBytes(CVJSON::CVJSONString(body).value_or("")));
    r->setValueForHTTPHeaderField("Text", "Content-Type");
    request = r;
    running_ = true;
    r->startWithDelegate(std::static_pointer_cast<CVHttpRequestDelegate>(shared_from_this()));
}

void CVAutoSyncSetEngine::clearMapWithCompletion(std::function<void()> completion) {
    auto self = shared_from_this();
    auto finish = [self, completion] {
        completion();
        self->running_ = false;
        self->request.reset();
    };
    if (isOpen) finish();
    else platform::Shutdown::detach(finish);
}

void CVAutoSyncSetEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto keep = shared_from_this();
    auto reply = data ? CVJSON::objectFromCVJSONData(*data) : std::nullopt;
    AutoSyncSetMsg msg = message(false, alertType);
    const char* outcome = KAutoSyncSetEngineRequestFinishNotification;
    Value info = {{"open", false}};
    const Value parsed = reply.value_or(Value());
    if (CVJSON::nonEmptyString(parsed, "result")) {
        msg.openState = isOpen;
        CVOwner::setAutoSyncStatus(isOpen ? 1 : 0);
        CVAutoSyncSetData::saveAutoSyncStateAndTryStartAutoSync(isOpen);
        httpSucceeded(isOpen ? "你已开启自动同步，将对你的联系人进行实时同步备份" : "你已关闭自动同步，联系人实时同步备份已失效");
        CVAutoSyncSetData::deleteAutoSynCloseCache();
        info["open"] = isOpen;
    } else if (auto error = CVJSON::cv_jsonObjectForKey(parsed, "error"); error && error->is_object()) {
        auto text = CVJSON::cv_jsonObjectForKey(*error, "message");
        msg.msg = text && text->is_string() ? text->get<std::string>() : std::string();
        CVAutoSyncSetData::saveAutoSyncStateAndTryStartAutoSync(false);
        CVAutoSyncSetData::saveAutoSynCloseCache();
        httpFailedMessage(-2, msg.msg);
        outcome = KAutoSyncSetEngineRequestFaildNotification;
        if (!msg.msg.empty()) info["msg"] = msg.msg;
    }
    clearMapWithCompletion([this, msg, outcome, info] { post(outcome, msg, info); });
}

void CVAutoSyncSetEngine::httpRequestFail(long long code) {
    auto keep = shared_from_this();
    AutoSyncSetMsg msg = message(false, alertType);
    const char* outcome;
    if (isOpen) {
        msg.msg = "开启失败，请检查网络配置";
        outcome = KAutoSyncSetEngineRequestFaildNotification;
    } else {
        CVAutoSyncSetData::saveAutoSyncStateAndTryStartAutoSync(false);
        CVAutoSyncSetData::saveAutoSynCloseCache();
        msg.msg = "关闭失败，请检查网络配置";
        outcome = KAutoSyncSetEngineRequestFinishNotification;
    }
    httpFailedMessage(code, msg.msg);
    clearMapWithCompletion([this, msg, outcome] { post(outcome, msg, {{"open", false}}); });
}

void CVAutoSyncSetEngine::cancel() {
    if (request) {
        request->cancel();
        request.reset();
        post(KAutoSyncSetEngineRequestFaildNotification, message(false, AutoSyncSetMsg::Cancel), {{"open", false}});
    }
    running_ = false;
}
