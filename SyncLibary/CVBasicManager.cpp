#include "SyncLibary/CVBasicManager.h"

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/UserDefaults.h"

CVBasicManager& CVBasicManager::sharedManager() {
    static auto* manager = new CVBasicManager();
    return *manager;
}

std::shared_ptr<CVBasicModel> CVBasicManager::model() {
    auto& manager = sharedManager();
    std::lock_guard lock(manager.mutex_);
    if (!manager.model_) manager.model_ = std::make_shared<CVBasicModel>();
    return manager.model_;
}

void CVBasicManager::setModel(std::shared_ptr<CVBasicModel> model) {
    auto& manager = sharedManager();
    std::lock_guard lock(manager.mutex_);
    manager.model_ = std::move(model);
}

void CVBasicManager::initializeManager() { model()->initilizeModel(); }

std::string CVBasicManager::threePartVersion(const std::string& version) {
    std::size_t dots = 0;
    for (char c : version) dots += c == '.';
    if (dots == 0) return version + ".0.0";
    if (dots == 1) return version + ".0";
    return version;
}

std::string CVBasicManager::bundleVersion() {
    auto bundle = platform::Bundle::main();
    std::string version;
    if (auto v = bundle->infoValue("CFBundleShortVersionString"); v && v->is_string()) version = v->get<std::string>();
    else if (auto b = bundle->infoValue("CFBundleVersion"); b && b->is_string()) version = b->get<std::string>();
    return threePartVersion(version);
}

void CVBasicManager::setSDKChannel(const std::string& channel) { model()->setSDKChannel(channel); }

void CVBasicManager::setSessionUserID(const std::optional<std::string>& session,
                                      const std::optional<std::string>& userID) {
    if (!session) throw platform::Exception(kCVInvalidArgumentException, "session could not be nil");
    if (!userID) throw platform::Exception(kCVInvalidArgumentException, "userID could not be nil");
    auto& owner = CVOwner::share();
    owner.setSession(*session);
    owner.setUser_id(*userID);
}

bool CVBasicManager::isLogEnabled() { return platform::UserDefaults::standard().boolForKey(kCVSyncSDKLogEnabledKey); }

void CVBasicManager::setLogEnabled(bool enabled) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBoolForKey(enabled, kCVSyncSDKLogEnabledKey);
    setWriteLogEnabled(enabled);
}

void CVBasicManager::setWriteLogEnabled(bool enabled) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBoolForKey(enabled, kCVSyncSDKWriteLogEnabledKey);
    defaults.synchronize();
}
