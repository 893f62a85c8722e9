#pragma once
// The module's keychain items: generic passwords whose service and account
// are both the item's name, readable after the first unlock; the value is
// the stored object as a binary property list.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {
struct KeychainPassword;
}

class CHKeychain {
public:
    static platform::KeychainPassword getKeychainQuery(const std::string& name);
    // Replaces any item of the name; false when the object has no
    // property-list form or the keychain could not be written.
    static bool saveData(const std::string& name, const platform::Value& object);
    // Nothing when there is no item or its value cannot be read back.
    static std::optional<platform::Value> load(const std::string& name);
    static void deleteItem(const std::string& name);
};
