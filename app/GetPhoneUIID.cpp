#include "app/GetPhoneUIID.h"

#include "platform/crypto/KeyChainStore.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

std::string GetPhoneUIID::keychainKey() {
    return platform::Settings::shared().string("app.released_bundle_identifier") + ".phoneuuid";
}

std::string GetPhoneUIID::uuid() {
    const std::string key = keychainKey();
    auto stored = platform::KeyChainStore::load(key);
    if (stored && stored->is_string() && !stored->get<std::string>().empty()) return stored->get<std::string>();
    std::string fresh = platform::Uuid::create();
    platform::KeyChainStore::saveData(key, fresh);
    return fresh;
}
