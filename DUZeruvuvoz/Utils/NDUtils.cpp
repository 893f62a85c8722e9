#include "DUZeruvuvoz/Utils/NDUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtilsHelper.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Settings.h"
#include "platform/net/TcpProbe.h"

namespace {

using ndtransfer::isEmpty;

std::string lowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool inCodeList(const NDUtils::Text& list, const std::string& code) {
    if (!list) return false;
    for (const auto& item : FXSplit(*list, ','))
        if (item == code) return true;
    return false;
}

bool inExtensionList(std::initializer_list<const char*> list, const std::string& extension) {
    auto wanted = lowerAscii(extension);
    for (const char* item : list)
        if (lowerAscii(item) == wanted) return true;
    return false;
}

std::optional<std::string> storeItem(const char* key) {
    auto store = NimbraConfig::shareInstance();
    auto items = store ? store->itemsDic() : nullptr;
    if (!items) return std::nullopt;
    auto value = items->objectForKey(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

// ============================================================ configuration

std::shared_ptr<NDConfigInfo> NDUtils::getConfigInfo() { return NDUtilsHelper::defaultHelper().getConfigInfo(); }

bool NDUtils::saveConfigInfo(const std::shared_ptr<NDConfigInfo>& config) {
    if (!config) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "ndConfigInfo can not be nil!");
        return false;
    }
    return NDUtilsHelper::defaultHelper().saveConfigInfo(config);
}

bool NDUtils::releaseConfigInfo() {
    NDUtilsHelper::defaultHelper().releaseConfigInfo();
    return true;
}

// ============================================================ retry policy, reachability, presets

void NDUtils::shouldRetryWithRetryDelayOrShouldPendByResultCodeRetryTimesShouldHandleServiceError(
    bool* shouldRetry, std::int64_t* retryDelay, bool* shouldPend, const Text& resultCode, std::int64_t retryTimes,
    bool shouldHandleServiceError) {
    if (!shouldRetry || !retryDelay || !shouldPend || isEmpty(resultCode)) return;
    *shouldRetry = false;
    *retryDelay = 0;
    *shouldPend = false;
    auto config = getConfigInfo();
    const std::string& code = *resultCode;
    if (code == "1" || code == "2") {
        if (retryTimes < config->orlenta_Network_RetryCount) {
            *shouldRetry = true;
            *retryDelay = config->orlenta_Network_RetryDelay;
        } else if (config->strPingUrl &&
                   CommonUtils::getIpAndPortFromDomainUrl(nullptr, nullptr, *config->strPingUrl)) {
            *shouldPend = true;
        }
        return;
    }
    if (inCodeList(config->orlenta_Http_RetryCode, code) && retryTimes < config->orlenta_Http_RetryCount) {
        *shouldRetry = true;
        *retryDelay = config->orlenta_Http_RetryDelay;
        return;
    }
    if (shouldHandleServiceError && inCodeList(config->orlenta_Service_RetryCode, code) &&
        retryTimes < config->orlenta_Service_RetryCount) {
        *shouldRetry = true;
        *retryDelay = config->orlenta_Service_RetryDelay;
    }
}

bool NDUtils::isReachableWithAddress(const Text& address) {
    if (isEmpty(address)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "pingurl is nil");
        return false;
    }
    std::string ip;
    std::uint16_t port = 0;
    if (!CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, *address) || ip.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "can not parse ip");
        return false;
    }
    if (port == 0) port = 80;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "start reachable detect, address IP:%@,port:%d", ip, port);
    // Held to the probes' own time limit: an address that never answers
    // would hold the caller for the system's, some minutes.
    const auto limit = std::chrono::milliseconds(
        std::max<long long>(1, platform::Settings::shared().integer("cloud.net_probe_timeout_ms")));
    bool ok = platform::TcpProbe::attempt(ip, port, limit).connected;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, ok ? "reachable detect success" : "reachable detect failed");
    return ok;
}

void NDUtils::getIpAndPortFromUrl(std::string* ip, std::uint16_t* port, const std::string& url) {
    static const platform::Regex pattern(R"([htps]{4,}://(\d+\.\d+\.\d+\.\d+):(\d+))",
                                         platform::RegexOption::CaseInsensitive);
    auto match = pattern.firstMatch(url);
    if (!match) return;
    if (ip) *ip = match->group(1).value_or("");
    if (port) *port = static_cast<std::uint16_t>(std::strtoull(match->group(2).value_or("0").c_str(), nullptr, 10) & 0xFFFF);
}

std::vector<std::string> NDUtils::queryPresetCatalogIDs() {
    std::vector<std::string> ids{"00019700101000000001", "00019700101000000041", "00019700101000000043",
                                 "00019700101000000044", "00019700101000000045", "00019700101000000046"};
    if (auto extra = storeItem("orlenta_Folder_Preset_ID"))
        for (auto& id : FXSplit(*extra, '|')) ids.push_back(id);
    return ids;
}

NDUtils::Text NDUtils::queryFolderPresetCatalogID(const Text& presetID) {
    if (isEmpty(presetID)) return std::nullopt;
    auto& helper = NDUtilsHelper::defaultHelper();
    if (auto cached = helper.presetCatalogID(*presetID)) return cached;
    auto found = NDDatabaseManager::shareInstance()->queryFolderPresetCatalogID(presetID);
    if (found && !found->empty()) helper.setPresetCatalogID(*presetID, *found);
    return found;
}

NDUtils::Text NDUtils::queryCloudCatalogID(const Text& catalogID) {
    if (isEmpty(catalogID)) return catalogID;
    auto presets = queryPresetCatalogIDs();
    if (std::find(presets.begin(), presets.end(), *catalogID) == presets.end()) return catalogID;
    auto found = queryFolderPresetCatalogID(catalogID);
    if (found && !found->empty()) return found;
    auto config = getConfigInfo();
    if (!isEmpty(config->strVirid)) return *config->strVirid + *catalogID;
    return catalogID;
}

void NDUtils::cleanFolderPresetCatalogIDCache() { NDUtilsHelper::defaultHelper().clearPresetIDs(); }

// ============================================================ headers, digests, transfer rules

FXHeaderDictionary NDUtils::constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(const Text& userID,
                                                                                   const Text& token, bool zip) {
    return CommonUtils::constructXMLHeaderWithIDAndTokenIsNeedZipIsNeedRouteRouteCodeRouteType(
        userID.value_or(""), token.value_or(""), zip, false, std::nullopt, 999);
}

FXHeaderDictionary NDUtils::constructXMLRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                          bool zip) {
    return constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(userID, token, zip);
}

std::string NDUtils::generateAuthorizationAndToken(const Text& userID, const Text& token) {
    return "Basic " +
           FXBase64Util::encodeBase64WithString(FXFormat("mobile:%@:%@", userID.value_or(""), token.value_or("")))
               .value_or("");
}

FXHeaderDictionary NDUtils::constructMobileXMLWithRouteInfoHeaderWithIDAndToken(const Text& userID,
                                                                                const Text& token) {
    return {{"Authorization", generateAuthorizationAndToken(userID, token)},
            {"Content-Type", "text/xml;charset=UTF-8"}};
}

NDUtils::Text NDUtils::FileMD5HashCreateWithPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::Digest md5(platform::DigestAlgorithm::MD5);
    char buffer[4096];
    while (in) {
        in.read(buffer, sizeof buffer);
        auto n = in.gcount();
        if (n > 0) md5.update(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    if (in.bad()) return std::nullopt;
    return platform::Hex::encode(md5.finish());
}

bool NDUtils::isNotNeedCompressedCompressFile(const std::string& extension) {
    return inExtensionList({"rar", "zip", "tar", "cab", "uue", "jar", "iso", "z", "7z", "lzh", "arj", "gzip", "bz2",
                            "bin", "apk", "sis", "sisx"},
                           extension);
}

bool NDUtils::isNotNeedCompressedAV(const std::string& extension) {
    return inExtensionList({"mp3", "mp4", "aac", "ac3", "ogg", "wma", "flp", "dat"}, extension);
}

bool NDUtils::isNotNeedCompressedImage(const std::string& extension) {
    return inExtensionList({"Iff", "ilbm", "tiff", "tif", "png", "gif", "jpeg", "jpg", "mng", "xpm", "psd", "psp",
                            "xcf", "pcx", "ppm", "dxf", "cdr"},
                           extension);
}

bool NDUtils::isNotNeedCompressedDoc(const std::string& extension) {
    return inExtensionList({"docx", "pptx", "xlsx"}, extension);
}

bool NDUtils::isNeedCompressTransferWithFileSize(const Text& fileName, std::int64_t fileSize) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "fileName:%@, fileSize:%lld", fileName, fileSize);
    if (isEmpty(fileName) || fileSize < 0 || fileSize <= 2048) return false;
    const std::string& name = *fileName;
    std::string extension;
    if (name.rfind("assets-library://asset", 0) == 0) {
        auto at = lowerAscii(name).find("&ext=");
        if (at == std::string::npos) return false;
        extension = name.substr(at + 5);
    } else {
        auto slash = name.find_last_of('/');
        std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
        auto dot = last.find_last_of('.');
        if (dot != std::string::npos && dot != 0) extension = last.substr(dot + 1);
    }
    return !(isNotNeedCompressedCompressFile(extension) || isNotNeedCompressedAV(extension) ||
             isNotNeedCompressedImage(extension) || isNotNeedCompressedDoc(extension));
}

bool NDUtils::isContainsIllegalChar(const Text& name) {
    return name && name->find_first_of("\\/:*?\"<>|") != std::string::npos;
}

std::int32_t NDUtils::getNDPathType(const Text& path) {
    if (isEmpty(path)) return -1;
    bool begins = path->front() == '/', ends = path->back() == '/';
    if (begins && ends) return 1;
    if (begins) return 2;
    if (ends) return 3;
    return 4;
}

// ============================================================ progress throttle and digest with progress

void NDUtils::compareTimeToReportProgressWithDicWithFinish(const std::shared_ptr<NDOperationSession>& session,
                                                           const std::shared_ptr<FXDictionary>& callbackInfo,
                                                           bool finish) {
    if (!session || session->isCanceled()) return;
    auto now = platform::Date::now();
    auto deliver = [&] {
        session->performCallback(FXWrap(callbackInfo));
        session->timestamp = now;
    };
    if (!session->timestamp || finish) {
        deliver();
        return;
    }
    // The interval is whole seconds, one at least: within the first second
    // the settings need not be read (the digest asks at every 4 KiB read).
    double elapsed = now.timeIntervalSince1970() - session->timestamp->timeIntervalSince1970();
    if (elapsed < 1.0) return;
    std::int64_t interval = std::max<std::int64_t>(getConfigInfo()->orlenta_ProgressInterval, 1000) / 1000;
    if (elapsed >= static_cast<double>(interval)) deliver();
}

std::string NDUtils::getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo(
    const std::string& path, const std::shared_ptr<NDOperationSession>& session,
    const std::shared_ptr<FXDictionary>& callbackInfo) {
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) return "";
    auto output = callbackInfo ? callbackInfo->objectForKeyAs<PcUploadFileRequestOutput>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    auto request = session ? session->record(ndkey::pcUploadFileRequestInput) : nullptr;
    std::int64_t total = request ? request->totalSize : 0;
    platform::Digest md5(platform::DigestAlgorithm::MD5);
    std::int64_t counted = 0;
    char buffer[4096];
    bool reachedEnd = false;
    for (;;) {
        in.read(buffer, sizeof buffer);
        auto n = in.gcount();
        if (in.bad()) break;
        if (n <= 0) {
            reachedEnd = true;
            break;
        }
        md5.update(std::string_view(buffer, static_cast<std::size_t>(n)));
        // The count advances by whole chunks; the report never passes the total.
        counted += static_cast<std::int64_t>(sizeof buffer);
        if (output) output->llDigestCurrentSize = std::min(counted, total);
        compareTimeToReportProgressWithDicWithFinish(session, callbackInfo, false);
        if (in.eof()) {
            reachedEnd = true;
            break;
        }
    }
    compareTimeToReportProgressWithDicWithFinish(session, callbackInfo, true);
    return reachedEnd ? platform::Hex::encode(md5.finish()) : "";
}
