/*
 * Turns messages, passwords and server keys into the texts a request carries. A server key goes
 * from hex to DER, into the keychain and back out as an RsaKey; the encrypting methods take it as
 * an optional, so a failed import ends as an empty result. The pay password passes through two
 * ciphers, triple DES for its PIN block and raw RSA for the triple-DES key. Objects hold no state
 * of their own, but imports share one keychain tag, so a new key can displace the one stored
 * before.
 */
#include "QuorinPlugIn/core/KarvonEncrypt.h"

#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/KarvonStr.h"
#include "QuorinPlugIn/core/KarvonUtils.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace {

const platform::Bytes& peerKeyTag() {
    static const platform::Bytes tag = platform::toBytes(KarvonEncrypt::kPeerKeyTag);
    return tag;
}

}  // namespace

std::string KarvonEncrypt::BuildSignature(std::string_view message) const {
    std::string_view part = message;
    if (auto head = part.find("<HEAD>"); head != std::string_view::npos) part.remove_prefix(head);
    // The search runs on the text already cut at its head, and the 7 keeps the closing tag itself
    // in the signed part. If a tag is missing, that side stays uncut.
    if (auto end = part.find("</BODY>"); end != std::string_view::npos) part = part.substr(0, end + 7);
    std::string text;
    text.reserve(part.size());
    for (char c : part)
        if (c != '\t' && c != '\n' && c != ' ') text += c;
    // These three go only from the two ends; a carriage return inside the message stays and is
    // signed.
    auto blank = [](char c) { return c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.erase(text.begin());
    while (!text.empty() && blank(text.back())) text.pop_back();
    return KarvonUtils::hmacsha1Secret(text, platform::Settings::shared().string("quorin.signing_key"));
}

platform::Value KarvonEncrypt::encryptTwoPwdPublicKey(std::string_view password, std::string_view publicKeyHex) const {
    KarvonRSA rsa;
    const platform::Bytes transferKey = KarvonRSA::payTransferKey();

    // Packs two characters a byte, high half first, over a block preset to 0xFF: "123456" becomes
    // 12 34 56 FF FF FF FF FF. Characters past the sixteenth are dropped, and an empty password
    // still gives a full block.
    platform::Bytes pinBlock(8, 0xFF);
    for (std::size_t i = 0; i < password.size() && i < 16; ++i) {
        const std::uint8_t nibble = static_cast<std::uint8_t>(password[i]) & 0x0F;
        std::uint8_t& byte = pinBlock[i / 2];
        byte = (i % 2 == 0) ? static_cast<std::uint8_t>((byte & 0x0F) | nibble << 4)
                            : static_cast<std::uint8_t>((byte & 0xF0) | nibble);
    }
    auto pin = des3EncryptDataKey(pinBlock, transferKey);

    // Sixteen bytes are enough for the receiver, since the last eight of the transfer key repeat
    // the first eight.
    std::vector<std::uint8_t> k1k2(transferKey.begin(), transferKey.begin() + 16);
    const std::vector<std::uint8_t> block = rsa.getTransferKey4Pay(k1k2);
    // The block brings its own 0x00 0x02 padding, so RSA must add none; the block is 128 bytes and
    // the key has to match that size.
    auto key = encryptDataNoPaddingUsingKey(platform::Bytes(block.begin(), block.end()), addPeerPublicKeyS(publicKeyHex));

    platform::Value out = platform::Value::object();
    // The two texts fail separately: with an unusable server key, paypwd is filled while paykey is
    // empty, so callers need to check both.
    out["paypwd"] = pin ? KarvonStr::byteArray2hex(*pin) : std::string();
    out["paykey"] = key ? KarvonStr::byteArray2hex(*key) : std::string();
    return out;
}

platform::Value KarvonEncrypt::encryptBankInfoQUICKPK(std::string_view text, std::string_view publicKeyHex) const {
    auto data = encryptUsingKeyError(text, addPeerPublicKeyS(publicKeyHex));
    return platform::Value{{"BANKINFO", data ? KarvonStr::byteArray2hex(*data) : std::string()}};
}

// An empty text runs no chunk and gives empty bytes rather than nothing; once in hex, that looks
// the same as a failure.
std::optional<platform::Bytes> KarvonEncrypt::encryptUsingKeyError(std::string_view text,
                                                                   const std::optional<platform::RsaKey>& key,
                                                                   platform::Error* error) const {
    auto fail = [&](long code, const std::string& why) -> std::optional<platform::Bytes> {
        if (error) *error = platform::Error{"errorDomain", code, why};
        return std::nullopt;
    };
    if (!key) return fail(-50, "no key");
    const std::size_t block = key->blockSize();
    // PKCS#1 v1.5 takes 11 bytes of each block. Without this check the step below would be zero or
    // wrap around.
    if (block <= 11) return fail(-50, "key too small");
    platform::Bytes out;
    const auto bytes = platform::bytesOf(text);
    // With a 128-byte key each chunk holds up to 117 bytes: a text of 200 bytes goes as 117 and 83
    // and comes out as 256.
    for (std::size_t at = 0; at < bytes.size(); at += block - 11) {
        auto chunk = key->encrypt(platform::RsaPadding::PKCS1, bytes.subspan(at, std::min(block - 11, bytes.size() - at)));
        if (!chunk) return fail(chunk.error().code, chunk.error().message);
        out.insert(out.end(), chunk->begin(), chunk->end());
    }
    return out;
}

std::optional<platform::Bytes> KarvonEncrypt::encryptDataNoPaddingUsingKey(const platform::Bytes& data,
                                                                           const std::optional<platform::RsaKey>& key) const {
    if (!key) return std::nullopt;
    return key->encrypt(platform::RsaPadding::None, data).toOptional();
}

std::optional<platform::Bytes> KarvonEncrypt::des3EncryptDataKey(const platform::Bytes& data,
                                                                 const platform::Bytes& key) const {
    // With no padding, the data must already fill whole 8-byte blocks, and all 24 key bytes must
    // be present.
    if (data.empty() || data.size() % 8 != 0 || data.size() > 64 || key.size() != 24) return std::nullopt;
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::TripleDES;
    options.mode = platform::CipherMode::CBC;
    options.padding = platform::CipherPadding::None;
    return platform::Cipher::encrypt(options, key, data).toOptional();
}

std::optional<platform::RsaKey> KarvonEncrypt::addPeerPublicKeyS(std::string_view publicKeyHex) const {
    return addPeerPublicKey(hexToBytes(publicKeyHex));
}

std::optional<platform::RsaKey> KarvonEncrypt::addPeerPublicKey(const platform::Bytes& der) const {
    auto& keychain = platform::Keychain::standard();
    const platform::KeychainKey item{peerKeyTag(), "", platform::KeychainKeyClass::Public, der, {}};
    auto reference = keychain.addKey(item);
    // An item already under the tag can make the first add fail, so it is deleted and the add
    // tried once more.
    if (!reference) {
        keychain.deleteKey(peerKeyTag(), platform::KeychainKeyClass::Public);
        reference = keychain.addKey(item);
    }
    // The direct route below serves only a key that could not be stored; a stored key that cannot
    // be read back gives nothing.
    if (reference) return getKeyRefWithPersistentKeyRef(*reference);
    // Not stored: the key is still usable for this call.
    return platform::RsaKey::publicKeyFromDer(der).toOptional();
}

std::optional<platform::RsaKey> KarvonEncrypt::getKeyRefWithPersistentKeyRef(const platform::Bytes& reference) const {
    auto item = platform::Keychain::standard().keyWithPersistentReference(reference);
    if (!item) return std::nullopt;
    return platform::RsaKey::publicKeyFromDer(item->data).toOptional();
}

platform::Bytes KarvonEncrypt::hexToBytes(std::string_view hex) { return KarvonStr::hex2byte(hex); }
