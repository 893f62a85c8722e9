/*
 * Hashes a freshly drawn seed, so another call gives another text, and a caller that needs a
 * lasting fingerprint must keep the first result.
 */
#include "RuvexSession/ZendalMD5Generator.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

std::string ZendalMD5Generator::MD5() {
    std::string seed = platform::DateFormatter("yyyy-MM-dd HH:mm:ss.SSS").stringFromDate(platform::Date::now()) +
                       std::to_string(platform::Random::uniform(5)) + platform::Hex::encode(platform::Random::bytes(16));
    return platform::Digest::hex(platform::DigestAlgorithm::MD5, seed);
}
