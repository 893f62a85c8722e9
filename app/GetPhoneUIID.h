#pragma once
// The installation's identifier: a random UUID made once and kept in the keychain.
#include <string>

class GetPhoneUIID {
public:
    static std::string uuid();
    // The keychain key of the identifier: the released bundle identifier
    // (setting "app.released_bundle_identifier") followed by ".phoneuuid".
    static std::string keychainKey();
};
