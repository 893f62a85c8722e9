// The cloud framework's AES, hexadecimal and Base64 decoders: nothing or
// the bytes, and what they encode decodes to the same.
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FuzzSupport.h"

// Treats the input as ciphertext, as plaintext to encrypt and decrypt again, and as hexadecimal
// and Base64 text. Only the Base64 round trip is compared; the other calls have merely to return.
PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Bytes input(data, data + size);
    const std::string text(pelix_fuzz::text(data, size));
    static const platform::Bytes rawKey = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                           0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    for (std::int32_t padding : {0, 1, 2, 3}) {
        FXAesUtil::decryptWithRawKeyPaddingMode(input, rawKey, padding);
        FXAesUtil::decryptWithKeyPaddingMode(input, "fuzz key text", padding);
        // Arbitrary bytes seldom form a well-padded ciphertext, so sealing the input first under
        // the same key and mode takes the decoder past its early refusals.
        auto sealed = FXAesUtil::encryptWithRawKeyPaddingMode(input, rawKey, padding);
        FXAesUtil::decryptWithRawKeyPaddingMode(sealed, rawKey, padding);
    }
    FXAesUtil::decryptStringWithKey(input, "fuzz key text");
    if (auto bytes = FXAesUtil::hexToChar(text)) FXAesUtil::charToHex(*bytes);
    FXBase64Util::decodeBase64WithString(text);
    // The three bytes "abc" encode to "YWJj", which must decode to the same three.
    if (auto encoded = FXBase64Util::encodeBase64WithData(input))
        pelix_fuzz::require(FXBase64Util::decodeBase64WithString(*encoded) == input);
    return 0;
}
