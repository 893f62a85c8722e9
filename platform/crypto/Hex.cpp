/*
 * Converts between bytes and hex text; decoding stops at the first character that is not a digit
 * and reports its offset.
 */
#include "platform/crypto/Hex.h"

namespace platform {

int Hex::digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex::encode(ByteView data, Case letters) {
    const char* digits = letters == Case::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(data.size() * 2, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The high half of the byte comes first: 0x3F gives digits[3] and digits[15], "3f".
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}

CryptoResult<Bytes> Hex::decode(std::string_view text) {
    if (text.size() % 2)
        return cryptoError(CryptoErrorCode::BadEncoding, "hex text has an odd number of digits");
    Bytes out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Both digits are looked up before either is judged, and the high one is reported first:
        // "0g" fails at offset 1, "gg" at offset 0.
        int hi = digitValue(text[2 * i]), lo = digitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return cryptoError(CryptoErrorCode::BadEncoding,
                               "not a hex digit at offset " + std::to_string(hi < 0 ? 2 * i : 2 * i + 1));
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return out;
}

}  // namespace platform
