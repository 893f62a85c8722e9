#include "sandbox/ByteRange.h"

#include <algorithm>
#include <stdexcept>

namespace sandbox {

std::optional<ByteRange> parseByteRange(const std::string& header, std::size_t size) {
    const std::string prefix = "bytes=";
    if (header.rfind(prefix, 0) != 0 || header.find(',') != std::string::npos) return std::nullopt;
    std::string spec = header.substr(prefix.size());
    auto dash = spec.find('-');
    if (dash == std::string::npos) return std::nullopt;
    try {
        if (dash == 0) {
            std::size_t n = std::stoull(spec.substr(1));
            if (n == 0) return ByteRange{1, 0};
            return ByteRange{size - std::min(n, size), size - 1};
        }
        std::size_t first = std::stoull(spec.substr(0, dash));
        std::size_t last = dash + 1 < spec.size() ? std::stoull(spec.substr(dash + 1)) : size - 1;
        if (first >= size || last < first) return ByteRange{1, 0};
        return ByteRange{first, std::min(last, size - 1)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace sandbox
