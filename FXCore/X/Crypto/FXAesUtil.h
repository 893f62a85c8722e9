#pragma once
// AES-128 in ECB mode over byte blocks and texts, with three padding modes:
// 0 PKCS #7, 1 zeros (a whole block when already aligned), 2 zeros only up to
// the next multiple of 16. Keys are cut or zero-filled to 16 bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class FXAesUtil {
public:
    using Bytes = platform::Bytes;

    static Bytes encryptWithRawKeyPaddingMode(const Bytes& data, const Bytes& key, std::int32_t paddingMode);
    // Nothing when the cipher data is not a positive multiple of 16 bytes.
    static std::optional<Bytes> decryptWithRawKeyPaddingMode(const Bytes& data, const Bytes& key,
                                                             std::int32_t paddingMode);
    static Bytes encryptWithRawKey(const Bytes& data, const Bytes& key) {
        return encryptWithRawKeyPaddingMode(data, key, 0);
    }
    static std::optional<Bytes> decryptWithRawKey(const Bytes& data, const Bytes& key) {
        return decryptWithRawKeyPaddingMode(data, key, 0);
    }
    static Bytes encryptWithKeyPaddingMode(const Bytes& data, const std::string& key, std::int32_t paddingMode);
    static std::optional<Bytes> decryptWithKeyPaddingMode(const Bytes& data, const std::string& key,
                                                          std::int32_t paddingMode);
    static Bytes encryptWithKey(const Bytes& data, const std::string& key) {
        return encryptWithKeyPaddingMode(data, key, 0);
    }
    static std::optional<Bytes> decryptWithKey(const Bytes& data, const std::string& key) {
        return decryptWithKeyPaddingMode(data, key, 0);
    }
    static Bytes encryptStringWithKey(const std::string& text, const std::string& key);
    // Nothing when the plain bytes are not UTF-8.
    static std::optional<std::string> decryptStringWithKey(const Bytes& data, const std::string& key);

    static std::int64_t calculateCipherLengthPaddingMode(std::int64_t length, std::int32_t paddingMode);
    static std::string charToHex(const Bytes& data);
    // Nothing for an odd length or a pair that is not hexadecimal.
    static std::optional<Bytes> hexToChar(const std::string& text);

    static void fillPlainBufferWithBufferLengthWithPlainTextWithPlainLengthPaddingMode(
        unsigned char* buffer, std::size_t bufferLength, const unsigned char* plain, std::size_t plainLength,
        std::int32_t paddingMode);
    // Key filling 1 (and any other value but 0) fills with zeros; 0 with the pad count.
    static void fillKeyBufferWithKeyPaddingMode(unsigned char buffer[16], const Bytes& key, std::int32_t paddingMode);
    static Bytes encryptInnerWithLengthWithKeyKeyPaddingMode(const unsigned char* bytes, std::size_t length,
                                                             const Bytes& key, std::int32_t keyPaddingMode);
    static std::optional<Bytes> decryptInnerWithKeyKeyPaddingMode(const Bytes& data, const Bytes& key,
                                                                  std::int32_t keyPaddingMode);
    static Bytes effectiveDataFromDataPaddingMode(const Bytes& data, std::int32_t paddingMode);
};
