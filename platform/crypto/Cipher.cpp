/*
 * Encrypts and decrypts whole messages with Triple DES or AES through OpenSSL. Both directions
 * share one function, which checks the key, the vector and the input length in that order before
 * it makes a context, so a bad argument comes back with its own error code. The cipher objects are
 * shared by all calls, while each call has a context of its own and carries nothing over to the
 * next.
 */
#include "platform/crypto/Cipher.h"

#include <array>
#include <climits>
#include <cstring>

#include <openssl/crypto.h>

#include "platform/crypto/OpenSsl.h"

namespace platform {
namespace {

// Fetched once: an explicit fetch per call costs more than ciphering 1 KiB.
// Kept for the life of the process.
const EVP_CIPHER* fetched(const char* name) {
    return EVP_CIPHER_fetch(nullptr, name, nullptr);
}

// Null for an AES key length that is not in the table. Triple DES ignores keyLength, so the caller
// has to check it.
const EVP_CIPHER* cipherFor(CipherAlgorithm algorithm, CipherMode mode, std::size_t keyLength) {
    // Filled on the first call. A fetch that fails leaves null in its slot for good, which run
    // reports as a cipher that is not available.
    static const std::array<const EVP_CIPHER*, 8> table = {
        fetched("DES-EDE3-ECB"), fetched("DES-EDE3-CBC"),
        fetched("AES-128-ECB"),  fetched("AES-128-CBC"),
        fetched("AES-192-ECB"),  fetched("AES-192-CBC"),
        fetched("AES-256-ECB"),  fetched("AES-256-CBC"),
    };
    // Each pair in the table is ECB, then CBC: a 24-byte AES key in CBC mode gives 4 + 1, the slot
    // of AES-192-CBC.
    const std::size_t m = mode == CipherMode::CBC ? 1 : 0;
    if (algorithm == CipherAlgorithm::TripleDES) return table[m];
    switch (keyLength) {
        case 16: return table[2 + m];
        case 24: return table[4 + m];
        case 32: return table[6 + m];
        default: return nullptr;
    }
}

CryptoResult<Bytes> run(bool encrypting, const CipherOptions& options, ByteView key, ByteView input) {
    const std::size_t block = Cipher::blockSize(options.algorithm);
    const EVP_CIPHER* cipher = cipherFor(options.algorithm, options.mode, key.size());
    const char* name = options.algorithm == CipherAlgorithm::TripleDES ? "Triple DES" : "AES";
    const bool keyFits = options.algorithm == CipherAlgorithm::TripleDES
                             ? key.size() == 24 || key.size() == 16
                             : key.size() == 16 || key.size() == 24 || key.size() == 32;
    // Comes before the null test below, because a wrong AES key length also gives a null cipher
    // and would otherwise be reported as OperationFailed.
    if (!keyFits) {
        const char* lengths = options.algorithm == CipherAlgorithm::TripleDES ? "24 or 16" : "16, 24 or 32";
        return cryptoError(CryptoErrorCode::BadKeyLength, std::string(name) + " takes keys of " + lengths +
                                                              " bytes, not " + std::to_string(key.size()));
    }
    if (!cipher) return ossl::failure(CryptoErrorCode::OperationFailed, std::string(name) + " is not available");
    std::array<std::uint8_t, 24> expandedKey{};
    const std::uint8_t* keyBytes = key.data();
    // OpenSSL reads 24 bytes for DES-EDE3 whatever the caller's length, so a 16-byte key is
    // widened by repeating its first 8 bytes at offset 16.
    if (options.algorithm == CipherAlgorithm::TripleDES && key.size() == 16) {
        std::memcpy(expandedKey.data(), key.data(), 16);
        std::memcpy(expandedKey.data() + 16, key.data(), 8);
        keyBytes = expandedKey.data();
    }
    std::array<std::uint8_t, 16> zeroIv{};
    const std::uint8_t* iv = nullptr;
    if (options.mode == CipherMode::CBC) {
        if (options.iv.empty()) {
            iv = zeroIv.data();
        } else if (options.iv.size() == block) {
            iv = options.iv.data();
        } else {
            return cryptoError(CryptoErrorCode::BadIvLength, std::string(name) + " CBC takes a vector of " +
                                                                 std::to_string(block) + " bytes, not " +
                                                                 std::to_string(options.iv.size()));
        }
    }
    const bool padded = options.padding == CipherPadding::PKCS7;
    // Only padded encryption takes any length. Decrypting 20 bytes with AES is refused here, since
    // 20 % 16 leaves 4.
    if ((!padded || !encrypting) && input.size() % block != 0)
        return cryptoError(CryptoErrorCode::BadInputLength,
                           std::string(name) + (padded ? " cipher text" : " input without padding") +
                               " must be a multiple of " + std::to_string(block) + " bytes, not " +
                               std::to_string(input.size()));
    // The length is passed to OpenSSL as an int; the spare block keeps the output length, padding
    // included, within an int as well.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - block)
        return cryptoError(CryptoErrorCode::BadInputLength, "input too long for one cipher call");

    ossl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    const bool ready = ctx && EVP_CipherInit_ex2(ctx.get(), cipher, keyBytes, iv, encrypting ? 1 : 0, nullptr) == 1;
    // The context has taken in the key by now. Wiping ahead of the test below clears the widened
    // copy after a failed set-up too.
    OPENSSL_cleanse(expandedKey.data(), expandedKey.size());
    if (!ready)
        return ossl::failure(CryptoErrorCode::OperationFailed, std::string(name) + " set-up failed");
    // OpenSSL pads unless told otherwise, so this call is what makes the None option work.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padded ? 1 : 0);

    // Padding adds 1 to block bytes, so one spare block is enough. Five bytes under Triple DES get
    // 13 bytes of room: the update yields 0, the final call 8, and the result is cut to 8.
    Bytes out(input.size() + block);
    int produced = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &produced, input.data(), static_cast<int>(input.size())) != 1)
        return ossl::failure(CryptoErrorCode::OperationFailed, std::string(name) + " failed");
    // When decrypting with padding, the update holds back the last block and its padding is
    // checked here, which is why a failure in that direction becomes BadPadding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + produced, &last) != 1)
        return ossl::failure(encrypting ? CryptoErrorCode::OperationFailed : CryptoErrorCode::BadPadding,
                             std::string(name) + (encrypting ? " failed" : ": bad padding or wrong key"));
    out.resize(static_cast<std::size_t>(produced + last));
    return out;
}

}  // namespace

CryptoResult<Bytes> Cipher::encrypt(const CipherOptions& options, ByteView key, ByteView input) {
    return run(true, options, key, input);
}

CryptoResult<Bytes> Cipher::decrypt(const CipherOptions& options, ByteView key, ByteView input) {
    return run(false, options, key, input);
}

std::size_t Cipher::blockSize(CipherAlgorithm algorithm) { return algorithm == CipherAlgorithm::TripleDES ? 8 : 16; }

// Counts bytes, not characters, so the cut may fall inside a multi-byte character. With a length
// of 24, a 30-byte text loses its last 6 bytes. Whether the length suits a cipher is checked only
// when the key is used.
CryptoResult<Bytes> Cipher::keyFromText(std::string_view text, std::size_t length) {
    if (text.size() < length)
        return cryptoError(CryptoErrorCode::BadKeyLength, "key text has " + std::to_string(text.size()) +
                                                              " bytes, " + std::to_string(length) + " needed");
    auto bytes = bytesOf(text.substr(0, length));
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace platform
