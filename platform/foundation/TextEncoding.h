#pragma once
// Conversion between UTF-8 and other character sets by their names ("GB18030",
// "GBK", "Big5", "ISO-8859-1", ...). Conversions are strict: text with a
// character that the target lacks, or bytes that are not valid in the source,
// give nothing instead of a guess.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace platform {

class TextEncoding {
public:
    // Raises Exception "UnknownTextEncoding" for a name ICU does not know.
    static std::optional<Bytes> encode(std::string_view utf8, const std::string& charset);
    static std::optional<std::string> decode(std::string_view bytes, const std::string& charset);
    static std::optional<std::string> decode(const Bytes& bytes, const std::string& charset);

    static std::optional<Bytes> gb18030FromUtf8(std::string_view utf8) { return encode(utf8, "GB18030"); }
    static std::optional<std::string> utf8FromGb18030(std::string_view bytes) { return decode(bytes, "GB18030"); }
    static std::optional<std::string> utf8FromGb18030(const Bytes& bytes) { return decode(bytes, "GB18030"); }
};

}  // namespace platform
