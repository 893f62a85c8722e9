#include "ProvisionSDK/Utils/ProvisionSDKUtilsHelper.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Center/FXShareDataCenter.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"

namespace {
std::optional<std::string> item(const platform::Value& items, const char* key) {
    if (!items.is_object()) return std::nullopt;
    auto it = items.find(key);
    if (it == items.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

platform::Value storeItems() {
    auto items = NimbraConfig::shareInstance()->itemsDic();
    return items ? items->snapshot() : platform::Value::object();
}
}  // namespace

ProvisionSDKUtilsHelper& ProvisionSDKUtilsHelper::defaultHelper() {
    static auto* helper = new ProvisionSDKUtilsHelper();
    return *helper;
}

ProvisionSDKUtilsHelper::ProvisionSDKUtilsHelper() {
    platform::NotificationCenter::defaultCenter().addObserver(
        COMMON_NTF_KEY_NIMBRACONFIG_CHANGED, [this](const platform::Notification&) { nimbraConfigChanged(); }, this);
}

bool ProvisionSDKUtilsHelper::saveConfigInfo(const std::shared_ptr<ProvisionSDKConfigInfo>& config) {
    if (!config) return false;
    std::lock_guard lock(lock_);
    auto center = FXShareDataCenter::defaultCenter();
    if (!provisionSDKConfigKey_.empty()) center->deletePrivateData(provisionSDKConfigKey_);
    provisionSDKConfigKey_ = center->savePrivateData(FXWrap(config));
    return true;
}

std::shared_ptr<ProvisionSDKConfigInfo> ProvisionSDKUtilsHelper::getConfigInfo() {
    {
        std::lock_guard lock(lock_);
        if (!provisionSDKConfigKey_.empty()) {
            auto found = FXCast<ProvisionSDKConfigInfo>(
                FXShareDataCenter::defaultCenter()->fetchPrivateDataWithIdentify(provisionSDKConfigKey_));
            if (found) return found;
        }
    }
    auto config = std::make_shared<ProvisionSDKConfigInfo>();
    loadConfigInfoFromNimbraConfig(*config, storeItems());
    saveConfigInfo(config);
    return config;
}

void ProvisionSDKUtilsHelper::loadConfigInfoFromNimbraConfig(ProvisionSDKConfigInfo& config,
                                                             const platform::Value& items) {
    if (auto account = item(items, "user_account"); account && !account->empty()) config.setAccount(account);
    config.setUserID(item(items, "user_sysid"));
    config.setToken(item(items, "user_token"));
    config.setLoginID(item(items, "Info_loginid"));
    config.setPinType(item(items, "user_pintype"));
    config.setPassWord(item(items, "user_pass_sha"));
    config.setRifUrl(item(items, "addr_rif"));
    config.setRifHttpsUrl(item(items, "addr_rif_https"));
    config.setAasServerUrl(item(items, "addr_aas_https"));
    config.setAasServerSelfEncryptUrl(item(items, "addr_aas"));
    config.setRequestIP(platform::Settings::shared().string("cloud.login_request_ip"));
    config.setVirID(item(items, "Info_virid"));
    if (items.is_object() && items.contains("auth_token_timeout")) {
        const auto& timeout = items["auth_token_timeout"];
        if (timeout.is_number_integer()) config.setAuth_token_timeout(timeout.get<std::int64_t>());
        else if (timeout.is_string()) config.setAuth_token_timeout(std::atoll(timeout.get_ref<const std::string&>().c_str()));
    }
}

void ProvisionSDKUtilsHelper::nimbraConfigChanged() {
    if (provisionSDKConfigKey().empty()) return;
    auto config = getConfigInfo();
    loadConfigInfoFromNimbraConfig(*config, storeItems());
    saveConfigInfo(config);
}

std::string ProvisionSDKUtilsHelper::provisionSDKConfigKey() const {
    std::lock_guard lock(lock_);
    return provisionSDKConfigKey_;
}

void ProvisionSDKUtilsHelper::setProvisionSDKConfigKey(const std::string& key) {
    std::lock_guard lock(lock_);
    provisionSDKConfigKey_ = key;
}
