#pragma once
// The module's request cipher (AES-128-CBC under the settings "telvix.aes_key"
// and "telvix.aes_iv": text in, upper-case hexadecimal out; Base64 in, text
// out), Base64 and hexadecimal forms, and JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class SecurityUtil {
public:
    // Empty when the cipher refuses.
    static std::string encryptAESData(std::string_view plain);
    // Nothing for text that is no Base64 or does not decrypt.
    static std::optional<std::string> decryptAESData(std::string_view base64);

    static std::string encodeBase64String(std::string_view text);
    static std::optional<std::string> decodeBase64String(std::string_view base64);
    static std::string encodeBase64Data(const platform::Bytes& data);
    static std::optional<std::string> decodeBase64Data(const platform::Bytes& base64);

    static std::string hexStringFromData(const platform::Bytes& data);     // lower case
    static std::string stringFromByte(std::uint8_t byte);                  // two lower-case digits
    static std::string hexStringFromDataNew(const platform::Bytes& data);  // upper case
    static std::string convertDataToHexStr(const std::optional<platform::Bytes>& data);  // lower case

    // Indented JSON of an object or array; nothing for what JSON cannot carry.
    static std::optional<std::string> dictToJsonStr(const platform::Value& object);
    // Nothing for no text or a parse error (logged).
    static std::optional<platform::Value> dictionaryWithJsonString(const std::optional<std::string>& json);
};
