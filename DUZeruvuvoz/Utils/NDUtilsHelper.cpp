#include "DUZeruvuvoz/Utils/NDUtilsHelper.h"

#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Center/FXShareDataCenter.h"
#include "platform/foundation/NotificationCenter.h"

namespace {
std::optional<std::string> nonEmptyItem(const platform::Value& items, const char* key) {
    if (!items.is_object()) return std::nullopt;
    auto it = items.find(key);
    if (it == items.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

platform::Value storeItems() {
    auto store = NimbraConfig::shareInstance();
    auto items = store ? store->itemsDic() : nullptr;
    return items ? items->snapshot() : platform::Value::object();
}
}  // namespace

NDUtilsHelper& NDUtilsHelper::defaultHelper() {
    static auto* helper = new NDUtilsHelper();
    return *helper;
}

NDUtilsHelper::NDUtilsHelper() {
    platform::NotificationCenter::defaultCenter().addObserver(
        COMMON_NTF_KEY_NIMBRACONFIG_CHANGED, [this](const platform::Notification&) { nimbraConfigChanged(); }, this);
}

bool NDUtilsHelper::saveConfigInfo(const std::shared_ptr<NDConfigInfo>& config) {
    if (!config) return false;
    std::lock_guard lock(lock_);
    auto center = FXShareDataCenter::defaultCenter();
    if (!strPrivateConfigKey_.empty()) center->deletePrivateData(strPrivateConfigKey_);
    strPrivateConfigKey_ = center->savePrivateData(FXWrap(config));
    return true;
}

std::shared_ptr<NDConfigInfo> NDUtilsHelper::getConfigInfo() {
    std::shared_ptr<NDConfigInfo> found;
    {
        std::lock_guard lock(lock_);
        if (!strPrivateConfigKey_.empty())
            found = FXCast<NDConfigInfo>(FXShareDataCenter::defaultCenter()->fetchPrivateDataWithIdentify(
                strPrivateConfigKey_));
    }
    if (found) return found;
    auto config = std::make_shared<NDConfigInfo>();
    loadConfigInfoFromNimbraConfig(*config, storeItems());
    saveConfigInfo(config);
    return config->copy();
}

void NDUtilsHelper::releaseConfigInfo() {
    std::lock_guard lock(lock_);
    if (strPrivateConfigKey_.empty()) return;
    FXShareDataCenter::defaultCenter()->deletePrivateData(strPrivateConfigKey_);
    strPrivateConfigKey_.clear();
}

void NDUtilsHelper::loadConfigInfoFromNimbraConfig(NDConfigInfo& config, const platform::Value& items) {
    if (auto v = nonEmptyItem(items, "user_account")) config.strUserID = v;
    if (auto v = nonEmptyItem(items, "user_token")) config.strToken = v;
    if (auto v = nonEmptyItem(items, "addr_rif")) config.strRifUrl = v;
    if (auto v = nonEmptyItem(items, "addr_rif_https")) config.strHttpsRifUrl = v;
    if (auto v = nonEmptyItem(items, "addr_market")) config.strMarketUrl = v;
    if (auto v = nonEmptyItem(items, "user_sysid")) config.strUserSysId = v;
    if (auto v = nonEmptyItem(items, "Info_virid")) {
        config.strVirid = v;
        config.setStrNdUserRootid(*v + "00019700101000000001");
    }
    if (auto v = nonEmptyItem(items, "Info_pingurl")) config.strPingUrl = v;
    if (auto v = nonEmptyItem(items, "Info_testTermConnectURL")) config.NET_DETECT_URL = v;
    if (auto v = nonEmptyItem(items, "wapUrl")) config.wapUrl = v;
    std::int64_t syncType = 0;
    if (items.is_object() && items.contains("orlenta_FileOprListDirSyncType")) {
        const auto& item = items["orlenta_FileOprListDirSyncType"];
        if (item.is_number_integer()) syncType = item.get<std::int64_t>();
        else if (item.is_string()) syncType = std::atoll(item.get_ref<const std::string&>().c_str());
    }
    config.orlenta_FileOprListDirSyncType = syncType;
}

void NDUtilsHelper::nimbraConfigChanged() {
    if (strPrivateConfigKey().empty()) return;
    auto config = getConfigInfo();
    loadConfigInfoFromNimbraConfig(*config, storeItems());
    saveConfigInfo(config);
}

std::string NDUtilsHelper::strPrivateConfigKey() const {
    std::lock_guard lock(lock_);
    return strPrivateConfigKey_;
}

std::optional<std::string> NDUtilsHelper::presetCatalogID(const std::string& presetID) const {
    std::lock_guard lock(presetLock_);
    auto it = presetIDDic_.find(presetID);
    if (it == presetIDDic_.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void NDUtilsHelper::setPresetCatalogID(const std::string& presetID, const std::string& catalogID) {
    std::lock_guard lock(presetLock_);
    presetIDDic_[presetID] = catalogID;
}

void NDUtilsHelper::clearPresetIDs() {
    std::lock_guard lock(presetLock_);
    presetIDDic_.clear();
}
