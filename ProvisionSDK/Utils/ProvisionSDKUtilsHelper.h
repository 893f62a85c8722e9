#pragma once
// The holder of the provisioning record built from the cloud configuration
// items: kept as private data of the shared data centre and reloaded from the
// items whenever the configuration store is saved.
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/ValueForward.h"

class ProvisionSDKConfigInfo;

class ProvisionSDKUtilsHelper {
public:
    static ProvisionSDKUtilsHelper& defaultHelper();

    bool saveConfigInfo(const std::shared_ptr<ProvisionSDKConfigInfo>& config);
    // The stored record itself, or a new one built from the items and stored.
    std::shared_ptr<ProvisionSDKConfigInfo> getConfigInfo();
    static void loadConfigInfoFromNimbraConfig(ProvisionSDKConfigInfo& config, const platform::Value& items);
    void nimbraConfigChanged();

    std::string provisionSDKConfigKey() const;
    void setProvisionSDKConfigKey(const std::string& key);

private:
    ProvisionSDKUtilsHelper();
    mutable std::mutex lock_;
    std::string provisionSDKConfigKey_;
};
