/*
 * Encrypts and decrypts whole byte buffers with a 16-byte key, building one AesCipher in ECB mode
 * per call. Encryption works out the padded length, fills a buffer with data and padding and runs
 * the cipher over it; decryption runs the cipher first and then strips the padding. The functions
 * that take text keys or strings turn them into bytes and end in the two raw-key functions. No
 * state is kept between calls, so both sides must pass the same padding mode.
 */
#include "FXCore/X/Crypto/FXAesUtil.h"

#include <cstring>

#include "FXCore/X/Crypto/AesCipher.h"

using Bytes = platform::Bytes;

// Rounds up to 16, then adds a whole block to an aligned length unless the mode is 2: 13 gives 16
// in each mode, 16 gives 32 in modes 0 and 1 but 16 in mode 2, and 0 gives 16 or, in mode 2, 0.
std::int64_t FXAesUtil::calculateCipherLengthPaddingMode(std::int64_t length, std::int32_t paddingMode) {
    std::int64_t rounded = (length + 15) / 16 * 16;
    if (length % 16 == 0 && paddingMode != 2) rounded += 16;
    return rounded;
}

// bufferLength must be at least plainLength, as their difference is the pad count. With 13 bytes
// in a buffer of 16, mode 0 writes three bytes of value 3; the other modes keep the zeros.
void FXAesUtil::fillPlainBufferWithBufferLengthWithPlainTextWithPlainLengthPaddingMode(
    unsigned char* buffer, std::size_t bufferLength, const unsigned char* plain, std::size_t plainLength,
    std::int32_t paddingMode) {
    if (bufferLength == 0) return;
    std::memset(buffer, 0, bufferLength);
    if (plainLength) std::memcpy(buffer, plain, plainLength);
    if (paddingMode == 0)
        std::memset(buffer + plainLength, static_cast<int>(bufferLength - plainLength), bufferLength - plainLength);
}

void FXAesUtil::fillKeyBufferWithKeyPaddingMode(unsigned char buffer[16], const Bytes& key, std::int32_t paddingMode) {
    std::size_t n = std::min<std::size_t>(key.size(), 16);
    // The filler goes in first and the key over it: a 10-byte key ends in six bytes of 6 for mode
    // 0, in six zeros otherwise.
    std::memset(buffer, paddingMode == 0 ? static_cast<int>(16 - n) : 0, 16);
    if (n) std::memcpy(buffer, key.data(), n);
}

Bytes FXAesUtil::encryptInnerWithLengthWithKeyKeyPaddingMode(const unsigned char* bytes, std::size_t length,
                                                             const Bytes& key, std::int32_t keyPaddingMode) {
    unsigned char k[16];
    fillKeyBufferWithKeyPaddingMode(k, key, keyPaddingMode);
    Bytes out(length);
    // AesCipher takes a positive count only, so empty input ends here.
    if (length == 0) return out;
    AesCipher cipher;
    cipher.makeRoundKey(k, 16);
    cipher.encrypt(bytes, out.data(), length, AesCipher::ECB);
    return out;
}

std::optional<Bytes> FXAesUtil::decryptInnerWithKeyKeyPaddingMode(const Bytes& data, const Bytes& key,
                                                                  std::int32_t keyPaddingMode) {
    // The block cipher takes only whole blocks: other lengths have no plain data.
    if (data.empty() || data.size() % 16 != 0) return std::nullopt;
    unsigned char k[16];
    fillKeyBufferWithKeyPaddingMode(k, key, keyPaddingMode);
    Bytes out(data.size());
    AesCipher cipher;
    cipher.makeRoundKey(k, 16);
    cipher.decrypt(data.data(), out.data(), data.size(), AesCipher::ECB);
    return out;
}

Bytes FXAesUtil::effectiveDataFromDataPaddingMode(const Bytes& data, std::int32_t paddingMode) {
    Bytes out = data;
    if (paddingMode == 0) {
        if (out.empty()) return out;
        // The last byte is read as the pad count and used only from 1 to 16 and below the size of
        // the data; 32 bytes ending in 3 give 29.
        auto c = static_cast<std::int8_t>(out.back());
        if (c > 0 && c <= 16 && static_cast<std::size_t>(c) < out.size()) out.resize(out.size() - c);
    } else if (paddingMode == 1) {
        while (!out.empty() && out.back() == 0) out.pop_back();
    }
    return out;
}

Bytes FXAesUtil::encryptWithRawKeyPaddingMode(const Bytes& data, const Bytes& key, std::int32_t paddingMode) {
    auto length = static_cast<std::size_t>(calculateCipherLengthPaddingMode(static_cast<std::int64_t>(data.size()),
                                                                           paddingMode));
    Bytes buffer(length);
    fillPlainBufferWithBufferLengthWithPlainTextWithPlainLengthPaddingMode(buffer.data(), length, data.data(),
                                                                          data.size(), paddingMode);
    // Key filling is fixed at 1 here and in decryptWithRawKeyPaddingMode, whatever the data
    // padding; changing one side alone would give short keys different bytes.
    return encryptInnerWithLengthWithKeyKeyPaddingMode(buffer.data(), length, key, 1);
}

std::optional<Bytes> FXAesUtil::decryptWithRawKeyPaddingMode(const Bytes& data, const Bytes& key,
                                                             std::int32_t paddingMode) {
    auto plain = decryptInnerWithKeyKeyPaddingMode(data, key, 1);
    if (!plain) return std::nullopt;
    return effectiveDataFromDataPaddingMode(*plain, paddingMode);
}

Bytes FXAesUtil::encryptWithKeyPaddingMode(const Bytes& data, const std::string& key, std::int32_t paddingMode) {
    return encryptWithRawKeyPaddingMode(data, platform::toBytes(key), paddingMode);
}

std::optional<Bytes> FXAesUtil::decryptWithKeyPaddingMode(const Bytes& data, const std::string& key,
                                                          std::int32_t paddingMode) {
    return decryptWithRawKeyPaddingMode(data, platform::toBytes(key), paddingMode);
}

Bytes FXAesUtil::encryptStringWithKey(const std::string& text, const std::string& key) {
    return encryptWithKeyPaddingMode(platform::toBytes(text), key, 1);
}

namespace {
bool isUtf8(const Bytes& b) {
    for (std::size_t i = 0; i < b.size();) {
        unsigned char c = b[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Tested before the loop reads the continuation bytes: with 0xE2 as the last byte, extra
        // is 2 and the sequence would run past the end.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= b.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((b[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}
}  // namespace

std::optional<std::string> FXAesUtil::decryptStringWithKey(const Bytes& data, const std::string& key) {
    auto plain = decryptWithKeyPaddingMode(data, key, 1);
    if (!plain || !isUtf8(*plain)) return std::nullopt;
    return platform::toString(*plain);
}

std::string FXAesUtil::charToHex(const Bytes& data) {
    std::string text;
    AesCipher::bytesToHex(data.data(), data.size(), text);
    return text;
}

std::optional<Bytes> FXAesUtil::hexToChar(const std::string& text) {
    if (text.empty()) return Bytes{};
    // An odd count rounds down here, but hexToBytes refuses it without writing, so the shorter
    // buffer is not overrun.
    Bytes out(text.size() / 2);
    if (!AesCipher::hexToBytes(text.data(), text.size(), out.data())) return std::nullopt;
    return out;
}
