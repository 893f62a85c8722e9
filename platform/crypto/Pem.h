#pragma once
// PEM armour: Base64 of DER between "-----BEGIN <label>-----" and
// "-----END <label>-----" lines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/CryptoResult.h"

namespace platform {

struct PemBlock {
    std::string label;  // "CERTIFICATE", "PUBLIC KEY", "RSA PRIVATE KEY", ...
    Bytes der;
};

class Pem {
public:
    // Lines of 64 characters ending in "\n".
    static std::string encode(std::string_view label, ByteView der);
    // Every block of the text in order; text around the blocks is ignored.
    // An error when there is none, or a block is unterminated, carries
    // headers (an encrypted key) or has bad Base64.
    static CryptoResult<std::vector<PemBlock>> decode(std::string_view text);
    // The first block with one of the given labels.
    static CryptoResult<PemBlock> find(std::string_view text, std::initializer_list<std::string_view> labels);
};

}  // namespace platform
