#pragma once
// Block ciphers: Triple DES and AES in ECB or CBC, with PKCS#7 or no padding.
#include <cstddef>
#include <string_view>

#include "platform/crypto/CryptoResult.h"

namespace platform {

enum class CipherAlgorithm {
    // 24-byte keys (K1|K2|K3); a 16-byte two-key key K1|K2 is taken as K1|K2|K1.
    TripleDES,
    // 16, 24 or 32-byte keys: AES-128, AES-192 or AES-256 by the key's length.
    AES,
};
enum class CipherMode { ECB, CBC };
enum class CipherPadding { PKCS7, None };

struct CipherOptions {
    CipherAlgorithm algorithm = CipherAlgorithm::TripleDES;
    CipherMode mode = CipherMode::ECB;
    CipherPadding padding = CipherPadding::PKCS7;
    // CBC only: one block, or empty for an all-zero vector (as the phone's
    // cipher does when given none). Ignored in ECB.
    Bytes iv;
};

class Cipher {
public:
    // Without padding the input must be a whole number of blocks. A key or
    // vector of the wrong length, or (decrypting) bad padding, is an error.
    static CryptoResult<Bytes> encrypt(const CipherOptions& options, ByteView key, ByteView input);
    static CryptoResult<Bytes> decrypt(const CipherOptions& options, ByteView key, ByteView input);

    static std::size_t blockSize(CipherAlgorithm algorithm);

    // The first `length` bytes of a text key's UTF-8 form, as the text
    // ciphers take their keys; an error when the text is shorter. Callers
    // that lengthen short keys do so before calling.
    static CryptoResult<Bytes> keyFromText(std::string_view text, std::size_t length);
};

}  // namespace platform
