#include "space/TovixAuthInfo.h"

#include <cmath>

#include "FXCore/X/Additions/NSStringAdditions.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "app/UserContext.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Settings.h"

using namespace platform;

namespace {

constexpr const char* kSharePage = "/yuntvwap/yuntv/outlg.jsp?authinfo=";

CipherOptions aesEcb() {
    CipherOptions options;
    options.algorithm = CipherAlgorithm::AES;
    options.mode = CipherMode::ECB;
    options.padding = CipherPadding::PKCS7;
    return options;
}

std::string password() { return Settings::shared().string("space.share_password"); }

// "scheme://host[:port]" of an address, lower-cased scheme and host; empty when it has none.
std::string originOf(const std::string& address) {
    auto scheme = address.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    auto rest = address.find_first_of("/?#", scheme + 3);
    std::string origin = address.substr(0, rest);
    if (origin.find('@') != std::string::npos) return {};  // no credentials in the authority
    for (auto& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

}  // namespace

std::string TovixAuthInfo::plainText(const Fields& f) {
    return f.phone + "$$" + "" + "$$" + f.userToken + "$$" + f.userSysId + "$$" + std::to_string(f.expiry) + "$$" +
           f.loginId;
}

TovixAuthInfo::Fields TovixAuthInfo::currentFields() {
    Fields f;
    f.phone = UserContext::getInstance()->userTelNumber();
    auto items = NimbraConfig::shareInstance()->itemsDic();
    f.userToken = items->stringForKey("user_token");
    f.userSysId = items->stringForKey("user_sysid");
    f.loginId = items->stringForKey("Info_loginid");
    double expiry = ProvisionSDKManager::shareInstance()->expiretime();
    f.expiry = std::isfinite(expiry) ? static_cast<long>(expiry) : 0;
    return f;
}

std::string TovixAuthInfo::keyOf(const std::string& text) {
    std::string key = text.substr(0, 16);
    key.resize(16, '\0');
    return key;
}

std::string TovixAuthInfo::encipher(const std::string& plain) {
    auto key = keyOf(password());
    auto cipher = Cipher::encrypt(aesEcb(), bytesOf(key), bytesOf(plain));
    return cipher ? Base64::encode(*cipher) : std::string();
}

bool TovixAuthInfo::decipher(const std::string& base64, const std::string& pass, std::string& plain) {
    auto bytes = Base64::decode(base64);
    if (!bytes) return false;
    auto key = keyOf(pass);
    auto out = Cipher::decrypt(aesEcb(), bytesOf(key), *bytes);
    if (!out) return false;
    plain.assign(out->begin(), out->end());
    return true;
}

std::string TovixAuthInfo::albumToken(const std::string& phone) { return encipher(phone + "$$$$$$$$$$"); }

std::string TovixAuthInfo::linkToken() {
    return NSStringAdditions::urlEncoded(NSStringAdditions::urlEncoded(encipher(plainText(currentFields()))));
}

std::string TovixAuthInfo::albumShareUrl(const std::string& phone) {
    std::string base = Settings::shared().string("space.tovix_share_base_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kSharePage + albumToken(phone);
}

bool TovixAuthInfo::isServiceAddress(const std::string& text) {
    auto service = originOf(Settings::shared().string("space.tovix_service_url"));
    auto scanned = originOf(text);
    return !service.empty() && service.rfind("https://", 0) == 0 && scanned == service;
}
