#include "SyncLibary/CVApnsManager.h"

#include "SyncLibary/CVApnObject.h"
#include "SyncLibary/CVAutoQuickSyncContactEngine.h"
#include "SyncLibary/CVGetPushMsgEngine.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"

using platform::Value;

CVApnsManager& CVApnsManager::sharedManager() {
    static auto* manager = new CVApnsManager();
    return *manager;
}

std::shared_ptr<CVGetPushMsgEngine> CVApnsManager::msgEngine() {
    if (!msgEngine_) msgEngine_ = std::make_shared<CVGetPushMsgEngine>();
    return msgEngine_;
}

std::optional<std::string> CVApnsManager::autoSyncSN() const {
    return platform::UserDefaults::standard().stringForKey(kApsnAutoSyncSN);
}

void CVApnsManager::setAutoSyncSN(const std::optional<std::string>& serial) {
    std::lock_guard lock(mutex_);
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(kApsnAutoSyncSN);
    autoSyncSN_ = serial;
    if (serial) defaults.setObjectForKey(*serial, kApsnAutoSyncSN);
    defaults.synchronize();
}

std::string CVApnsManager::apnsDeviceToken() const { return CVUtility::shared().deviceToken(); }

bool CVApnsManager::isNotificationEnabled() const {
    if (platform::Device::currentDevice().model() == "iPhone Simulator") return true;
    return platform::Settings::shared().boolean("device.notifications_allowed");
}

void CVApnsManager::processRemoteNotification(const Value& /*payload*/) {
    if (requesting_) return;
    auto automatic = CVAutoQuickSyncContactEngine::share();
    if (!automatic->isEnabled()) return;
    auto engine = msgEngine();
    engine->msg_id.clear();
    engine->messageTypes = {"auto-sync"};
    requesting_ = true;
    engine->getPushMsgOnCompletionOnError(
        [this](const std::vector<Value>& messages) {
            for (const auto& message : messages) processAutoSyncMessage(message);
            requesting_ = false;
        },
        [this](long long, const std::string&) { requesting_ = false; });
}

void CVApnsManager::processAutoSyncMessage(const Value& message) {
    CVApnObject apn;
    apn.parse(message);
    auto automatic = CVAutoQuickSyncContactEngine::share();
    if (apn.actionType != 1 || !automatic->isEnabled() || apn.uid != CVOwner::share().user_id()) return;
    setAutoSyncSN(apn.autoSyncSN);
    if (apn.shouldAskForUserPermission) processWebContactsChangedOutOfRange(apn.title);
    else automatic->start();
}

void CVApnsManager::processWebContactsChangedOutOfRange(const std::string& title) {
    auto weak = delegate;
    platform::Dispatch::main().async([weak, title] {
        if (auto d = weak.lock()) d->webContactsChangedOutOfRange(title);
    });
}

void CVApnsManager::setApnsDeviceTokenOnCompletionOnError(const std::string& token, Completion completion, ErrorBlock error) {
    CVUtility::shared().setDeviceToken(token);
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(kApnsDeviceRegistered) &&
        CVUtility::storedToken(kApnsDeviceRegisteredToken) == CVUIDeviceHardware::getDeviceUUID() &&
        CVUtility::storedToken(kApnsAoiToken) == token) {
        if (completion) completion();
        return;
    }
    registerEngine = std::make_shared<CVRegisterDeviceEngine>();
    registerEngine->registerOnCompletionOnError(
        [completion] {
            if (completion) completion();
        },
        [error](long long code, const std::string& message) {
            if (error) error(code, message);
        });
}

void CVApnsManager::trySetTokenOnCompletionOnError(const std::string& token, Completion completion, ErrorBlock error) {
    sharedManager().setApnsDeviceTokenOnCompletionOnError(token, std::move(completion), std::move(error));
}

void CVApnsManager::failedToRegisterRemoteNotificationOnCompletionOnError(Completion completion, ErrorBlock error) {
    trySetTokenOnCompletionOnError(apnsDeviceToken(), std::move(completion), std::move(error));
}

void CVApnsManager::processSyncSDKTokenRegisterOnCompletionOnError(Completion completion, ErrorBlock error) {
    if (platform::Device::currentDevice().systemVersionNumber() >= 7.0 && isNotificationEnabled())
        failedToRegisterRemoteNotificationOnCompletionOnError(std::move(completion), std::move(error));
    else if (completion)
        completion();
}
