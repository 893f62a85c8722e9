// The small helpers of the cloud-disk client: time texts, weighted lengths,
// encoding repair, simple checks and local paths.
#include <ctime>
#include <filesystem>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextEncoding.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {
int unitWeight(char16_t unit) { return unit < 128 ? 1 : 2; }

// Code points with their UTF-8 bytes and weights.
struct Piece {
    std::string utf8;
    int weight;
};
std::vector<Piece> weightedPieces(const std::string& text) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::string bytes = text.substr(i, n);
        int weight = 0;
        for (char16_t unit : platform::Text::utf16(bytes)) weight += unitWeight(unit);
        out.push_back({bytes, weight ? weight : 1});
        i += n;
    }
    return out;
}
}  // namespace

std::string NDUtils::getcurrentDateStr() {
    return platform::DateFormatter("yyyyMMddHHmmss", platform::TimeZone::utc()).stringFromDate(platform::Date::now());
}

std::int32_t NDUtils::getLocalUpdateTimeToCurrentTime(const Text& stamp) {
    if (!stamp || stamp->size() != 14) return -1;
    platform::DateFormatter formatter("yyyyMMddHHmmss", platform::TimeZone::utc(), platform::Locale::posix());
    auto date = formatter.dateFromString(*stamp);
    if (!date) return 0;
    return static_cast<std::int32_t>(platform::Date::now().timeIntervalSince1970() - date->timeIntervalSince1970());
}

std::int32_t NDUtils::getCurrentTimeBySecond() {
    std::time_t now = static_cast<std::time_t>(platform::Date::now().timeIntervalSince1970());
    std::tm local{};
    localtime_r(&now, &local);
    int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int afterMarch[] = {0, 31, 61, 92, 122, 153, 184, 214, 245, 275};
    int days = day;
    if (month == 2) days = day + 31;
    else if (month >= 3) days = day + (leap ? 60 : 59) + afterMarch[month - 3];
    return days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::string NDUtils::getCurrentTimeWithFormat(const std::string& pattern) {
    return platform::DateFormatter(pattern, platform::TimeZone::device()).stringFromDate(platform::Date::now());
}

std::int32_t NDUtils::getStringAsciiLength(const Text& text) {
    if (!text) return 0;
    std::int32_t length = 0;
    for (char16_t unit : platform::Text::utf16(*text)) length += unitWeight(unit);
    return length;
}

NDUtils::Text NDUtils::subStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit) {
    if (!text || text->empty()) return std::nullopt;
    if (static_cast<std::int64_t>(limit) >= getStringAsciiLength(text)) return text;
    std::string prefix;
    std::uint32_t total = 0;
    for (const auto& piece : weightedPieces(*text)) {
        if (total + static_cast<std::uint32_t>(piece.weight) > limit) break;
        total += static_cast<std::uint32_t>(piece.weight);
        prefix += piece.utf8;
    }
    if (prefix.empty()) return std::nullopt;
    return prefix;
}

NDUtils::Text NDUtils::convertStringFromEncodingToEncoding(const Text& text, const std::string& from,
                                                           const std::string& to) {
    if (!text) return std::nullopt;
    auto bytes = platform::TextEncoding::encode(*text, from);
    if (!bytes) return text;
    return platform::TextEncoding::decode(*bytes, to);
}

NDUtils::Text NDUtils::base64Encode(const Text& text) {
    if (!text || text->empty()) return std::nullopt;
    return FXBase64Util::encodeBase64WithString(*text);
}

bool NDUtils::checkPhoneNumber(const Text& text) {
    if (!text) return false;
    for (char c : *text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool NDUtils::isContainHanZi(const Text& text) {
    if (!text) return false;
    for (char16_t unit : platform::Text::utf16(*text))
        if (unit > 0x4E00 && unit < 0x9FBF) return true;
    return false;
}

bool NDUtils::searchValueInArray(std::int32_t value, std::vector<std::int64_t>& array) {
    for (auto it = array.begin(); it != array.end(); ++it)
        if (*it == value) {
            array.erase(it);
            return true;
        }
    return false;
}

NDUtils::Text NDUtils::releaseVersionDatetime() {
    platform::DateFormatter reader("MMM dd yyyy HH:mm:ss", platform::TimeZone::device(), platform::Locale("en_US"));
    auto date = reader.dateFromString(std::string("Jul  1 2015") + " " + "16:08:34");
    if (!date) return std::nullopt;
    return platform::DateFormatter("yyyyMMdd", platform::TimeZone::device()).stringFromDate(*date);
}

NDUtils::Text NDUtils::getDownloadPath(const Text& name) {
    auto path = platform::Files::safeJoin(platform::Files::documentsDir(), name.value_or(""));
    if (!path || path->parent_path() != platform::Files::documentsDir().lexically_normal()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "download name leaves Documents: %@", name);
        return std::nullopt;
    }
    return path->string();
}

NDUtils::Text NDUtils::getBigIconPathByFacePath(const Text& faceName) {
    auto sysId = platform::UserDefaults::standard().stringForKey("userSysId").value_or("");
    auto userDir = platform::Files::safeJoin(platform::Files::documentsDir(), sysId);
    auto folder = userDir ? platform::Files::safeJoin(*userDir / "largethumbs", faceName.value_or("") + ".png")
                          : std::nullopt;
    if (!userDir || sysId.find('/') != std::string::npos || !folder ||
        folder->parent_path() != (*userDir / "largethumbs").lexically_normal()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "icon path leaves its folder: %@/%@", sysId, faceName);
        return std::nullopt;
    }
    return folder->string();
}

std::int32_t NDUtils::getFileSize(const Text& path) {
    if (!path) return 0;
    std::error_code ec;
    auto size = fs::file_size(*path, ec);
    return ec ? 0 : static_cast<std::int32_t>(size);
}

namespace {
// Documents/<userSysId>/temp/<leaf>; nothing when the user defaults name no
// usable folder.
std::optional<fs::path> perUserTempFolder(const char* leaf) {
    auto sysId = platform::UserDefaults::standard().stringForKey("userSysId").value_or("");
    if (sysId.find('/') != std::string::npos) return std::nullopt;
    auto userDir = platform::Files::safeJoin(platform::Files::documentsDir(), sysId);
    if (!userDir) return std::nullopt;
    return *userDir / "temp" / leaf;
}
}  // namespace

NDUtils::Text NDUtils::getVcardDocumentPath() {
    auto folder = perUserTempFolder("vcard");
    if (!folder) return std::nullopt;
    return folder->string();
}

NDUtils::Text NDUtils::getRestoreVcardDocumentPath() {
    auto folder = perUserTempFolder("restore");
    if (!folder) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "no per-user folder for the restored contacts");
        return std::nullopt;
    }
    // One level at a time: the per-user folder itself is not created here.
    std::error_code ec;
    if (fs::exists(folder->parent_path().parent_path(), ec)) {
        fs::create_directory(folder->parent_path(), ec);
        fs::create_directory(*folder, ec);
    }
    return folder->string();
}
