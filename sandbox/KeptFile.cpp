#include "sandbox/KeptFile.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/Seal.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

namespace sandbox {

KeptFile::KeptFile() : value_(std::make_unique<platform::Value>()) {}
KeptFile::~KeptFile() = default;

bool KeptFile::open(const std::filesystem::path& folder, const std::string& name) {
    auto key = platform::DeviceKey::get(folder, name);
    if (key.status == platform::DeviceKey::Status::Unavailable) return false;
    file_ = folder / (name + ".json");
    key_ = std::move(key.key);
    *value_ = platform::Value();
    if (key.status != platform::DeviceKey::Status::Read) return true;  // a new key reads no older file
    if (const auto text = platform::Files::readText(*file_)) {
        platform::Value read = platform::Value::parse(*text, nullptr, false);
        if (read.is_object()) {
            *value_ = std::move(read);
            text_ = *text;
        }
    }
    return true;
}

std::string KeptFile::ownerOf(const std::string& user) const {
    if (key_.empty()) return {};
    return platform::Hex::encode(platform::Hmac::compute(platform::DigestAlgorithm::SHA256, key_, platform::bytesOf(user)));
}

std::string KeptFile::seal(const std::string& text, const std::string& context) const {
    auto sealed = platform::Seal::seal(key_, platform::bytesOf(text), context);
    return sealed ? platform::Base64::encode(*sealed) : std::string();
}

std::optional<std::string> KeptFile::unseal(const std::string& sealed, const std::string& context) const {
    const auto bytes = platform::Base64::decode(sealed);
    if (!bytes) return std::nullopt;
    const auto plain = platform::Seal::open(key_, *bytes, context);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

void KeptFile::write(const platform::Value& value) {
    if (!file_) return;
    auto text = value.dump();
    if (text == text_) return;
    if (platform::Files::writeAtomically(*file_, text)) text_ = std::move(text);
}

}  // namespace sandbox
