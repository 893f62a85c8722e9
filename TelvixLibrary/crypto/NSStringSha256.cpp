#include "TelvixLibrary/crypto/NSStringSha256.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace {
std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }
}  // namespace

std::string NSStringSha256::base64StringFromData(const platform::Bytes& data) { return platform::Base64::encode(data); }

platform::Bytes NSStringSha256::sha256Data(std::string_view text) {
    return platform::Digest::sha256(platform::bytesOf(untilNul(text)));
}

std::string NSStringSha256::sha256(std::string_view text) { return platform::Hex::encode(sha256Data(text)); }

std::string NSStringSha256::getSha256String(std::string_view text) {
    return platform::Hex::encode(platform::Digest::sha256(platform::bytesOf(text)));
}
