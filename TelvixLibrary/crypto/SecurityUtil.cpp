#include "TelvixLibrary/crypto/SecurityUtil.h"

#include "TelvixLibrary/crypto/NSDataEncryption.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace {
std::string key() { return platform::Settings::shared().string("telvix.aes_key"); }
std::string iv() { return platform::Settings::shared().string("telvix.aes_iv"); }
}  // namespace

std::string SecurityUtil::encryptAESData(std::string_view plain) {
    auto cipher = NSDataEncryption::AES128EncryptWithKeyGIv(platform::toBytes(plain), key(), iv());
    return cipher ? hexStringFromDataNew(*cipher) : "";
}

std::optional<std::string> SecurityUtil::decryptAESData(std::string_view base64) {
    auto cipher = platform::Base64::decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = NSDataEncryption::AES128DecryptWithKeyGIv(*cipher, key(), iv());
    if (!plain) return std::nullopt;
    return platform::toString(*plain);
}

std::string SecurityUtil::encodeBase64String(std::string_view text) {
    return platform::Base64::encode(platform::bytesOf(text));
}

std::optional<std::string> SecurityUtil::decodeBase64String(std::string_view base64) {
    auto bytes = platform::Base64::decode(base64);
    if (!bytes) return std::nullopt;
    return platform::toString(*bytes);
}

std::string SecurityUtil::encodeBase64Data(const platform::Bytes& data) { return platform::Base64::encode(data); }

std::optional<std::string> SecurityUtil::decodeBase64Data(const platform::Bytes& base64) {
    return decodeBase64String(platform::toString(base64));
}

std::string SecurityUtil::stringFromByte(std::uint8_t byte) {
    static const char digits[] = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

std::string SecurityUtil::hexStringFromData(const platform::Bytes& data) {
    std::string text;
    for (auto byte : data) text += stringFromByte(byte);
    return text;
}

std::string SecurityUtil::hexStringFromDataNew(const platform::Bytes& data) {
    return platform::Hex::encode(data, platform::Hex::Case::Upper);
}

std::string SecurityUtil::convertDataToHexStr(const std::optional<platform::Bytes>& data) {
    return data ? platform::Hex::encode(*data) : "";
}

std::optional<std::string> SecurityUtil::dictToJsonStr(const platform::Value& object) { return platform::jsonText(object); }

std::optional<platform::Value> SecurityUtil::dictionaryWithJsonString(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    platform::Value parsed = platform::Value::parse(*json, nullptr, false);
    if (parsed.is_discarded()) {
        platform::Log::system().info("json解析失败：{}", "the text is not JSON");
        return std::nullopt;
    }
    return parsed;
}
