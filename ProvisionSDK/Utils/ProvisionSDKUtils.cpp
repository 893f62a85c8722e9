// The configuration record, the certificate encryption, digests and random
// texts, and the request headers.
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtilsHelper.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/CertificateTrust.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/ui/web/WebAddress.h"

namespace {
constexpr std::size_t kMaxChain = 64;
constexpr const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string upperHex(const platform::Bytes& bytes) { return platform::Hex::encode(bytes, platform::Hex::Case::Upper); }

std::string upper(std::string text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

// ============================================================ the configuration record

bool ProvisionSDKUtils::saveConfigInfo(const std::shared_ptr<ProvisionSDKConfigInfo>& config) {
    if (!config) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "provisionConfigInfo can not be nil!");
        return false;
    }
    return ProvisionSDKUtilsHelper::defaultHelper().saveConfigInfo(config);
}

std::shared_ptr<ProvisionSDKConfigInfo> ProvisionSDKUtils::getConfigInfo() {
    return ProvisionSDKUtilsHelper::defaultHelper().getConfigInfo();
}

void ProvisionSDKUtils::setLoginInputFromConfigInfo(LoginInput& input) {
    auto config = getConfigInfo()->values();
    std::string nonce = nonEmptyRandomString(false);
    input.user = config.account;
    input.random = nonce;
    if (config.pinType == "0")
        input.secInfo = config.passWord;
    else if (config.passWord)
        input.secInfo = encryptSHA256(config.account.value_or("") + *config.passWord + nonce);
    if (config.passWord) input.userPass_SHA256 = upper(*config.passWord);
    input.pinType = config.pinType;
    input.version = config.versionId;
    input.clientType = config.clientType;
    input.requestIP = config.requestIP;
    input.userType = config.userType;
}

// ============================================================ encryption, digests, random texts

ProvisionSDKUtils::Text ProvisionSDKUtils::encryptWithCertChain(const std::string& plain,
                                                                const std::vector<std::string>& certificates,
                                                                const Text& host) {
    if (certificates.size() > kMaxChain) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "too many certificates:%lu.",
                static_cast<unsigned long>(certificates.size()));
        return std::nullopt;
    }
    std::string key = plain;
    if (platform::Text::utf16Length(plain) > 16) key = platform::Text::substringWithUtf16Range(plain, 0, 16).value_or("");
    std::vector<platform::Certificate> chain;
    for (const auto& text : certificates) {
        auto der = FXBase64Util::decodeBase64WithString(text);
        auto cert = der ? platform::Certificate::fromDer(*der) : platform::CryptoResult<platform::Certificate>(
                                                                     platform::Error{"", 0, "not Base64"});
        if (!cert) {
            FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "create certificate failed:%@.", cert.error().message);
            return std::nullopt;
        }
        chain.push_back(*cert);
    }
    auto leaf = platform::CertificateTrust::evaluate(chain, host);
    if (!leaf) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "trust evaluate failed:%@", leaf.error().message);
        return std::nullopt;
    }
    auto rsa = leaf->publicKey();
    auto cipher = rsa ? rsa->encrypt(platform::RsaPadding::PKCS1, platform::bytesOf(key))
                      : platform::CryptoResult<platform::Bytes>(rsa.error());
    if (!cipher) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "encrypt key failed:%@.", cipher.error().message);
        return std::nullopt;
    }
    return upperHex(*cipher);
}

ProvisionSDKUtils::Text ProvisionSDKUtils::encryptSHA256(const Text& text) {
    if (!text) return std::nullopt;
    return upperHex(platform::Digest::sha256(platform::bytesOf(*text)));
}

std::string ProvisionSDKUtils::md5(const Text& text) {
    return upperHex(platform::Digest::md5(platform::bytesOf(text.value_or(""))));
}

std::string ProvisionSDKUtils::sha1(const std::string& text) {
    return upperHex(platform::Digest::sha1(platform::bytesOf(text)));
}

std::string ProvisionSDKUtils::getRandomString() {
    std::size_t n = platform::Random::uint32() & 0xFFu;
    std::string out;
    for (std::size_t i = 0; i < n && out.size() < 32; ++i) out += kAlphabet[platform::Random::uint32() % 62];
    return out;
}

std::string ProvisionSDKUtils::getRandomStringMaxSix() {
    auto text = getRandomString();
    return text.size() > 6 ? text.substr(0, 6) : text;
}

std::string ProvisionSDKUtils::nonEmptyRandomString(bool maxSix) {
    for (;;) {
        auto text = maxSix ? getRandomStringMaxSix() : getRandomString();
        if (!text.empty()) return text;
    }
}

platform::Bytes ProvisionSDKUtils::sealText(const std::string& text, const std::string& key) {
    return FXAesUtil::encryptWithKey(platform::Bytes(text.begin(), text.end()), key);
}

ProvisionSDKUtils::Text ProvisionSDKUtils::openText(const platform::Bytes& cipher, const std::string& key) {
    auto plain = FXAesUtil::decryptWithKey(cipher, key);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    if (!platform::Text::isValidUtf8(text)) return std::nullopt;
    return text;
}

std::string ProvisionSDKUtils::deviceType() {
    return platform::Settings::shared().string("device.model").find("iPad") != std::string::npos ? "iPad" : "iPhone";
}

// ============================================================ request headers

std::int32_t ProvisionSDKUtils::getIdentifierType(const Text& identifier) {
    const std::string text = identifier.value_or("");
    if (text.find('@') != std::string::npos) return 11;
    if (text.size() == 11 && text.find_first_not_of("0123456789") == std::string::npos) return 10;
    return 5;
}

ProvisionTextMap ProvisionSDKUtils::constructMobileXMLWithRouteInfoHeaderWithIDAndToken(const Text& account,
                                                                                       const Text& token) {
    return {{"Authorization", "Basic " + FXBase64Util::encodeBase64WithString("mobile:" + account.value_or("") + ":" +
                                                                              token.value_or(""))
                                             .value_or("")},
            {"Content-Type", "text/xml;charset=UTF-8"}};
}

ProvisionTextMap ProvisionSDKUtils::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(const Text& userID,
                                                                                          const Text& token, bool zip) {
    return CommonUtils::constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType(
        userID.value_or(""), token.value_or(""), zip, true, std::nullopt, 999);
}

void ProvisionSDKUtils::addCustomHeadersFromInput(ProvisionTextMap& headers, const AuthRequestBase& input) {
    for (const auto& [name, value] : input.customHeaders) headers[name] = value;
}

std::string ProvisionSDKUtils::encodeQueryComponent(const Text& value) {
    return platform::WebAddress::percentEscape(value.value_or(""));
}
