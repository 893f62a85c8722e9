#pragma once
// Small helpers: the request signature's keyed digest, fen to yuan, and
// paths inside the resource bundle "MyBundle.bundle".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class KarvonUtils {
public:
    // Standard Base64 (28 characters) of HMAC-SHA1 keyed with the key text's bytes.
    static std::string hmacsha1Secret(std::string_view text, std::string_view key);
    // The integer value of the text divided by 100, "%.2f".
    static std::string feng_to_yuan(std::string_view fen);
    static std::optional<std::filesystem::path> getMyBundlePath(const std::optional<std::string>& name);
    static std::optional<std::filesystem::path> getResPathFrmBundleType(const std::string& name, const std::string& type);
};
