#pragma once
// What every cloud request carries about the client and the user: headers,
// client facts, address resolution and the common error handler.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

using FXHeaderDictionary = std::map<std::string, std::string>;

class CommonUtils {
public:
    static bool isDeviceIPhone();
    static std::string getChannelValue();
    static std::string getBuildDateTime(const std::string& dateFormat);
    // The archive key: 16 bytes from the "fx.config_archive_key" setting;
    // empty when the setting is not 32 hexadecimal digits.
    static platform::Bytes getSafeWorkerKey();
    // The derivation the setting's default was made with: HMAC-SHA256 of the
    // material keyed with the salt, folded to four little-endian words.
    static platform::Bytes deriveSafeWorkerKey(const platform::Bytes& material, const std::string& salt);

    static FXHeaderDictionary constructCommonHttpHeaders();
    static FXHeaderDictionary constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType(
        const std::string& userId, const std::string& token, bool isNeedZip, bool isNeedRoute,
        const std::optional<std::string>& routeCode, std::int32_t routeType);
    static void addRouteInfoToHeaderRouteCodeRouteType(FXHeaderDictionary& header,
                                                       const std::optional<std::string>& routeCode,
                                                       std::int32_t routeType);
    static std::string getClientType();
    static std::string getDeviceModel();
    static std::string getOSVersion();
    static std::string getAppVersionWithRelaseChannel();
    // Resolves the URL's host to its first IPv4 address; outputs untouched on false.
    static bool getIpAndPortFromDomainUrl(std::string* ip, std::uint16_t* port, const std::string& url);

    using ErrorHandler = std::function<void(const platform::Value& callbackInfo)>;
    static void setCommonErrorHandler(ErrorHandler handler);
    static ErrorHandler getCommonErrorHandler();
};

class CommonUtilsHelper {
public:
    static CommonUtilsHelper& defaultHelper();
    CommonUtils::ErrorHandler errorHandler() const;
    void setErrorHandler(CommonUtils::ErrorHandler handler);

private:
    CommonUtilsHelper() = default;
    mutable std::mutex lock_;
    CommonUtils::ErrorHandler errorHandler_;
};
