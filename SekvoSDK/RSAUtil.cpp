#include "SekvoSDK/RSAUtil.h"

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/OpensslWapper.h"
#include "platform/crypto/Keychain.h"

namespace {

platform::Bytes tagOf(const std::string& text) {
    platform::Bytes tag(text.begin(), text.end());
    tag.push_back(0);
    tag.push_back(0);
    return tag;
}

std::optional<platform::Bytes> bits(const platform::Bytes& tag, platform::KeychainKeyClass keyClass) {
    auto item = platform::Keychain::standard().key(tag, keyClass);
    if (!item || item->data.empty()) return std::nullopt;
    return item->data;
}

RSAKeyRef ref(std::optional<platform::Bytes> der, bool isPrivate) {
    if (!der) return nullptr;
    return std::make_shared<RSAKey>(RSAKey{isPrivate, std::move(*der)});
}

}  // namespace

platform::Bytes RSAUtil::publicTag() { return tagOf("com.corvane.ca.sekvo.publickey"); }
platform::Bytes RSAUtil::privateTag() { return tagOf("com.corvane.ca.sekvo.privatekey"); }

using platform::KeychainKeyClass;

RSAKeyRef RSAUtil::getPublicKeyRef() { return ref(publicKeyBits(), false); }
std::optional<platform::Bytes> RSAUtil::publicKeyBits() { return bits(publicTag(), KeychainKeyClass::Public); }
RSAKeyRef RSAUtil::getPrivateKeyRef() { return ref(privateKeyBits(), true); }
std::optional<platform::Bytes> RSAUtil::privateKeyBits() { return bits(privateTag(), KeychainKeyClass::Private); }

RSAKeyRef RSAUtil::getSekvoPublicKeyRef(const std::string& certificateBase64) {
    if (certificateBase64.find_first_of(" \t\r\n") != std::string::npos) return nullptr;
    auto der = sekvo::Base64::decodeStrict(certificateBase64);
    if (!der || der->empty()) return nullptr;
    platform::Bytes key = sekvo::OpensslWapper::certificatePublicKey(*der);
    if (key.empty()) return nullptr;
    return std::make_shared<RSAKey>(RSAKey{false, std::move(key)});
}

void RSAUtil::generateKeyPairRSAWithBlock(const std::function<void(RSAKeyRef, RSAKeyRef)>& block) {
    deleteAsymmetricKeys();
    platform::Bytes pub, priv;
    if (!sekvo::OpensslWapper::generateRSAKeyPair(1024, pub, priv)) {
        if (block) block(nullptr, nullptr);
        return;
    }
    for (auto [tag, der, keyClass] : {std::tuple{privateTag(), priv, KeychainKeyClass::Private},
                                      std::tuple{publicTag(), pub, KeychainKeyClass::Public}}) {
        platform::KeychainKey item;
        item.applicationTag = tag;
        item.keyClass = keyClass;
        item.data = der;
        platform::Keychain::standard().addKey(item);
    }
    if (block) block(ref(pub, false), ref(priv, true));
}

void RSAUtil::deleteAsymmetricKeys() {
    platform::Keychain::standard().deleteKey(privateTag(), KeychainKeyClass::Private);
    platform::Keychain::standard().deleteKey(publicTag(), KeychainKeyClass::Public);
}

std::optional<platform::Bytes> RSAUtil::encryptByRSAData(const RSAKeyRef& key, const platform::Bytes& data) {
    if (!key || key->isPrivate) return std::nullopt;
    // The block size is the modulus length: learnt from one encryption.
    platform::Bytes probe = sekvo::OpensslWapper::encryptRSAWithPublicKey(key->der, {});
    if (probe.empty()) return std::nullopt;
    const std::size_t block = probe.size();
    if (block <= 12) return std::nullopt;
    const std::size_t segment = block - 12;
    platform::Bytes out;
    for (std::size_t at = 0; at < data.size(); at += segment) {
        platform::Bytes piece(data.begin() + static_cast<long>(at),
                              data.begin() + static_cast<long>(std::min(data.size(), at + segment)));
        platform::Bytes cipher = sekvo::OpensslWapper::encryptRSAWithPublicKey(key->der, piece);
        if (cipher.size() != block) return std::nullopt;
        out.insert(out.end(), cipher.begin(), cipher.end());
    }
    return out;
}

bool RSAUtil::validateCertificate(const platform::Bytes& der) { return sekvo::OpensslWapper::validateSelfAnchored(der); }
