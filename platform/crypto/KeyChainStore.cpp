/*
 * Keeps one value per key text in the standard keychain. A value is saved as JSON text inside a
 * one-element array, and loading undoes this, so save and load must agree on that wrapping.
 */
#include "platform/crypto/KeyChainStore.h"

#include "platform/crypto/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {
constexpr const char* kAccessibleAfterFirstUnlock = "afterFirstUnlock";
}

Value KeyChainStore::getKeychainQuery(const std::string& key) {
    return Value{{"class", "genericPassword"}, {"service", key}, {"account", key}, {"accessible", kAccessibleAfterFirstUnlock}};
}

bool KeyChainStore::saveData(const std::string& key, const Value& object) {
    auto& keychain = Keychain::standard();
    // Clears the way for a new item; the result is not looked at, as there may be nothing to
    // delete.
    keychain.deletePassword(key, key);
    KeychainPassword item;
    item.service = key;
    item.account = key;
    // The archive keeps the value's kind: a text stays a text.
    item.data = toBytes(Value::array({object}).dump());
    item.accessible = kAccessibleAfterFirstUnlock;
    return keychain.setItem(item);
}

std::optional<Value> KeyChainStore::load(const std::string& key) {
    auto data = Keychain::standard().password(key, key);
    if (!data) return std::nullopt;
    // The false makes parse return a discarded value instead of throwing, so unreadable data ends
    // in the warning below. A saved text abc is stored as ["abc"] and comes back as element 0.
    Value archive = Value::parse(toString(*data), nullptr, false);
    if (archive.is_discarded() || !archive.is_array() || archive.size() != 1) {
        Log::system().warn("Unarchive of {} failed: {}", key, "not an archive");
        return std::nullopt;
    }
    return archive[0];
}

void KeyChainStore::deleteKeyData(const std::string& key) { Keychain::standard().deletePassword(key, key); }

}  // namespace platform
