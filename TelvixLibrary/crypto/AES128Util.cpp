#include "TelvixLibrary/crypto/AES128Util.h"

#include "TelvixLibrary/crypto/ConverUtil.h"
#include "TelvixLibrary/crypto/NSDataEncryption.h"
#include "platform/crypto/Base64.h"

std::optional<std::string> AES128Util::AES128EncryptKey(std::string_view plain, std::string_view key) {
    auto cipher = NSDataEncryption::aes128(true, false, platform::toBytes(plain), key, "");
    if (!cipher) return std::nullopt;
    return platform::Base64::encode(*cipher);
}

std::optional<std::string> AES128Util::AES128DecryptKey(std::string_view hex, std::string_view key) {
    auto plain = NSDataEncryption::aes128(false, false, ConverUtil::parseHexToByteArray(hex), key, "");
    if (!plain) return std::nullopt;
    return platform::toString(*plain);
}
