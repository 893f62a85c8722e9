/*
 * Collects static helpers that take optional texts and mostly answer a missing or unreadable one
 * with nothing, an empty text or false instead of throwing. The time conversions all run through
 * the two formatter builders: the service's forms are read and written in UTC, the compact digit
 * form in the device's zone. Header builders differ in content type and share one authorization
 * step. The only state kept between calls is the list of registered objects, guarded by a mutex;
 * registerManagerInstance fills it and clearManagerResource walks a copy of it.
 */
#include "DUZeruvuvoz/Utils/Utils.h"

#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "platform/device/speech/AudioSession.h"

#include <ifaddrs.h>
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;

namespace {
using Text = Utils::Text;

constexpr const char* kIsoUtc = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";

// The POSIX locale keeps fixed patterns independent of the user's language and 12 or 24 hour
// setting; a device locale could change how these texts are written and read.
platform::DateFormatter utcFormatter(const std::string& pattern) {
    return platform::DateFormatter(pattern, platform::TimeZone::utc(), platform::Locale::posix());
}
platform::DateFormatter localFormatter(const std::string& pattern) {
    return platform::DateFormatter(pattern, platform::TimeZone::device(), platform::Locale::posix());
}
using ndtransfer::isEmpty;
bool endsWithZ(const std::string& s) { return !s.empty() && s.back() == 'Z'; }

// A missing text never matches. The patterns passed in carry their own ^ and $, which is what
// makes the match cover the whole text.
bool wholeMatch(const char* pattern, const Text& text) {
    if (!text) return false;
    return platform::Regex(pattern).matches(*text);
}

std::string basicAuthorization(const Text& user, const Text& token) {
    return NDUtils::generateAuthorizationAndToken(user, token);
}

FXHeaderDictionary restHeader(const Text& user, const Text& token, bool zip, const char* contentType) {
    FXHeaderDictionary header{{"Authorization", basicAuthorization(user, token)}, {"Content-Type", contentType}};
    if (zip) header["Content_Encoding"] = "gzip";
    return header;
}

// The mutex and the list are built on first use, so an object registered while other globals are
// still being set up finds them ready.
std::mutex& keptObjectsMutex() {
    static std::mutex m;
    return m;
}
// Touch the list only with keptObjectsMutex held. Its shared pointers keep each registered object
// alive, and no method here takes one out again.
std::vector<std::shared_ptr<FXObject>>& keptObjects() {
    static std::vector<std::shared_ptr<FXObject>> objects;
    return objects;
}

// Builds documents/<userSysID>/avatar/<faceName><suffix>; user "42" with face "cat" and
// "_small.png" gives 42/avatar/cat_small.png. The file itself need not exist, as only the path is
// worked out.
Text iconPath(const Text& faceName, const Text& userSysID, const char* suffix) {
    auto userDir = platform::Files::safeJoin(platform::Files::documentsDir(), userSysID.value_or(""));
    std::optional<fs::path> path;
    if (userDir && userSysID->find('/') == std::string::npos)
        path = platform::Files::safeJoin(*userDir / "avatar", faceName.value_or("") + suffix);
    // The result must lie directly in the avatar folder: a face name "a/b" has the parent avatar/a
    // and is refused. The folder is normalised first because path comparison goes by spelling,
    // element by element.
    if (!path || path->parent_path() != (*userDir / "avatar").lexically_normal()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "icon path leaves its folder: %@/%@", userSysID, faceName);
        return std::nullopt;
    }
    return path->string();
}
}  // namespace

std::string Utils::md5(const Text& text) {
    if (isEmpty(text)) return "";
    // Going through c_str() cuts the text at its first NUL, so "ab\0cd" has the digest of "ab".
    // encryptSHA256 hashes all bytes instead.
    std::string upToNul(text->c_str());
    return platform::Hex::encode(platform::Digest::md5(platform::bytesOf(upToNul)), platform::Hex::Case::Upper);
}

// Only a missing text gives nothing; an empty one is hashed like any other, whereas md5 answers it
// with an empty text. The result is 64 upper-case hex digits.
Text Utils::encryptSHA256(const Text& text) {
    if (!text) return std::nullopt;
    return platform::Hex::encode(platform::Digest::sha256(platform::bytesOf(*text)), platform::Hex::Case::Upper);
}

std::string Utils::getRandomString() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint32_t random = platform::Random::uint32();
    // The low byte gives a length from 0 to 255, so the result can be empty.
    std::uint32_t length = random & 0xFF;
    platform::Log::system().info(FXFormat("arc4random() is %d", static_cast<std::int32_t>(random)));
    platform::Log::system().info(FXFormat("randomLength() is %d", length));
    std::string result;
    // 62 is the number of letters and digits in kAlphabet, without its closing NUL, and must
    // change with it.
    for (std::uint32_t i = 0; i < length; ++i) result += kAlphabet[platform::Random::uniform(62)];
    platform::Log::system().info(FXFormat("result is %@", result));
    return result;
}

std::string Utils::getRandomStringMaxSix() {
    auto text = getRandomString();
    // Six is an upper bound only: when the drawn length is 3, the three characters come back as
    // they are.
    return text.size() > 6 ? text.substr(0, 6) : text;
}

std::string Utils::createUUID() { return platform::Uuid::create(); }

// Loads the property list anew on each call. A missing resource, a file that is not a dictionary
// and an unknown key all give nothing, so the caller can't tell them apart.
std::optional<platform::Value> Utils::getUserConfigValue(const std::string& key) {
    auto path = platform::Bundle::main()->pathForResource("userConfig", "plist");
    if (!path) return std::nullopt;
    auto dict = platform::PropertyList::load(*path);
    if (!dict || !dict->is_object() || !dict->contains(key)) return std::nullopt;
    return (*dict)[key];
}

std::string Utils::getIPAddress() {
    std::string result = "error";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return result;
    bool found = false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs lists interfaces without an address with a null ifa_addr, so that test has to
        // come before the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        std::string name = entry->ifa_name ? entry->ifa_name : "";
        // The choice does not depend on list order: en0 replaces whatever was found, en1 yields
        // only to en0, and pdp_ip0 leaves found false so that a later en1 still replaces it. With
        // none of the three the answer stays "error".
        if (name == "en0") {
            result = text;
            found = true;
        } else if (name == "en1" && !found) {
            result = text;
            found = true;
        } else if (name == "pdp_ip0" && !found) {
            result = text;
        }
    }
    // The list belongs to this method after a successful getifaddrs. The chosen address has
    // already been copied into result, so freeing it here leaves the return value intact.
    freeifaddrs(list);
    return result;
}

std::string Utils::getCurrentTimeWithFormat(const std::string& pattern) { return NDUtils::getCurrentTimeWithFormat(pattern); }

std::string Utils::getCurrentTimeUTC() {
    auto text = utcFormatter("yyyy-MM-dd HH:mm:ssZ").stringFromDate(platform::Date::now());
    // The formatter gives a blank between day and time and "+0000" as the zone; these two
    // replacements turn "08:30:00+0000" into "08:30:00Z" and the blank into "T".
    if (auto blank = text.find(' '); blank != std::string::npos) text[blank] = 'T';
    if (auto zone = text.find("+0000"); zone != std::string::npos) text.replace(zone, 5, "Z");
    return text;
}

std::string Utils::getCurrentUTCTime() { return utcFormatter(kIsoUtc).stringFromDate(platform::Date::now()); }

std::string Utils::getCurrentServerDate(double seconds) {
    // Shifts the device clock by the given seconds before formatting; a negative value moves the
    // time back.
    return utcFormatter(kIsoUtc).stringFromDate(
        platform::Date::fromTimeIntervalSince1970(platform::Date::now().timeIntervalSince1970() + seconds));
}

std::string Utils::getLogTime() { return localFormatter("yyyy-MM-dd HH:mm:ss.SSS").stringFromDate(platform::Date::now()); }

Text Utils::standardCurrentTimeFormat(const Text& text) {
    if (!text) return std::nullopt;
    auto date = utcFormatter("yyyyMMdd'T'HH':'mm':'ss").dateFromString(*text);
    if (!date) return std::nullopt;
    return utcFormatter(kIsoUtc).stringFromDate(*date);
}

Text Utils::transformTimeToUtcTime(const Text& text) {
    if (!text) return std::nullopt;
    // The digits are read in the device's zone and written in UTC: in a zone eight hours ahead,
    // 093000000 becomes 01:30:00Z. The milliseconds are dropped.
    auto date = localFormatter("yyyyMMddHHmmssSSS").dateFromString(*text);
    if (!date) return std::nullopt;
    return utcFormatter(kIsoUtc).stringFromDate(*date);
}

// The opposite direction of transformTimeToUtcTime: UTC in, device time with milliseconds out. An
// empty or missing text means now, while a text that can't be read gives nothing.
Text Utils::transformTimeForDelayMsg(const Text& text) {
    auto out = localFormatter("yyyyMMddHHmmssSSS");
    if (isEmpty(text)) return out.stringFromDate(platform::Date::now());
    // The last character picks the pattern: a closing "Z" goes with dashes in the date, its
    // absence with the compact date.
    auto date = endsWithZ(*text) ? utcFormatter("yyyy-MM-dd'T'HH:mm:ss'Z'").dateFromString(*text)
                                 : utcFormatter("yyyyMMdd'T'HH:mm:ss").dateFromString(*text);
    if (!date) return std::nullopt;
    return out.stringFromDate(*date);
}

std::optional<platform::Date> Utils::praseUTCTimeToDate(const Text& text) {
    if (!text) return std::nullopt;
    if (endsWithZ(*text)) return utcFormatter(kIsoUtc).dateFromString(*text);
    // Without a closing "Z" the text must carry an offset such as +08:00, which the parser takes
    // into account, so the date is the right instant either way.
    return utcFormatter("yyyy'-'MM'-'dd'T'HH':'mm':'ssZZZZZ").dateFromString(*text);
}

Text Utils::praseTimeToUTC(const Text& text) {
    if (!text) return std::nullopt;
    if (auto date = praseUTCTimeToDate(text)) return utcFormatter(kIsoUtc).stringFromDate(*date);
    // Fallback for a text no pattern reads, such as one with fractions of a second. The first 19
    // characters are exactly the date, the "T" and the time to the second; the rest is replaced by
    // "Z" with no zone conversion.
    if (text->size() >= 20) return text->substr(0, 19) + "Z";
    return std::nullopt;
}

Text Utils::parseUTCTimeToLocalTime(const Text& text) {
    auto date = praseUTCTimeToDate(text);
    if (!date) return std::nullopt;
    return localFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(*date);
}

std::optional<platform::Date> Utils::parseNoSeparatorUTCTimeToLocalTime(const Text& text) {
    if (!text) return std::nullopt;
    // Returns an instant and not a local text; the digits are taken as UTC, and a zone matters
    // only once a caller formats the date.
    return utcFormatter("yyyyMMddHHmmss").dateFromString(*text);
}

std::int64_t Utils::compareTwoTimeSecondTime(const Text& first, const Text& second) {
    // strtoll reads the leading digits and gives 0 for a text without any, and a missing text
    // counts as 0 too. "120" against "90" gives 30, positive when the first is later.
    auto value = [](const Text& t) { return t ? std::strtoll(t->c_str(), nullptr, 10) : 0LL; };
    return value(first) - value(second);
}

bool Utils::checkValidationCode(const Text& text) {
    if (!text || text->size() != 6) return false;
    // The size counts bytes, but since each must be an ASCII digit, six bytes are also six
    // characters. Leading zeros are fine: "012345" passes.
    for (char c : *text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Utils::checkPasswordWithConfirmPassword(const Text& password, const Text& confirm) {
    // Two missing texts do not count as a match, but two empty ones do; an empty password has to
    // be refused elsewhere.
    return password && confirm && password->size() == confirm->size() && *password == *confirm;
}

bool Utils::checkEmail(const Text& text) {
    platform::Log::system().info(" checkEmail");
    // Accepts "+" before the "@" and underscores in the domain; isEmailAddressRight refuses both.
    return wholeMatch(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)", text);
}

bool Utils::isEmailAddressRight(const Text& text) {
    return wholeMatch(R"(^\w+((\-\w+)|(\.\w+))*@[A-Za-z0-9]+((\.|\-)[A-Za-z0-9]+)*\.[A-Za-z0-9]+$)", text);
}

bool Utils::isEmailAddress(const Text& text) {
    return wholeMatch(R"(^\w+((\-\w+)|(\.\w+))*@[A-Za-z0-9]+((\.|\-)[A-Za-z0-9]+)*.[A-Za-z0-9]+$)", text);
}

std::map<std::string, std::string> Utils::phraseEmailAddress(const std::string& text) {
    auto open = text.find('<');
    // The search starts at "<", so a ">" inside the name is not taken for the end. Without a
    // closing ">" the address runs to the end of the text, and a blank before "<" stays in the
    // name.
    auto close = text.find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos) return {{"N", text}, {"A", ""}};
    return {{"N", text.substr(0, open)},
            {"A", text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)}};
}

// Strips "+" or "00" together with the code 86 or 971: "+8613800" and "008613800" both become
// "13800". A number without such a prefix, or with another code, comes back whole, prefix
// included.
std::string Utils::removeCountrycode(const std::string& phone) {
    if (phone.size() < 3) return phone;
    std::size_t prefix = 0;
    if (phone[0] == '+') prefix = 1;
    else if (phone.rfind("00", 0) == 0) prefix = 2;
    else return phone;
    std::string rest = phone.substr(prefix);
    for (const char* code : {"86", "971"}) {
        std::string c(code);
        // Something must remain after the code, so "+86" alone is returned unchanged.
        if (c.size() >= rest.size()) return phone;
        if (rest.rfind(c, 0) == 0) return rest.substr(c.size());
    }
    return phone;
}

bool Utils::compareTwoStringAndOther(const Text& a, const Text& b) {
    // Missing and empty count as the same here; the plain comparison below would tell them apart.
    if (isEmpty(a) && isEmpty(b)) return true;
    return a == b;
}

bool Utils::isContainHanZi(const Text& text) {
    if (!text) return false;
    for (char16_t unit : platform::Text::utf16(*text))
        if (unit >= 0x4E00 && unit <= 0x9FBF) return true;
    return false;
}

bool Utils::isContainUnicode(const Text& text) {
    if (!text) return false;
    for (char16_t unit : platform::Text::utf16(*text))
        if (unit >= 128) return true;
    return false;
}

std::int32_t Utils::getStringAsciiLength(const Text& text) { return NDUtils::getStringAsciiLength(text); }

Text Utils::subStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit) {
    return NDUtils::subStringByAsciiLengthWithLength(text, limit);
}

Text Utils::trimStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit) {
    if (!text || text->empty()) return std::nullopt;
    // The limit is widened to 64 bits so that a large unsigned value is not compared as a negative
    // one. For limit 10 and a text of length 14, up to 7 are kept and the ellipsis fills the other
    // 3.
    if (static_cast<std::int64_t>(limit) >= getStringAsciiLength(text)) return text;
    // With a limit below 3, or when nothing fits, only the ellipsis is left.
    auto prefix = limit >= 3 ? subStringByAsciiLengthWithLength(text, limit - 3) : std::nullopt;
    return prefix.value_or("") + "...";
}

std::string Utils::getFilenameFromPath(const std::string& path) { return fs::path(path).filename().string(); }

std::int64_t Utils::getFilesSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // A missing or unreadable file also reports 0, the same as an empty one.
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void Utils::removeAllFilesInDirectory(const std::string& folder) {
    std::error_code ec;
    // Empties the folder, subfolders included, but leaves the folder itself. If it can't be
    // opened, the iterator starts at its end and nothing happens.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

bool Utils::deleteMediaFile(const Text& path) {
    if (isEmpty(path)) return false;
    std::error_code ec;
    if (!fs::exists(*path, ec)) return false;
    // True only when this call removed something. fs::remove takes a file or an empty directory,
    // so a directory with content stays and gives false.
    return fs::remove(*path, ec) && !ec;
}

Text Utils::getSmallIconPathByFacePathUserSysID(const Text& faceName, const Text& userSysID) {
    return iconPath(faceName, userSysID, "_small.png");
}

Text Utils::getBigIconPathByFacePathUserSysID(const Text& faceName, const Text& userSysID) {
    return iconPath(faceName, userSysID, "_big.png");
}

double Utils::availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kib = 0;
    std::string unit;
    // Each line is read as a name, a number and a unit; reading stops at the first line of another
    // shape. The figure is in KiB, so 2048 comes back as 2.0 MiB.
    while (meminfo >> key >> kib >> unit)
        if (key == "MemFree:") return static_cast<double>(kib) / 1024.0;
    // An unreadable figure is reported as practically unlimited memory, not as none.
    return static_cast<double>(LLONG_MAX);
}

bool Utils::isIpodDevice() {
    utsname name{};
    if (uname(&name) != 0) return false;
    std::string machine = name.machine;
    return machine == "iPod1,1" || machine == "iPod4,1" || machine == "iPod5,1";
}

void Utils::resetAudioSession() {
    FXTRACE(FXTraceLevelInfo, kNDCoreLibCategory, "resetAudioSession");
    auto& session = platform::AudioSession::sharedInstance();
    session.setCategory(platform::AudioSessionCategory::Ambient);
    session.setActive(true);
}

FXHeaderDictionary Utils::constructXMLRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                        bool zip) {
    return restHeader(userID, token, zip, "text/xml;charset=UTF-8");
}

FXHeaderDictionary Utils::constructRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token, bool zip) {
    return restHeader(userID, token, zip, "application/json;charset=UTF-8");
}

FXHeaderDictionary Utils::constructRESTHeaderUseXmlWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                           bool zip) {
    return restHeader(userID, token, zip, "application/xml;charset=UTF-8");
}

FXHeaderDictionary Utils::constructOSEHeaderDicWithAccountAndTokenAndServerIp(const Text& account, const Text& token,
                                                                              const Text& serverIp) {
    std::string host = serverIp.value_or("");
    for (auto at = host.find("http://"); at != std::string::npos; at = host.find("http://")) host.erase(at, 7);
    return {{"Authorization", basicAuthorization(account, token)},
            {"Content-Type", "text/xml;charset=UTF-8"},
            {"Host", host}};
}

bool Utils::registerManagerInstance(const std::shared_ptr<FXObject>& manager) {
    std::lock_guard lock(keptObjectsMutex());
    // The size test and the push_back share one lock, so two threads can't both take the last
    // place. Registering an object twice uses two places and clears it twice.
    if (keptObjects().size() >= 30) {
        FXTRACE(FXTraceLevelError, kNDCoreLibCategory, "manager registry is full, %@ not registered",
                manager ? manager->description() : std::string("(null)"));
        return false;
    }
    keptObjects().push_back(manager);
    return true;
}

void Utils::clearManagerResource() {
    std::vector<std::shared_ptr<FXObject>> objects;
    {
        std::lock_guard lock(keptObjectsMutex());
        // Clearing works on a copy outside the lock, because the mutex is not recursive: a
        // clearResource that registers an object would otherwise block on itself. The copied
        // pointers keep the objects alive meanwhile, and all stay registered afterwards.
        objects = keptObjects();
    }
    // Managers are what answer clearResource; other kept objects have nothing to clear.
    for (const auto& object : objects)
        if (auto manager = std::dynamic_pointer_cast<FXManagerBase>(object)) manager->clearResource();
}
