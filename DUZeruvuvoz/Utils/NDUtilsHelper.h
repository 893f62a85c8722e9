#pragma once
// The process-wide holder of the cloud-disk configuration record (kept as
// private data of the shared data centre) and of the preset-ID cache.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"

class NDConfigInfo;

class NDUtilsHelper {
public:
    static NDUtilsHelper& defaultHelper();

    bool saveConfigInfo(const std::shared_ptr<NDConfigInfo>& config);
    std::shared_ptr<NDConfigInfo> getConfigInfo();
    // Deletes the stored record; the next read builds a new one.
    void releaseConfigInfo();
    static void loadConfigInfoFromNimbraConfig(NDConfigInfo& config, const platform::Value& items);
    void nimbraConfigChanged();

    std::string strPrivateConfigKey() const;

    // The preset-ID cache (preset ID -> the user's catalog ID); one lock guards it.
    std::optional<std::string> presetCatalogID(const std::string& presetID) const;
    void setPresetCatalogID(const std::string& presetID, const std::string& catalogID);
    void clearPresetIDs();
    // Also guards the configuration record's root catalog ID.
    std::mutex& presetLock() const { return presetLock_; }

private:
    NDUtilsHelper();
    mutable std::mutex lock_;
    std::string strPrivateConfigKey_;
    mutable std::mutex presetLock_;
    std::map<std::string, std::string> presetIDDic_;
};
