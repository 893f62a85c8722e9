#include "FXCore/X/Foundation/FXUtils.h"

#include <sys/time.h>
#include <sys/utsname.h>
#include <sys/xattr.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>

#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUtilsCategory = "FXUtils";
// The attribute that systems before 5.1 read; extended attributes of user
// files live in the "user." namespace here.
constexpr const char* kLegacyBackupAttribute = "user.com.apple.MobileBackup";
}  // namespace

std::string FXUtils::createUUID() {
    static thread_local std::mt19937_64 random(std::random_device{}());
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        auto v = random();
        for (int j = 0; j < 8; ++j) b[i + j] = static_cast<unsigned char>(v >> (j * 8));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string FXUtils::documentPath() { return platform::Files::documentsDir().string(); }

std::string FXUtils::cachePath() { return platform::Files::cachesDir().string(); }

bool FXUtils::makeSurePathExisted(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return false;
    if (fs::exists(path, ec)) return true;
    return fs::create_directory(path, ec);
}

bool FXUtils::removeItemAtPath(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return true;
    fs::remove_all(path, ec);
    return !ec;
}

bool FXUtils::recursiveCreateDirectoryInDocument(const std::string& path) {
    std::string documents = documentPath();
    std::string rest = path;
    if (!documents.empty()) {
        for (auto at = rest.find(documents); at != std::string::npos; at = rest.find(documents))
            rest.erase(at, documents.size());
    }
    std::string current = documents;
    std::size_t start = 0;
    while (start <= rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string piece = rest.substr(start, end - start);
        if (!piece.empty() && piece != ".") {
            current += "/" + piece;
            if (!makeSurePathExisted(current)) return false;
        }
        start = end + 1;
    }
    return true;
}

bool FXUtils::addSkipBackupAttributeToItemAtPath(const std::string& path) {
    if (path.empty()) {
        FXTRACE(1, kUtilsCategory, "Error excluding pathString is nil");
        return false;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        FXTRACE(1, kUtilsCategory, "File doesn't exists at path");
        return false;
    }
    if (std::strtod(systemVersionNumber().c_str(), nullptr) >= 5.1) {
        FXTRACE(4, kUtilsCategory, "Skip Back up iOS >= 5.1.");
        char value[4];
        if (::getxattr(path.c_str(), kLegacyBackupAttribute, value, sizeof value) >= 0 &&
            ::removexattr(path.c_str(), kLegacyBackupAttribute) == 0)
            FXTRACE(3, kUtilsCategory, "Removed extended attribute on file %@", path);
        if (!platform::Files::setExcludedFromBackup(path, true)) {
            FXTRACE(1, kUtilsCategory, "Error excluding %@ from backup %@", fs::path(path).filename().string(),
                    std::string(std::strerror(errno)));
            return false;
        }
        return true;
    }
    FXTRACE(4, kUtilsCategory, "Skip Back up OS <= 5.0.1.");
    const char one = 1;
    return ::setxattr(path.c_str(), kLegacyBackupAttribute, &one, 1, 0) == 0;
}

std::uint64_t FXUtils::milliSecondsFromEpoc() {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return static_cast<std::uint64_t>(tv.tv_sec) * 1000 + static_cast<std::uint64_t>(tv.tv_usec) / 1000;
}

std::string FXUtils::getCurrentStandardTimeStamp() {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    std::tm local{};
    time_t seconds = tv.tv_sec;
    ::localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
    return text;
}

std::string FXUtils::getTrimString(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text.empty() ? text : std::string();
    auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string FXUtils::deviceNameForMachine(const std::string& machine) {
    static const std::pair<const char*, const char*> kDevices[] = {
        {"x86_64", "simulator"},       {"i386", "simulator"},       {"iPod1,1", "iPod Touch"},
        {"iPod4,1", "iPod Touch4"},    {"iPod5,1", "iPod Touch5"},  {"iPhone1,1", "iPhone"},
        {"iPhone1,2", "iPhone 3G"},    {"iPhone2,1", "iPhone 3GS"}, {"iPhone3,1", "iPhone 4"},
        {"iPhone4,1", "iPhone 4s"},    {"iPhone5,1", "iPhone 5"},   {"iPad1,1", "iPad"},
    };
    for (const auto& [id, name] : kDevices)
        if (machine == id) return name;
    return "unknown(" + machine + ")";
}

std::string FXUtils::getDeviceName() {
    static std::once_flag once;
    static std::string name;
    std::call_once(once, [] {
        std::string machine = platform::Settings::shared().string("device.machine");
        if (machine.empty()) {
            struct utsname info {};
            ::uname(&info);
            machine = info.machine;
        }
        name = deviceNameForMachine(machine);
    });
    return name;
}

std::string FXUtils::systemName() { return "iOS"; }

std::string FXUtils::systemVersionNumber() { return platform::Settings::shared().string("device.system_version"); }

std::string FXUtils::getSystemVersion() { return systemName() + " " + systemVersionNumber(); }

bool FXUtils::isDeviceHasHeadSet() {
    // No audio route here names a headphone or headset.
    return false;
}
