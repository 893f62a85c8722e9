/*
 * Keeps a list of log entries per user in a property-list file, catches uncaught exceptions so
 * that the log is closed first, and describes the mobile network in short codes. Creating the
 * shared manager installs the exception handler, which calls back into that manager and then into
 * the handler it replaced. Saving and clearing share one process-wide lock around the file, while
 * reading takes no lock itself. The network methods stand apart and read the device state afresh
 * on each call.
 */
#include "SyncLibary/CVLogContextManager.h"

#include <atomic>
#include <mutex>
#include <set>

#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVUtility.h"
#include "platform/foundation/UncaughtExceptions.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/net/Reachability.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kLogContextFile = "LogContext";

// Made on first use, so it is ready even if called while other static objects are still being
// built. The mutex is not recursive.
std::mutex& fileLock() {
    static std::mutex mutex;
    return mutex;
}

// The handler that was installed before ours; it still gets every exception.
std::atomic<UncaughtExceptions::Handler> previousHandler{nullptr};

void handleUncaught(const UncaughtException& exception) {
    // The log entry is ended before the exception is passed on, because the earlier handler may
    // not return.
    CVLogContextManager::sharedManager().endInterfaceLogWithErrorTypeWithErrorMessage(4, exception.reason);
    if (auto previous = previousHandler.load()) previous(exception);
}

}  // namespace

CVLogContextManager::CVLogContextManager() { installExceptionHandler(); }

void CVLogContextManager::installExceptionHandler() {
    // The handler before ours is read first, so that the application's crash
    // log still receives every exception.
    const auto current = UncaughtExceptions::handler();
    // Without this test a second installation would store our own handler as the previous one, and
    // it would then call itself without end.
    if (current == &handleUncaught) return;
    previousHandler = current;
    UncaughtExceptions::setHandler(&handleUncaught);
}

CVLogContextManager& CVLogContextManager::sharedManager() {
    // The manager is never destroyed, so the exception handler can still use it while the process
    // shuts down.
    static auto* manager = new CVLogContextManager();
    return *manager;
}

std::optional<fs::path> CVLogContextManager::getDirectory(const std::string& userId) {
    return CVUtility::userDirectory(userId);
}

std::optional<fs::path> CVLogContextManager::filePathFileName(const std::string& userId, const std::string& name) {
    auto folder = getDirectory(userId);
    if (!folder) return std::nullopt;
    return *folder / name;
}

// No folder, no file, an unreadable file and content that is not a list all give an empty list, so
// callers can append without checking. It must not take the file lock, because saveLogContext()
// calls it while holding that lock.
Value CVLogContextManager::getLogContextWithUserID(const std::string& userId) {
    auto file = filePathFileName(userId, kLogContextFile);
    if (!file) return Value::array();
    platform::Files::removeLeftovers(*file);
    std::error_code ec;
    if (!fs::exists(*file, ec)) return Value::array();
    auto list = platform::PropertyList::load(*file);
    if (!list || !list->is_array()) return Value::array();
    return *list;
}

void CVLogContextManager::saveLogContext(const Value& entry) {
    // Held over the whole read, append and write: two threads that both read a list of 3 would
    // otherwise each write 4 entries, and one entry would be lost.
    std::lock_guard lock(fileLock());
    // The user is read once, so the list is loaded from and saved to the same folder even if the
    // owner changes meanwhile.
    const std::string userId = CVOwner::share().user_id();
    auto file = filePathFileName(userId, kLogContextFile);
    if (!file) return;
    Value list = getLogContextWithUserID(userId);
    list.push_back(entry);
    platform::PropertyList::save(list, *file);
}

void CVLogContextManager::clearLogContextWithUserID(const std::string& userId) {
    std::lock_guard lock(fileLock());
    auto file = filePathFileName(userId, kLogContextFile);
    if (!file) return;
    // The error code form keeps remove() from throwing; a file that is not there is no error.
    std::error_code ec;
    fs::remove(*file, ec);
}

std::string CVLogContextManager::getOperator() {
    auto carrier = platform::CTTelephonyNetworkInfo().subscriberCellularProvider();
    if (!carrier) return "";
    // The code is compared as text, so the leading zero matters: "01" gives "2", but "1" matches
    // no set and gives an empty text, as does a missing carrier.
    const std::string& code = carrier->mobileNetworkCode;
    static const std::set<std::string> own = {"00", "02", "07", "08"}, second = {"01", "06", "09"},
                                       third = {"03", "05", "11"};
    if (own.count(code)) return "3";
    if (second.count(code)) return "2";
    if (third.count(code)) return "1";
    return "";
}

std::string CVLogContextManager::getNetWorkType() {
    // Wi-Fi is tested first because the phone can report a radio technology while its traffic goes
    // over Wi-Fi. Without it the answer is "4" for LTE, "3" or "2" for the sets below, and empty
    // when there is no radio or it is in neither set.
    if (platform::Reachability::forInternetConnection()->currentStatus() == platform::ReachabilityStatus::WiFi)
        return "1";
    auto radio = platform::CTTelephonyNetworkInfo().currentRadioAccessTechnology();
    if (!radio) return "";
    static const std::set<std::string> third = {
        platform::CTRadioAccessTechnologyHSDPA,        platform::CTRadioAccessTechnologyHSUPA,
        platform::CTRadioAccessTechnologyWCDMA,        platform::CTRadioAccessTechnologyCDMAEVDORev0,
        platform::CTRadioAccessTechnologyCDMAEVDORevA, platform::CTRadioAccessTechnologyCDMAEVDORevB,
        platform::CTRadioAccessTechnologyeHRPD};
    static const std::set<std::string> second = {platform::CTRadioAccessTechnologyGPRS,
                                                 platform::CTRadioAccessTechnologyEdge,
                                                 platform::CTRadioAccessTechnologyCDMA1x};
    if (*radio == platform::CTRadioAccessTechnologyLTE) return "4";
    if (third.count(*radio)) return "3";
    if (second.count(*radio)) return "2";
    return "";
}
