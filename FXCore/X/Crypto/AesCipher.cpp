#include "FXCore/X/Crypto/AesCipher.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

#include "FXCore/X/Foundation/FXTraceLog.h"

struct AesCipher::Contexts {
    EVP_CIPHER_CTX* enc = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* dec = EVP_CIPHER_CTX_new();
    ~Contexts() {
        EVP_CIPHER_CTX_free(enc);
        EVP_CIPHER_CTX_free(dec);
    }
};

AesCipher::AesCipher() : contexts_(std::make_unique<Contexts>()) {}
AesCipher::~AesCipher() = default;

bool AesCipher::check(bool condition, const char* text) {
    if (condition) return true;
    lastFailure_ = text;
    FXTRACE(1, kFXTraceCategoryFramework, "AesCipher precondition failed: %s", text);
    return false;
}

void AesCipher::makeRoundKey(const unsigned char* key, int keyLength) {
    lastFailure_.clear();
    if (!check(key != nullptr, "key != 0")) return;
    if (!check(keyLength == 16 || keyLength == 24 || keyLength == 32,
               "keyLength == 16 || keyLength == 24 || keyLength == 32"))
        return;
    const EVP_CIPHER* cipher = keyLength == 16 ? EVP_aes_128_ecb() : keyLength == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    bool ok = EVP_EncryptInit_ex(contexts_->enc, cipher, nullptr, key, nullptr) == 1 &&
              EVP_DecryptInit_ex(contexts_->dec, cipher, nullptr, key, nullptr) == 1;
    EVP_CIPHER_CTX_set_padding(contexts_->enc, 0);
    EVP_CIPHER_CTX_set_padding(contexts_->dec, 0);
    keyLength_ = keyLength;
    rounds_ = keyLength / 4 + 6;
    m_bKey = ok;
}

void AesCipher::setIv(const unsigned char iv[16]) {
    std::memcpy(iv_, iv, 16);
    m_bIv = true;
}

void AesCipher::setCounter(const unsigned char counter[16]) {
    std::memcpy(counter_, counter, 16);
    m_bCounter = true;
}

void AesCipher::encryptBlock(const unsigned char in[16], unsigned char out[16]) {
    int len = 0;
    EVP_EncryptUpdate(contexts_->enc, out, &len, in, 16);
}

void AesCipher::decryptBlock(const unsigned char in[16], unsigned char out[16]) {
    int len = 0;
    EVP_DecryptUpdate(contexts_->dec, out, &len, in, 16);
}

void AesCipher::incrementCounter(unsigned char counter[16]) {
    for (int i = 0; i < 16; ++i) {
        if (counter[i] != 255) {
            ++counter[i];
            return;
        }
        counter[i] = 0;
    }
}

void AesCipher::encrypt(const unsigned char* in, unsigned char* result, std::size_t num, int mode) {
    run(in, result, num, mode, true);
}

void AesCipher::decrypt(const unsigned char* in, unsigned char* result, std::size_t num, int mode) {
    run(in, result, num, mode, false);
}

void AesCipher::run(const unsigned char* in, unsigned char* result, std::size_t num, int mode, bool encrypting) {
    lastFailure_.clear();
    if (!check(in != nullptr && result != nullptr && m_bKey, "in != 0 && result != 0 && m_bKey")) return;
    if (!check(num > 0 && num % BLOCK_SIZE == 0, "num > 0 && num % BLOCK_SIZE == 0")) return;
    if (mode >= CBC && mode <= OFB && !check(m_bIv, "m_bIv")) return;
    if (mode == CTR && !check(m_bCounter, "m_bCounter")) return;
    if (mode < ECB || mode > CTR) return;

    unsigned char v[16], t[16], block[16], out[16];
    std::memcpy(v, iv_, 16);
    std::memcpy(t, counter_, 16);
    for (std::size_t at = 0; at < num; at += BLOCK_SIZE) {
        std::memcpy(block, in + at, 16);  // whole block read before anything is written
        switch (mode) {
            case ECB:
                encrypting ? encryptBlock(block, out) : decryptBlock(block, out);
                break;
            case CBC:
                if (encrypting) {
                    for (int i = 0; i < 16; ++i) v[i] ^= block[i];
                    encryptBlock(v, out);
                    std::memcpy(v, out, 16);
                } else {
                    decryptBlock(block, out);
                    for (int i = 0; i < 16; ++i) out[i] ^= v[i];
                    std::memcpy(v, block, 16);
                }
                break;
            case CFB: {
                unsigned char e[16];
                encryptBlock(v, e);
                for (int i = 0; i < 16; ++i) out[i] = block[i] ^ e[i];
                std::memcpy(v, encrypting ? out : block, 16);
                break;
            }
            case OFB: {
                unsigned char e[16];
                encryptBlock(v, e);
                std::memcpy(v, e, 16);
                for (int i = 0; i < 16; ++i) out[i] = block[i] ^ v[i];
                break;
            }
            case CTR: {
                unsigned char e[16];
                encryptBlock(t, e);
                for (int i = 0; i < 16; ++i) out[i] = block[i] ^ e[i];
                incrementCounter(t);
                break;
            }
        }
        std::memcpy(result + at, out, 16);
    }
}

void AesCipher::bytesToHex(const unsigned char* bytes, std::size_t count, std::string& into) {
    into.clear();
    char pair[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        into += pair;
    }
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool AesCipher::hexToBytes(const char* text, std::size_t count, unsigned char* into) {
    if (!text || count == 0 || count % 2 != 0) return false;
    for (std::size_t i = 0; i < count; i += 2)
        if (hexValue(text[i]) < 0 || hexValue(text[i + 1]) < 0) return false;
    for (std::size_t i = 0; i < count; i += 2)
        into[i / 2] = static_cast<unsigned char>(hexValue(text[i]) * 16 + hexValue(text[i + 1]));
    return true;
}
