/*
 * Walks the DER bytes with one cursor, at, which next() moves on only while bytes remain. Members
 * are set along the way, so after an empty result pkMod may be new while pkEvl and pkLen are still
 * old.
 */
#include "QuorinPlugIn/core/KarvonPkForm.h"

#include "QuorinPlugIn/core/KarvonStr.h"

std::optional<std::string> KarvonPkForm::UnionGetPKOutOfRacalHsmCmdReturnStr(std::optional<std::string_view> hex) {
    if (!hex) return std::nullopt;
    const auto bytes = KarvonStr::hex2byte(*hex);
    std::size_t at = 0;
    auto next = [&](std::uint8_t& byte) {
        if (at >= bytes.size()) return false;
        byte = bytes[at++];
        return true;
    };
    std::uint8_t byte = 0;
    if (!next(byte) || byte != 0x30) return std::nullopt;
    if (!next(byte)) return std::nullopt;
    // 0x81 skips one byte, 0x82 two; the length itself is not compared with the data.
    if (byte >= 0x81) at += byte & 0x7F;  // the sequence length's own bytes
    if (!next(byte) || byte != 0x02) return std::nullopt;
    if (!next(byte)) return std::nullopt;
    std::size_t length = byte;
    if (byte >= 0x81) {
        length = 0;
        for (int n = byte & 0x7F; n > 0; --n) {
            // Stopping at this bound keeps the shift from overflowing.
            if (!next(byte) || length > (1u << 20)) return std::nullopt;
            length = length << 8 | byte;
        }
    }
    if (length > bytes.size() - std::min(at, bytes.size())) return std::nullopt;
    // A 1024-bit modulus usually has length 129 with a leading 0x00; dropping that byte leaves
    // 128.
    while (length % 8 != 0) {
        if (bytes[at] & 0x01) return std::nullopt;
        ++at;
        --length;
    }
    pkMod = KarvonStr::byte2hexLength(bytes.data() + at, length);
    at += length;
    if (!next(byte) || byte != 0x02) return std::nullopt;
    if (!next(byte) || byte > bytes.size() - at) return std::nullopt;
    pkEvl = KarvonStr::byte2hexLength(bytes.data() + at, byte);
    at += byte;
    pkLen = static_cast<long>(at);
    return pkMod;
}
