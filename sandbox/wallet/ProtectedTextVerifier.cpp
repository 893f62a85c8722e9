#include "sandbox/wallet/ProtectedTextVerifier.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "sandbox/cert/PeerCodec.h"

namespace sandbox::wallet {
namespace {

using peer::base64;
using peer::unbase64;

std::string md5Base64(const std::string& text) {
    platform::Bytes digest(16);
    unsigned len = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &len, EVP_md5(), nullptr);
    return base64(digest);
}

const EVP_CIPHER* cipherFor(std::size_t iv, std::size_t key) {
    if (iv == 8 && key == 24) return EVP_des_ede3_cbc();
    if (iv == 16 && key == 16) return EVP_aes_128_cbc();
    if (iv == 16 && key == 24) return EVP_aes_192_cbc();
    if (iv == 16 && key == 32) return EVP_aes_256_cbc();
    return nullptr;
}

OpenedProtectedText refuse(OpenedProtectedText result, std::string why) {
    result.ok = false;
    result.error = std::move(why);
    ERR_clear_error();
    return result;
}

}  // namespace

EVP_PKEY* publicKeyOfCertificate(const platform::Bytes& der) {
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) {
        ERR_clear_error();
        return nullptr;
    }
    EVP_PKEY* key = X509_get_pubkey(cert);
    X509_free(cert);
    return key;
}

OpenedProtectedText openProtectedText(const std::string& text, EVP_PKEY* serverPrivateKey, EVP_PKEY* userPublicKey,
                                      const SignerIdentity& identity) {
    OpenedProtectedText result;
    auto d1 = text.find('$');
    auto d2 = d1 == std::string::npos ? std::string::npos : text.find('$', d1 + 1);
    if (d2 == std::string::npos) return refuse(result, "not three parts");

    // Key part.
    auto keyCipher = unbase64(text.substr(0, d1));
    if (!keyCipher || !serverPrivateKey) return refuse(result, "key part is not Base64");
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(serverPrivateKey, nullptr),
                                                                   EVP_PKEY_CTX_free);
    platform::Bytes keyText(static_cast<std::size_t>(EVP_PKEY_get_size(serverPrivateKey)));
    std::size_t keyLen = keyText.size();
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_decrypt(ctx.get(), keyText.data(), &keyLen, keyCipher->data(), keyCipher->size()) <= 0)
        return refuse(result, "key part does not decrypt");
    result.signKey.assign(keyText.begin(), keyText.begin() + static_cast<long>(keyLen));

    // Content part.
    auto dollar = result.signKey.find('$');
    if (dollar == std::string::npos) return refuse(result, "sign key has no \"$\"");
    std::string iv = result.signKey.substr(0, dollar), key = result.signKey.substr(dollar + 1);
    const EVP_CIPHER* cipher = cipherFor(iv.size(), key.size());
    auto content = unbase64(text.substr(d1 + 1, d2 - d1 - 1));
    if (!cipher) return refuse(result, "sign key lengths choose no cipher");
    if (!content) return refuse(result, "content part is not Base64");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> c(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    platform::Bytes plain(content->size() + 16);
    int n1 = 0, n2 = 0;
    if (!EVP_DecryptInit_ex(c.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                            reinterpret_cast<const unsigned char*>(iv.data())) ||
        !EVP_DecryptUpdate(c.get(), plain.data(), &n1, content->data(), static_cast<int>(content->size())) ||
        !EVP_DecryptFinal_ex(c.get(), plain.data() + n1, &n2))
        return refuse(result, "content part does not decrypt");
    plain.resize(static_cast<std::size_t>(n1 + n2));
    result.content = std::move(plain);

    // Sign part: [cerID "#"] "00#" signature.
    std::string sign = text.substr(d2 + 1);
    auto hash = sign.rfind('#');
    if (hash == std::string::npos) return refuse(result, "sign part has no \"#\"");
    std::string head = sign.substr(0, hash), signature = sign.substr(hash + 1);
    auto codeAt = head.rfind('#');
    result.digestCode = codeAt == std::string::npos ? head : head.substr(codeAt + 1);
    if (codeAt != std::string::npos) result.certID = head.substr(0, codeAt);
    if (result.digestCode != "00") return refuse(result, "sign part is not an MD5 signature");

    std::string signedIdentity;
    for (const auto* field : {&identity.appID, &identity.userName, &identity.deviceIdentity, &identity.simIdentity})
        if (*field) signedIdentity += **field + "#";
    signedIdentity += base64([&] {
        platform::Bytes d(16);
        unsigned len = 0;
        EVP_Digest(result.content.data(), result.content.size(), d.data(), &len, EVP_md5(), nullptr);
        return d;
    }());
    std::string signedText = (result.certID ? *result.certID + "#" : "") + md5Base64(signedIdentity);

    auto sig = unbase64(signature);
    if (!sig || !userPublicKey) return refuse(result, "signature is not Base64");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_PKEY_CTX* vctx = nullptr;
    if (EVP_DigestVerifyInit(md.get(), &vctx, EVP_md5(), nullptr, userPublicKey) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(vctx, RSA_PKCS1_PADDING) <= 0 ||
        EVP_DigestVerify(md.get(), sig->data(), sig->size(), reinterpret_cast<const unsigned char*>(signedText.data()),
                         signedText.size()) != 1)
        return refuse(result, "signature does not verify");
    result.ok = true;
    return result;
}

}  // namespace sandbox::wallet
