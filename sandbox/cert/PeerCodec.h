#pragma once
// Base64 as the peers of the security component read and write it: standard
// alphabet, "=" padding, one line, nothing else accepted.
#include <cctype>
#include <optional>
#include <string>

#include <openssl/evp.h>

#include "platform/foundation/Bytes.h"

namespace sandbox::peer {

inline std::string base64(const unsigned char* data, std::size_t length) {
    std::string out(4 * ((length + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(length));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

inline std::string base64(const platform::Bytes& data) { return base64(data.data(), data.size()); }

inline std::optional<platform::Bytes> unbase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return std::nullopt;
    platform::Bytes out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t pad = text.size() - text.find_last_not_of('=') - 1;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

}  // namespace sandbox::peer
