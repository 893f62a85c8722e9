#include "TelvixLibrary/crypto/NSDataASE128.h"

#include "TelvixLibrary/crypto/NSDataEncryption.h"

std::optional<platform::Bytes> NSDataASE128::AES128EncryptWithKey(const platform::Bytes& data, std::string_view key) {
    return NSDataEncryption::aes128(true, true, data, key, "");
}

std::optional<platform::Bytes> NSDataASE128::AES128DecryptWithKey(const platform::Bytes& data, std::string_view key) {
    return NSDataEncryption::aes128(false, true, data, key, "");
}
