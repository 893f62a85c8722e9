#pragma once
// Small keychain helper: one generic-password item per key text (service and
// account both the key), readable after the first unlock, holding an archived
// value.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {

class KeyChainStore {
public:
    // The query that names the item of `key`.
    static Value getKeychainQuery(const std::string& key);
    // Replaces the item of `key` with the archive of `object`. False when the
    // keychain could not be written.
    static bool saveData(const std::string& key, const Value& object);
    // The value of the item, or nothing (no item, or an archive that does not read).
    static std::optional<Value> load(const std::string& key);
    static void deleteKeyData(const std::string& key);
};

}  // namespace platform
