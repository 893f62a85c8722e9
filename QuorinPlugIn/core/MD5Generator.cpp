/*
 * Hashes the formatted current time with a small random digit appended.
 */
#include "QuorinPlugIn/core/MD5Generator.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

std::string MD5Generator::MD5() {
    // Built once, on the first call, and reused by later ones.
    static const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss.SSS");
    const std::string seed = format.stringFromDate(platform::Date::now()) + std::to_string(platform::Random::uint32() % 5);
    return platform::Digest::hex(platform::DigestAlgorithm::MD5, seed);
}
