#pragma once
// The voice assistant's entry: the host hands it the three credentials at launch.
#include <string>

class VMSDKManager {
public:
    static void setFrameKeyTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                                 const std::string& transAppKey);
};
