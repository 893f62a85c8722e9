#include "VemoriSDK/VMSDKManager.h"

namespace {
VMSDKManager::Keys& stored() {
    static VMSDKManager::Keys keys;
    return keys;
}
}  // namespace

void VMSDKManager::setFrameKeyTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                                    const std::string& transAppKey) {
    stored() = {frameKey, transAppId, transAppKey};
}

const VMSDKManager::Keys& VMSDKManager::keys() { return stored(); }
