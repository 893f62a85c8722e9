#pragma once
// One RSA key pair of the component kept in the keychain, as key references
// or exported bits (PKCS#1 DER), with block-wise encryption and certificate
// helpers. Nothing else in the component uses it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

// A key reference: the key's PKCS#1 DER and which half it is.
struct RSAKey {
    bool isPrivate = false;
    platform::Bytes der;
};
using RSAKeyRef = std::shared_ptr<const RSAKey>;

class RSAUtil {
public:
    RSAUtil() = delete;

    static RSAKeyRef getPublicKeyRef();
    static std::optional<platform::Bytes> publicKeyBits();
    static RSAKeyRef getPrivateKeyRef();
    static std::optional<platform::Bytes> privateKeyBits();
    // The public key of a certificate given as Base64 DER (no line breaks); null otherwise.
    static RSAKeyRef getSekvoPublicKeyRef(const std::string& certificateBase64);
    // Replaces the stored pair with a new 1024-bit one; `block` gets (public,
    // private) before this returns, or two nulls when generation failed.
    static void generateKeyPairRSAWithBlock(const std::function<void(RSAKeyRef, RSAKeyRef)>& block);
    static void deleteAsymmetricKeys();
    // Segments of block size − 12 bytes, each one PKCS#1 v1.5 block, concatenated raw.
    static std::optional<platform::Bytes> encryptByRSAData(const RSAKeyRef& key, const platform::Bytes& data);
    // A well-formed certificate that validates, anchored on itself, at the current time.
    static bool validateCertificate(const platform::Bytes& der);

    static platform::Bytes publicTag();
    static platform::Bytes privateTag();
};
