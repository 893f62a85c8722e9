#include "TelvixLibrary/crypto/NSDataEncryption.h"

#include <algorithm>

#include "platform/crypto/Cipher.h"

platform::Bytes NSDataEncryption::block(std::string_view text) {
    platform::Bytes block(16, 0);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 16), block.begin());
    return block;
}

std::optional<platform::Bytes> NSDataEncryption::aes128(bool encrypt, bool cbc, const platform::Bytes& data,
                                                        std::string_view key, std::string_view iv) {
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::AES;
    options.mode = cbc ? platform::CipherMode::CBC : platform::CipherMode::ECB;
    options.padding = platform::CipherPadding::PKCS7;
    if (cbc) options.iv = block(iv);
    auto result = encrypt ? platform::Cipher::encrypt(options, block(key), data)
                          : platform::Cipher::decrypt(options, block(key), data);
    if (!result) return std::nullopt;
    return std::move(*result);
}

std::optional<platform::Bytes> NSDataEncryption::AES128EncryptWithKeyGIv(const platform::Bytes& data,
                                                                         std::string_view key, std::string_view iv) {
    return aes128(true, true, data, key, iv);
}

std::optional<platform::Bytes> NSDataEncryption::AES128DecryptWithKeyGIv(const platform::Bytes& data,
                                                                         std::string_view key, std::string_view iv) {
    return aes128(false, true, data, key, iv);
}
