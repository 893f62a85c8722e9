#include "SyncLibary/CVBasicModel.h"

#include <system_error>

#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEntryLength = 1000;
constexpr std::uintmax_t kMaxLogFileBytes = 5 * 1024 * 1024;
constexpr std::int64_t kKeptDays = 14;

std::string syncServerBaseAddress() { return platform::Settings::shared().string("sync.server_base_url"); }

std::mutex& appendMutex() {
    static std::mutex mutex;
    return mutex;
}

// Today as "yyyyMMdd" in the zh_CN locale's calendar; one formatter for the process.
std::string todayText() {
    static const platform::DateFormatter formatter("yyyyMMdd", platform::TimeZone::device(),
                                                   platform::Locale("zh_CN"));
    return formatter.stringFromDate(platform::Clock::now());
}

// A file's age in calendar days. Every append replaces the file, so its last
// write is when this version of it was created.
std::int64_t ageInDays(const fs::path& file) {
    std::error_code ec;
    auto written = fs::last_write_time(file, ec);
    if (ec) return 0;
    auto since = std::chrono::file_clock::to_sys(written);
    auto created = platform::Date::fromTimePoint(std::chrono::time_point_cast<std::chrono::system_clock::duration>(since));
    auto calendar = platform::Calendar::current();
    auto days = calendar.componentsFromDateToDate(platform::CalendarUnit::Day, calendar.startOfDayForDate(created),
                                                  calendar.startOfDayForDate(platform::Clock::now()));
    return days.value(platform::CalendarUnit::Day).value_or(0);
}

void purgeOldFiles(const fs::path& folder) {
    for (const auto& file : platform::Files::listRecursive(folder)) {
        if (ageInDays(file) > kKeptDays) {
            std::error_code ec;
            fs::remove(file, ec);
        }
    }
}

}  // namespace

std::string CVBasicModel::sdkServerURL() {
    std::lock_guard lock(mutex_);
    if (!sdkServerURL_) sdkServerURL_ = syncServerBaseAddress() + "/nimbra/jsonrpc_api.php";
    return *sdkServerURL_;
}

void CVBasicModel::setSdkServerURL(std::string url) {
    std::lock_guard lock(mutex_);
    sdkServerURL_ = std::move(url);
}

std::string CVBasicModel::pimServerURLString() {
    std::lock_guard lock(mutex_);
    if (!pimServerURLString_) pimServerURLString_ = syncServerBaseAddress() + "/pim/jsonrpc_api.php";
    return *pimServerURLString_;
}

void CVBasicModel::setPimServerURLString(std::string url) {
    std::lock_guard lock(mutex_);
    pimServerURLString_ = std::move(url);
}

std::string CVBasicModel::SDKChannel() {
    std::lock_guard lock(mutex_);
    if (SDKChannel_.empty())
        SDKChannel_ = platform::UserDefaults::standard().stringForKey(kCVSDKChannelKeyString).value_or("");
    return SDKChannel_;
}

void CVBasicModel::setSDKChannel(std::string channel) {
    {
        std::lock_guard lock(mutex_);
        SDKChannel_ = channel;
    }
    platform::UserDefaults::standard().setObjectForKey(channel, kCVSDKChannelKeyString);
}

fs::path CVBasicModel::localLogFolder() { return fs::path(CVSyncLibraryManager::documentPath()) / "CVErrorLog"; }

void CVBasicModel::writeLocalLogArguments(const std::string& entry) {
    if (platform::Text::utf16Length(entry) > kMaxEntryLength) return;
    const fs::path folder = localLogFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / ("error_" + todayText() + ".txt");
    std::lock_guard lock(appendMutex());
    // A killed write leaves its temporary file, of today's log or an older one's.
    platform::Files::removeLeftoversIn(folder);
    purgeOldFiles(folder);
    writeLogLogStr(file, entry);
}

void CVBasicModel::writeLogLogStr(const fs::path& file, const std::string& entry) {
    if (file.empty()) {
        CV_SYNC_CONSOLE_LOG("errorFilePath is empty string, return");
        return;
    }
    std::string old = platform::Files::readText(file).value_or("");
    if (old.size() + entry.size() > kMaxLogFileBytes) {
        CV_SYNC_CONSOLE_LOG("Rolling log success");
        const std::size_t cut = platform::Text::utf16Length(entry);
        if (cut >= platform::Text::utf16Length(old)) {
            old.clear();
        } else {
            auto offset = platform::Text::utf8OffsetFromUtf16Offset(old, cut);
            old.erase(0, offset.value_or(old.size()));
        }
    }
    platform::Files::writeAtomically(file, old + "\n" + entry);
}

void CVBasicModel::deleteLocalLog() {
    const fs::path documents(CVSyncLibraryManager::documentPath());
    std::error_code ec;
    const fs::path zip = documents / "ErrorLog.zip";
    if (fs::exists(zip, ec) && !fs::is_directory(zip, ec)) fs::remove(zip, ec);
    const fs::path folder = documents / "CVErrorLog";
    if (fs::is_directory(folder, ec)) fs::remove_all(folder, ec);
}
