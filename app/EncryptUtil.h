#pragma once
// The application's text cipher: Triple DES (ECB, PKCS#7) over the UTF-8 bytes
// of a text, the cipher text carried as Base64.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Operation codes of the text cipher.
inline constexpr std::uint32_t kTextEncrypt = 0;
inline constexpr std::uint32_t kTextDecrypt = 1;

class EncryptUtil {
public:
    // The scheme with the key text as given: its first 24 UTF-8 bytes are the
    // key. Encrypting gives the Base64 cipher text; decrypting gives the plain
    // text, or nothing when the cipher text does not open to UTF-8 text.
    static std::optional<std::string> tripleDES(std::string_view text, std::uint32_t operation, std::string_view keyText);

    // The same after lengthening a key shorter than 24 characters with "0".
    static std::optional<std::string> encryptEncryptOrDecryptKey(std::string_view text, std::uint32_t operation,
                                                                  std::string_view keyText);
    static std::optional<std::string> encryptWithText(std::string_view text);
    static std::optional<std::string> decryptWithText(std::string_view text);
    static std::optional<std::string> encryptTextWithKeyKey(std::string_view text, std::string_view keyText);
    static std::optional<std::string> decryptTextWithKeyKey(std::string_view text, std::string_view keyText);

    // The default key text (setting "app.encrypt_util_key").
    static std::string defaultKey();
};
