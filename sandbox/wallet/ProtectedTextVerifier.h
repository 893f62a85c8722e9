#pragma once
// What the wallet server does with a protected request text (three parts
// joined by "$"): RSA-decrypts the key part with the server's private key,
// CBC-decrypts the content with the key text it held, and checks the sign part
// against the enrolled user's public key and identities.
#include <optional>
#include <string>

#include <openssl/evp.h>

#include "platform/foundation/Bytes.h"

namespace sandbox::wallet {

// The identity values the client keeps; an absent value is left out of the
// signed text, an empty one is not.
struct SignerIdentity {
    std::optional<std::string> appID, userName, deviceIdentity, simIdentity;
};

struct OpenedProtectedText {
    bool ok = false;
    std::string error;                // why it was refused
    std::string signKey;              // the key text of the key part
    platform::Bytes content;          // the plain request
    std::optional<std::string> certID;
    std::string digestCode;           // "00" for MD5
};

// `userPublicKey`: the key of the user's certificate (or of the enrolled pair).
OpenedProtectedText openProtectedText(const std::string& text, EVP_PKEY* serverPrivateKey, EVP_PKEY* userPublicKey,
                                      const SignerIdentity& identity);

// The public key inside a DER certificate (owned by the caller); nullptr when not one.
EVP_PKEY* publicKeyOfCertificate(const platform::Bytes& der);

}  // namespace sandbox::wallet
