#include "TelvixLibrary/CHKeychain.h"

#include "platform/crypto/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

platform::KeychainPassword CHKeychain::getKeychainQuery(const std::string& name) {
    platform::KeychainPassword item;
    item.service = name;
    item.account = name;
    item.accessible = "afterFirstUnlock";
    return item;
}

bool CHKeychain::saveData(const std::string& name, const platform::Value& object) {
    auto& keychain = platform::Keychain::standard();
    keychain.deletePassword(name, name);
    if (!platform::PropertyList::isPropertyList(object)) return false;
    auto item = getKeychainQuery(name);
    item.data = platform::PropertyList::serialize(object, platform::PropertyList::Format::Binary);
    return keychain.setItem(item);
}

std::optional<platform::Value> CHKeychain::load(const std::string& name) {
    auto data = platform::Keychain::standard().password(name, name);
    if (!data) return std::nullopt;
    return platform::PropertyList::tryParse(*data);
}

void CHKeychain::deleteItem(const std::string& name) { platform::Keychain::standard().deletePassword(name, name); }
