/*
 * Gets hexadecimal digests from the platform library and changes the letter case for MD5 alone.
 */
#include "SyncLibary/NSStringAddition.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Digest.h"

std::string NSStringAddition::sha1(std::string_view text) {
    return platform::Digest::hex(platform::DigestAlgorithm::SHA1, text);
}

std::string NSStringAddition::MD5(std::string_view text) {
    auto hex = platform::Digest::hex(platform::DigestAlgorithm::MD5, text);
    // The unsigned char parameter keeps std::toupper defined for any byte value.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}
