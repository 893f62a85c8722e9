#include "FXCore/X/Common/CommonUtils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/hmac.h>
#include <sys/socket.h>

#include <cstring>

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

namespace {
std::string configString(const char* key) {
    auto items = NimbraConfig::shareInstance()->itemsDic();
    return items ? items->stringForKey(key) : std::string();
}
}  // namespace

bool CommonUtils::isDeviceIPhone() {
    return platform::Settings::shared().string("device.model").find("iPad") == std::string::npos;
}

std::string CommonUtils::getChannelValue() { return isDeviceIPhone() ? "10000020" : "10000021"; }

std::string CommonUtils::getBuildDateTime(const std::string& dateFormat) {
    std::string compiled = __DATE__ "-" __TIME__;
    platform::Locale english("en_US");
    platform::DateFormatter parser("MMM d yyyy-HH:mm:ss", platform::TimeZone::device(), english);
    parser.setLenient(true);
    auto date = parser.dateFromString(compiled);
    if (!date) return {};
    return platform::DateFormatter(dateFormat, platform::TimeZone::device(), english).stringFromDate(*date);
}

platform::Bytes CommonUtils::deriveSafeWorkerKey(const platform::Bytes& material, const std::string& salt) {
    unsigned char digest[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()), material.data(), material.size(), digest, &length);
    auto word = [&](int i) {
        return static_cast<std::uint32_t>(digest[4 * i]) | static_cast<std::uint32_t>(digest[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(digest[4 * i + 2]) << 16 | static_cast<std::uint32_t>(digest[4 * i + 3]) << 24;
    };
    platform::Bytes key;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t k = word(i) + word(i + 4);
        for (int b = 0; b < 4; ++b) key.push_back(static_cast<std::uint8_t>(k >> (8 * b)));
    }
    return key;
}

platform::Bytes CommonUtils::getSafeWorkerKey() {
    auto text = platform::Settings::shared().string("fx.config_archive_key");
    auto key = FXAesUtil::hexToChar(text);
    if (!key || key->size() != 16) {
        FXTRACE(1, kFXTraceCategoryFramework, "The configuration archive key setting is not 32 hexadecimal digits.");
        return {};
    }
    return *key;
}

std::string CommonUtils::getClientType() { return configString("Nimbra_Application_Platform"); }

std::string CommonUtils::getDeviceModel() {
    auto device = configString("Nimbra_Application_Device");
    return device.empty() ? platform::Settings::shared().string("device.model") : device;
}

std::string CommonUtils::getOSVersion() {
    auto os = configString("Nimbra_Application_OS");
    return os.empty() ? "ios " + FXUtils::systemVersionNumber() : os;
}

std::string CommonUtils::getAppVersionWithRelaseChannel() {
    auto version = configString("Nimbra_Application_Version");
    if (version.empty()) {
        auto v = platform::Bundle::main()->infoValue("CFBundleShortVersionString");
        version = v && v->is_string() ? v->get<std::string>() : std::string();
    }
    auto release = configString("Nimbra_Application_Release");
    return release.empty() ? version : version + "-" + release;
}

FXHeaderDictionary CommonUtils::constructCommonHttpHeaders() {
    FXHeaderDictionary headers;
    headers["x-UserAgent"] =
        getClientType() + "|" + getDeviceModel() + "|" + getOSVersion() + "|" + getAppVersionWithRelaseChannel();
    auto channel = configString("Orlenta_Service_Channel");
    if (!channel.empty()) headers["x-brevik-channelSrc"] = channel;
    headers["Pragma"] = "no-cache";
    return headers;
}

FXHeaderDictionary CommonUtils::constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType(
    const std::string& userId, const std::string& token, bool isNeedZip, bool isNeedRoute,
    const std::optional<std::string>& routeCode, std::int32_t routeType) {
    FXHeaderDictionary headers;
    if (!token.empty())
        headers["Authorization"] = "Basic " + FXBase64Util::encodeBase64WithString("mobile:" + userId + ":" + token).value_or("");
    else
        headers["Authorization"] = "Bearer " + [] {
            auto items = NimbraConfig::shareInstance()->itemsDic();
            auto v = items ? items->objectForKey("user_token_oauth_access") : std::nullopt;
            return v && v->is_string() ? v->get<std::string>() : std::string("(null)");
        }();
    headers["Content-Type"] = "text/xml;charset=UTF-8";
    if (isNeedZip) headers["Content_Encoding"] = "gzip";
    if (isNeedRoute) addRouteInfoToHeaderRouteCodeRouteType(headers, routeCode, routeType);
    return headers;
}

void CommonUtils::addRouteInfoToHeaderRouteCodeRouteType(FXHeaderDictionary& header,
                                                         const std::optional<std::string>& routeCode,
                                                         std::int32_t routeType) {
    header["x-ExpRoute-Code"] = "routeCode=" + routeCode.value_or("(null)") + ",type=" + std::to_string(routeType);
}

bool CommonUtils::getIpAndPortFromDomainUrl(std::string* ip, std::uint16_t* port, const std::string& url) {
    if (url.empty()) return false;
    std::string text = url;
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) text = "http://" + text;
    std::string rest = text.substr(text.find("://") + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    std::uint16_t urlPort = 0;
    if (auto colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos) {
        host = authority.substr(0, colon);
        urlPort = static_cast<std::uint16_t>(std::strtoul(authority.c_str() + colon + 1, nullptr, 10));
    }
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    char dotted[INET_ADDRSTRLEN] = {};
    auto* address = reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted);
    ::freeaddrinfo(found);
    if (ip) *ip = dotted;
    if (port) *port = urlPort;
    return true;
}

CommonUtilsHelper& CommonUtilsHelper::defaultHelper() {
    static auto* helper = new CommonUtilsHelper();
    return *helper;
}

CommonUtils::ErrorHandler CommonUtilsHelper::errorHandler() const {
    std::lock_guard lock(lock_);
    return errorHandler_;
}

void CommonUtilsHelper::setErrorHandler(CommonUtils::ErrorHandler handler) {
    std::lock_guard lock(lock_);
    errorHandler_ = std::move(handler);
}

void CommonUtils::setCommonErrorHandler(ErrorHandler handler) {
    CommonUtilsHelper::defaultHelper().setErrorHandler(std::move(handler));
}

CommonUtils::ErrorHandler CommonUtils::getCommonErrorHandler() { return CommonUtilsHelper::defaultHelper().errorHandler(); }
