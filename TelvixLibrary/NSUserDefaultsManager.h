#pragma once
// The module's stored keys, in the standard user defaults it shares with
// the host application; every change is synchronised at once.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class NSUserDefaultsManager {
public:
    static constexpr const char* kKwandelId = "KwandelId";
    static constexpr const char* kUid = "uid";
    static constexpr const char* kAnonymousUid = "anonymousUid";
    static constexpr const char* kPhoneNumber = "phonenumber";
    static constexpr const char* kIsFirst = "isFirst";

    // A null object removes the key.
    static void saveObjectForKey(const platform::Value& object, const std::string& key);
    static std::optional<platform::Value> getObjectForKey(const std::string& key);
    static void removeObjectForKey(const std::string& key);
};
