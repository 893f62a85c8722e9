/*
 * Makes random key texts and looks after one 16-byte key held both in symmetricKeyRef_ and in the
 * keychain. generateSymmetricKey() fills both; getSymmetricKeyBytes() answers from memory first
 * and reads the keychain when memory is empty. The mutex guards the in-memory key and the tag, and
 * is not held during keychain calls. AES256EncryptWithKeyData() stands apart and works on the key
 * text it is given.
 */
#include "SekvoSDK/SymmetricUtil.h"

#include <cstring>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "SekvoSDK/SekvoRandom.h"
#include "platform/crypto/Keychain.h"

namespace {
// The keychain has RSA-shaped key items only; the 16 secret bytes are kept as a
// private key item under the symmetric key's own tag.
constexpr platform::KeychainKeyClass kSymmetricClass = platform::KeychainKeyClass::Private;
}  // namespace

SymmetricUtil& SymmetricUtil::sharedSymmetricUtil() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static SymmetricUtil* instance = new SymmetricUtil;
    return *instance;
}

SymmetricUtil::SymmetricUtil() {
    std::string tag = "com.corvane.ca.sekvo.symmetrickey";
    symmetricTag_.assign(tag.begin(), tag.end());
    // The two zero bytes are part of the tag. Items are added, looked up and deleted under these
    // exact bytes, so with a changed tag a stored key would no longer be found.
    symmetricTag_.push_back(0);
    symmetricTag_.push_back(0);
}

const std::string& SymmetricUtil::alphabet() {
    static const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return a;
}

std::string SymmetricUtil::getSymmetricKeyStrKey_length(std::int32_t ivLength, std::int32_t keyLength) {
    // A negative length counts as 0; cast straight to size_t, -1 would ask for an enormous text.
    std::string iv = sekvo::secureRandomText(static_cast<std::size_t>(std::max(ivLength, 0)), alphabet());
    std::string key = sekvo::secureRandomText(static_cast<std::size_t>(std::max(keyLength, 0)), alphabet());
    return iv + "$" + key;
}

std::string SymmetricUtil::genSignAESKey() { return getSymmetricKeyStrKey_length(16, 16); }

std::string SymmetricUtil::genLocalEncryptKey() {
    // An even draw takes the form with 8 and 24 characters. Otherwise r picks the key length, with
    // a 16-character IV: 5 gives 16, 20 gives 24 and 30 gives 32.
    if (sekvo::secureRandomMagnitude() % 2 == 0) return getSymmetricKeyStrKey_length(8, 24);
    std::uint64_t r = sekvo::secureRandomMagnitude() % 32;
    return getSymmetricKeyStrKey_length(16, r < 16 ? 16 : r < 24 ? 24 : 32);
}

void SymmetricUtil::generateSymmetricKey() {
    // The old item goes first, so that the new key does not meet another one under the same tag.
    deleteSymmetricKey();
    platform::Bytes key(16);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) std::abort();
    {
        std::lock_guard lock(mutex_);
        symmetricKeyRef_ = key;
    }
    platform::KeychainKey item;
    item.applicationTag = symmetricTag();
    item.label = "symmetric";
    item.keyClass = kSymmetricClass;
    item.data = key;
    platform::Keychain::standard().addKey(item);
}

void SymmetricUtil::deleteSymmetricKey() { platform::Keychain::standard().deleteKey(symmetricTag(), kSymmetricClass); }

std::optional<platform::Bytes> SymmetricUtil::getSymmetricKeyBytes() {
    {
        // This lock must end before the keychain is asked: symmetricTag() takes the same mutex,
        // which is not recursive.
        std::lock_guard lock(mutex_);
        if (!symmetricKeyRef_.empty()) return symmetricKeyRef_;
    }
    auto item = platform::Keychain::standard().key(symmetricTag(), kSymmetricClass);
    std::lock_guard lock(mutex_);
    if (!item || item->data.empty()) {
        symmetricKeyRef_.clear();
        return std::nullopt;
    }
    symmetricKeyRef_ = item->data;
    return item->data;
}

std::optional<platform::Bytes> SymmetricUtil::AES256EncryptWithKeyData(const std::string& keyText,
                                                                      const platform::Bytes& data) {
    // A longer key text is cut to the 32 bytes its buffer holds; only the first 16 key the cipher.
    unsigned char keyBuffer[33] = {};
    std::memcpy(keyBuffer, keyText.data(), std::min<std::size_t>(keyText.size(), 32));
    // With padding off the cipher works on whole blocks: 32 bytes give 32 bytes, while 20 bytes
    // are refused.
    if (data.size() % 16 != 0) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    platform::Bytes out(data.size() + 16);
    int n1 = 0, n2 = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBuffer, nullptr) &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) &&
              EVP_EncryptUpdate(ctx.get(), out.data(), &n1, data.data(), static_cast<int>(data.size())) &&
              EVP_EncryptFinal_ex(ctx.get(), out.data() + n1, &n2);
    if (!ok) {
        // OpenSSL keeps errors in a per-thread queue; left there, they could be taken for the
        // failure of a later call.
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

platform::Bytes SymmetricUtil::symmetricKeyRef() const {
    std::lock_guard lock(mutex_);
    return symmetricKeyRef_;
}
void SymmetricUtil::setSymmetricKeyRef(platform::Bytes value) {
    std::lock_guard lock(mutex_);
    symmetricKeyRef_ = std::move(value);
}
platform::Bytes SymmetricUtil::symmetricTag() const {
    std::lock_guard lock(mutex_);
    return symmetricTag_;
}
void SymmetricUtil::setSymmetricTag(platform::Bytes value) {
    std::lock_guard lock(mutex_);
    symmetricTag_ = std::move(value);
}
