#pragma once
// The voice assistant's entry: the keys its later requests carry.
#include <string>

class VMSDKManager {
public:
    static void setFrameKeyTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                                 const std::string& transAppKey);
    struct Keys {
        std::string frameKey, transAppId, transAppKey;
    };
    // What the assistant's data manager holds.
    static const Keys& keys();
};
