#pragma once
// Shared pieces of the component's tests: certificates made on the spot, key
// texts, and waiting for result blocks on the main loop.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/SekvoTypes.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"

namespace sekvotest {

// As on a fresh installation: no keychain items, no stored record, nothing loaded.
inline void forgetEverything() {
    platform::Keychain::standard().clear();
    std::error_code ec;
    for (auto& entry : platform::fs::directory_iterator(platform::Files::documentsDir(), ec))
        platform::fs::remove(entry.path(), ec);
    LocalDataLogic::sharedLocalData().setDataModel(nullptr);
}

// A key from a component key text: PKCS#1 private or public DER in Base64.
inline EVP_PKEY* keyFromText(const std::string& text, bool isPrivate) {
    platform::Bytes der = sekvo::Base64::decode(text);
    const unsigned char* p = der.data();
    return isPrivate ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der.size()))
                     : d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der.size()));
}

// A certificate for `subject`'s public key, signed by `issuerKey`, valid from
// `notBefore` to `notAfter` ("YYMMDDHHMMSSZ" UTCTime or "YYYYMMDDHHMMSSZ").
inline platform::Bytes makeCertificate(EVP_PKEY* subject, EVP_PKEY* issuerKey, const std::string& notBefore,
                                       const std::string& notAfter, const std::string& cn = "13800000000") {
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    auto setTime = [](ASN1_TIME* t, const std::string& text) {
        if (text.size() == 13)
            ASN1_UTCTIME_set_string(t, text.c_str());
        else
            ASN1_GENERALIZEDTIME_set_string(t, text.c_str());
    };
    setTime(X509_getm_notBefore(cert), notBefore);
    setTime(X509_getm_notAfter(cert), notAfter);
    X509_set_pubkey(cert, subject);
    X509_sign(cert, issuerKey, EVP_sha256());
    unsigned char* der = nullptr;
    int len = i2d_X509(cert, &der);
    platform::Bytes out(der, der + len);
    OPENSSL_free(der);
    X509_free(cert);
    return out;
}

inline EVP_PKEY* newKey(int bits = 1024) { return EVP_RSA_gen(static_cast<unsigned>(bits)); }

inline std::string spkiText(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    int len = i2d_PUBKEY(key, &der);
    std::string text = sekvo::Base64::encode(der, static_cast<std::size_t>(len));
    OPENSSL_free(der);
    return text;
}

inline std::string pkcs1PrivateText(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    int len = i2d_PrivateKey(key, &der);
    std::string text = sekvo::Base64::encode(der, static_cast<std::size_t>(len));
    OPENSSL_free(der);
    return text;
}

// Collects the one code a result block receives.
struct CodeWaiter {
    std::optional<sekvo::ResultCode> code;
    int calls = 0;
    sekvo::SekvoResultBlock block() {
        return [this](sekvo::ResultCode c) {
            code = c;
            ++calls;
        };
    }
    sekvo::ResultCode wait() {
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return code.has_value(); }, std::chrono::seconds(30)));
        return code.value_or(0xEEEE);
    }
};

}  // namespace sekvotest
