#include "app/EncryptUtil.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

using namespace platform;

std::optional<std::string> EncryptUtil::tripleDES(std::string_view text, std::uint32_t operation,
                                                  std::string_view keyText) {
    auto key = Cipher::keyFromText(keyText, 24);
    if (!key) return std::nullopt;
    if (operation == kTextEncrypt) {
        auto cipher = Cipher::encrypt({}, *key, bytesOf(text));
        if (!cipher) return std::nullopt;
        return Base64::encode(*cipher);
    }
    // Undecodable Base64 is no input at all, which opens to nothing.
    Bytes input = Base64::decode(text).valueOr({});
    auto plain = Cipher::decrypt({}, *key, input);
    if (!plain) return std::nullopt;
    std::string result = toString(*plain);
    if (!Text::isValidUtf8(result)) return std::nullopt;
    return result;
}

std::optional<std::string> EncryptUtil::encryptEncryptOrDecryptKey(std::string_view text, std::uint32_t operation,
                                                                   std::string_view keyText) {
    std::string key(keyText);
    if (Text::utf16Length(key) < 24)
        while (Text::utf16Length(key) < 25) key += '0';
    return tripleDES(text, operation, key);
}

std::string EncryptUtil::defaultKey() { return Settings::shared().string("app.encrypt_util_key"); }

std::optional<std::string> EncryptUtil::encryptWithText(std::string_view text) {
    return encryptEncryptOrDecryptKey(text, kTextEncrypt, defaultKey());
}

std::optional<std::string> EncryptUtil::decryptWithText(std::string_view text) {
    return encryptEncryptOrDecryptKey(text, kTextDecrypt, defaultKey());
}

std::optional<std::string> EncryptUtil::encryptTextWithKeyKey(std::string_view text, std::string_view keyText) {
    return encryptEncryptOrDecryptKey(text, kTextEncrypt, keyText);
}

std::optional<std::string> EncryptUtil::decryptTextWithKeyKey(std::string_view text, std::string_view keyText) {
    return encryptEncryptOrDecryptKey(text, kTextDecrypt, keyText);
}
