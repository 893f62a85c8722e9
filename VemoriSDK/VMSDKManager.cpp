#include "VemoriSDK/VMSDKManager.h"

#include "VemoriSDK/VMSDKDataManager.h"

void VMSDKManager::setFrameKeyTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                                    const std::string& transAppKey) {
    VMSDKDataManager::shareInstance().setSDKDataTransAppIdTransAppKey(frameKey, transAppId, transAppKey);
}
