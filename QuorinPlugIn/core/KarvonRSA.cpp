/*
 * Builds the byte blocks and keys of the password format and leaves the encryption to
 * KarvonEncrypt, which in turn calls payTransferKey and getTransferKey4Pay here. Fill comes from
 * KarvonStr's letters and digits, so it never holds the zero byte that marks its end.
 */
#include "QuorinPlugIn/core/KarvonRSA.h"

#include <bit>

#include "QuorinPlugIn/core/KarvonEncrypt.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Value.h"

std::vector<std::string> KarvonRSA::encryptPayPwdDerPk(std::string_view password, std::string_view publicKeyHex) const {
    platform::Value pair = KarvonEncrypt().encryptTwoPwdPublicKey(password, publicKeyHex);
    return {pair["paypwd"].get<std::string>(), pair["paykey"].get<std::string>()};
}

std::string KarvonRSA::encryptLoginPwdDerPk(std::string_view text, std::string_view publicKeyHex) const {
    KarvonEncrypt encrypt;
    auto data = encrypt.encryptUsingKeyError(text, encrypt.addPeerPublicKeyS(publicKeyHex));
    return data ? KarvonStr::byteArray2hex(*data) : std::string();
}

namespace {

void appendFill(const KarvonStr& str, std::vector<std::uint8_t>& out, long count) {
    for (char c : str.getRandStr(count)) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> KarvonRSA::getPinBlock4Login(std::string_view text) const {
    std::vector<std::uint8_t> out{0x00, 0x02};
    // Six characters get 128 - 6 - 3 = 119 bytes of fill, which brings the block to 128. Beyond
    // 125 characters there is no fill and the block grows past 128.
    appendFill(str, out, eb_length - static_cast<long>(text.size()) - placeholder_length);
    out.push_back(0x00);
    for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

std::vector<std::uint8_t> KarvonRSA::getTransferKey4Pay(const std::vector<std::uint8_t>& key) const {
    std::vector<std::uint8_t> out{0x00, 0x02};
    // The fill is 128 - 30 - 3 = 95 bytes.
    appendFill(str, out, eb_length - data_length - placeholder_length);
    // The separator, then a DER sequence of 28 bytes: a 16-byte octet string and, further down, an
    // 8-byte one.
    out.insert(out.end(), {0x00, 0x30, 0x1C, 0x04, 0x10});
    // A short key is filled up with zeros, a long one cut at 16 bytes.
    for (int i = 0; i < transfer_key; ++i) out.push_back(i < static_cast<int>(key.size()) ? key[i] : 0);
    out.insert(out.end(), {0x04, 0x08});
    // 120 bytes are in place here, so the eight 0xFF added are the content of the second octet
    // string.
    out.resize(eb_length, 0xFF);
    return out;
}

std::string KarvonRSA::makeTransferKey() const {
    const platform::Bytes random = platform::Random::bytes(16);
    return KarvonStr::byteArray2hex(keyXorFun(random));
}

std::string KarvonRSA::getRandKeyOdd(std::string_view hex) const {
    return KarvonStr::byteArray2hex(keyXorFun(KarvonStr::hex2byte(hex)));
}

std::vector<std::uint8_t> KarvonRSA::keyXorFun(const std::vector<std::uint8_t>& bytes) const {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size());
    for (auto byte : bytes) out.push_back(keyBitXorFun(byte));
    return out;
}

// The incoming bit 0 is ignored: 0x30 has two one bits and becomes 0x31, while 0x11 becomes 0x10.
std::uint8_t KarvonRSA::keyBitXorFun(std::uint8_t byte) const {
    const std::uint8_t high = byte & 0xFE;
    return std::popcount(high) % 2 == 0 ? static_cast<std::uint8_t>(high | 0x01) : high;
}

std::vector<std::uint8_t> KarvonRSA::str2Bcd(std::string_view text) const {
    std::string digits(text);
    // Without the added zero hex2byte would drop the last digit: "123" is read as 01 23.
    if (digits.size() % 2) digits.insert(digits.begin(), '0');
    return KarvonStr::hex2byte(digits);
}

platform::Bytes KarvonRSA::payTransferKey() {
    platform::Bytes key = platform::Random::bytes(24);
    for (auto& byte : key) {
        const std::uint8_t low = byte & 0x7F;
        // Parity sits in bit 7 here, not in bit 0 as in keyBitXorFun: 0x05 becomes 0x85.
        byte = std::popcount(low) % 2 == 0 ? static_cast<std::uint8_t>(low | 0x80) : low;
    }
    // Copied after the parity step, so both outer parts are identical.
    std::copy(key.begin(), key.begin() + 8, key.begin() + 16);
    return key;
}
