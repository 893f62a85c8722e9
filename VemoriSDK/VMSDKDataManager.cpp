/*
 * Builds the one credentials holder on first use and stores three values in it; frameKey becomes
 * the speech service's application id.
 */
#include "VemoriSDK/VMSDKDataManager.h"

VMSDKDataManager& VMSDKDataManager::shareInstance() {
    static VMSDKDataManager instance;
    return instance;
}

void VMSDKDataManager::setSDKDataTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                                       const std::string& transAppKey) {
    setMSCAppId(frameKey);
    setTransAppId(transAppId);
    setTransAppKey(transAppKey);
}
