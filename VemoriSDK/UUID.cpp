#include "VemoriSDK/UUID.h"

#include <cstdio>
#include <random>

#include "platform/crypto/KeyChainStore.h"
#include "platform/foundation/Value.h"

namespace {

std::string newIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int group : {8, 4, 4, 4, 12}) {
        if (!out.empty()) out += '-';
        for (int i = 0; i < group; ++i) out += hex[nibble(device)];
    }
    return out;
}

std::optional<std::string> storedText(const char* key) {
    auto value = platform::KeyChainStore::load(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

std::string UUID::getUUID() {
    auto stored = storedText(kIdentifierKey);
    if (stored && !stored->empty()) return *stored;
    const std::string fresh = newIdentifier();
    platform::KeyChainStore::saveData(kIdentifierKey, fresh);  // a failed save is not reported
    return fresh;
}

void UUID::savePassword(const std::string& password) { platform::KeyChainStore::saveData(kPasswordKey, password); }

std::optional<std::string> UUID::getPassword() { return storedText(kPasswordKey); }
