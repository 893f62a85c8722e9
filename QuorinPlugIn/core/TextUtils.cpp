#include "QuorinPlugIn/core/TextUtils.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Value.h"

bool TextUtils::isBlank(const platform::Value& value) { return !value.is_string() || value.get<std::string>().empty(); }

std::string TextUtils::md5Key(std::string_view text, std::string_view key) {
    return platform::Hex::encode(
        platform::Hmac::compute(platform::DigestAlgorithm::MD5, platform::bytesOf(key), platform::bytesOf(text)));
}

std::string TextUtils::MD5SignDataSecretWords(std::string_view text, std::string_view secretWords) {
    return md5Key(md5Key(text, ""), secretWords);
}
