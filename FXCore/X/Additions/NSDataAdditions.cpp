#include "FXCore/X/Additions/NSDataAdditions.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

#include "FXCore/X/Crypto/FXBase64Util.h"

using Bytes = platform::Bytes;

namespace {

std::string digestHex(const Bytes& data, const EVP_MD* md) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, md, nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::optional<Bytes> crypt(const Bytes& data, const std::string& keyText, bool wide, bool encrypting) {
    std::size_t keySize = wide ? 32 : 16;
    Bytes key(keySize, 0);
    std::copy_n(keyText.begin(), std::min(keyText.size(), keySize), key.begin());
    unsigned char iv[16] = {};
    const EVP_CIPHER* cipher = wide ? EVP_aes_256_cbc() : EVP_aes_128_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Bytes out(data.size() + 32);
    int n = 0, tail = 0;
    bool ok = EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), wide ? iv : nullptr, encrypting ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, out.data(), &n, data.data(), static_cast<int>(data.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, out.data() + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::string NSDataAdditions::md5Hash(const Bytes& data) { return digestHex(data, EVP_md5()); }

std::string NSDataAdditions::sha1Hash(const Bytes& data) { return digestHex(data, EVP_sha1()); }

std::optional<Bytes> NSDataAdditions::dataWithBase64EncodedString(const std::string& text) {
    Bytes out;
    int group[4];
    int filled = 0;
    auto flush = [&] {
        if (filled >= 2) out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
        if (filled >= 3) out.push_back(static_cast<std::uint8_t>(((group[1] & 15) << 4) | (group[2] >> 2)));
        if (filled == 4) out.push_back(static_cast<std::uint8_t>(((group[2] & 3) << 6) | group[3]));
        filled = 0;
    };
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '=') continue;
        int v = FXBase64Util::alphabetValue(c);
        if (v < 0) return std::nullopt;
        group[filled++] = v;
        if (filled == 4) flush();
    }
    if (filled == 1) return std::nullopt;
    flush();
    return out;
}

std::string NSDataAdditions::base64Encoding(const Bytes& data) { return FXBase64Util::encode(data); }

std::optional<Bytes> NSDataAdditions::AES256EncryptWithKey(const Bytes& data, const std::string& key) {
    return crypt(data, key, true, true);
}
std::optional<Bytes> NSDataAdditions::AES256DecryptWithKey(const Bytes& data, const std::string& key) {
    return crypt(data, key, true, false);
}
std::optional<Bytes> NSDataAdditions::AES128EncryptWithKey(const Bytes& data, const std::string& key) {
    return crypt(data, key, false, true);
}
std::optional<Bytes> NSDataAdditions::AES128DecryptWithKey(const Bytes& data, const std::string& key) {
    return crypt(data, key, false, false);
}
