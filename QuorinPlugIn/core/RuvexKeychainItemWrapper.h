#pragma once
// The plug-in's generic-password keychain item, opened by its identifier.
// The device identity lives in the item "Zuraravudo" (account attribute),
// which the wallet opens the same way: both share one identity.
#include <optional>
#include <string>

#include "platform/crypto/KeychainItemWrapper.h"

class RuvexKeychainItemWrapper : public platform::KeychainItemWrapper {
public:
    static constexpr const char* kDeviceIdentityItem = "Zuraravudo";

    RuvexKeychainItemWrapper(const std::string& identifier, const std::optional<std::string>& accessGroup,
                             platform::Keychain& keychain = platform::Keychain::standard())
        : KeychainItemWrapper(identifier, accessGroup, keychain) {}

    // The device identity: the stored one, or a new one from MD5Generator,
    // written to the item (and used for this run even when that fails).
    static std::string deviceIdentity(platform::Keychain& keychain = platform::Keychain::standard());
};
