/*
 * Stateless helpers for signing text, showing amounts and finding resources in MyBundle.bundle.
 */
#include "QuorinPlugIn/core/KarvonUtils.h"

#include <cstdio>
#include <cstdlib>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Bundle.h"

std::string KarvonUtils::hmacsha1Secret(std::string_view text, std::string_view key) {
    return platform::Base64::encode(
        platform::Hmac::compute(platform::DigestAlgorithm::SHA1, platform::bytesOf(key), platform::bytesOf(text)));
}

std::string KarvonUtils::feng_to_yuan(std::string_view fen) {
    // Reads up to the first character that is no digit; a text without a leading number counts as
    // 0 and shows as "0.00".
    const long long value = std::strtoll(std::string(fen).c_str(), nullptr, 10);
    char out[48];
    // Two decimals are always written: "1234" gives "12.34" and "5" gives "0.05".
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(value) / 100.0);
    return out;
}

namespace {

std::optional<std::filesystem::path> myBundle() {
    auto bundle = platform::Bundle::named("MyBundle.bundle");
    if (!bundle) return std::nullopt;
    return bundle->bundlePath();
}

}  // namespace

std::optional<std::filesystem::path> KarvonUtils::getMyBundlePath(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    auto bundle = myBundle();
    if (!bundle) return std::nullopt;
    // Only joins the path, without checking that the file exists; getResPathFrmBundleType asks the
    // main bundle to look the resource up.
    return *bundle / *name;
}

std::optional<std::filesystem::path> KarvonUtils::getResPathFrmBundleType(const std::string& name, const std::string& type) {
    return platform::Bundle::main()->pathForResource(name, type, "MyBundle.bundle");
}
