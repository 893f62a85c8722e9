#pragma once
// The assistant's own device identifier, kept in the keychain: a random
// upper-case UUID text, made once and then the same across launches.
#include <optional>
#include <string>

class UUID {
public:
    static constexpr const char* kIdentifierKey = "com.Dovra.Vemori.test";
    static constexpr const char* kPasswordKey = "com.Dovra.Vemori.password";

    // The stored identifier; a missing or empty one is replaced by a new one.
    static std::string getUUID();
    static void savePassword(const std::string& password);
    static std::optional<std::string> getPassword();
};
