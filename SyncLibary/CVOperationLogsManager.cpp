/*
 * Decides when a user's collected log entries are sent. A check starts from the setting saved for
 * the signed-in user, or fetches and saves it first, and then applies it, which leads to an upload
 * attempt. The attempt passes through the interval, time-of-day and empty-log tests before
 * anything is sent. Success clears the entries and records the time; the requests carry no error
 * handler, so a failure changes neither and a later check can try again.
 */
#include "SyncLibary/CVOperationLogsManager.h"

#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVOperationLogsEngine.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

namespace {
// The user id is part of both keys, so each account on the device has its own setting and upload
// time.
std::string settingKey(const std::string& userId) { return "CVUserLogSetting" + userId; }
std::string lastUploadKey(const std::string& userId) { return "CVUserLogLastUploadTime" + userId; }
}  // namespace

// The instance is never deleted, which keeps the raw this captured by the setting callback valid
// whenever the reply comes.
CVOperationLogsManager& CVOperationLogsManager::sharedManager() {
    static auto* manager = new CVOperationLogsManager();
    return *manager;
}

std::shared_ptr<CVOperationLogsEngine> CVOperationLogsManager::logsEngine() {
    if (!logsEngine_) logsEngine_ = CVOperationLogsEngine::create();
    return logsEngine_;
}

// A missing, non-numeric, zero or negative uploadFrequency means no upload. A missing type counts
// as 0, which has no time-of-day limit.
void CVOperationLogsManager::applySetting(const std::string& userId) {
    auto setting = platform::UserDefaults::standard().objectForKey(settingKey(userId));
    if (!setting || !setting->is_object()) return;
    double frequency = 0;
    if (auto f = CVJSON::cv_jsonObjectForKey(*setting, "uploadFrequency"); f && f->is_number()) frequency = f->get<double>();
    long long type = 0;
    if (auto t = CVJSON::cv_jsonObjectForKey(*setting, "type")) type = CVJSON::integerValue(*t);
    if (frequency > 0) uploadLogsWithWithTimeIntervalWithUserType(frequency, type);
}

void CVOperationLogsManager::checkLogSetting() {
    auto& owner = CVOwner::share();
    if (!owner.session()) return;
    const std::string userId = owner.user_id();
    // A saved setting is used as it is, without asking the service again.
    if (platform::UserDefaults::standard().objectForKey(settingKey(userId))) {
        applySetting(userId);
        return;
    }
    logsEngine()->getLogSettingOnCompletionOnError(
        [this](const std::optional<Value>& data) {
            if (!data) return;
            const std::string user = CVOwner::share().user_id();
            auto& defaults = platform::UserDefaults::standard();
            defaults.setObjectForKey(*data, settingKey(user));
            defaults.synchronize();
            applySetting(user);
        },
        nullptr);
}

// Joins today's date and the given time, so "06:00" on 5 March 2024 is parsed as "2024-03-05
// 06:00". Text that does not parse gives 0.
double CVOperationLogsManager::currentTimestampWithTime(const std::string& time) {
    const std::string day = NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd");
    auto date = platform::DateFormatter("yyyy-MM-dd HH:mm").dateFromString(day + " " + time);
    return date ? date->timeIntervalSince1970() : 0;
}

void CVOperationLogsManager::uploadLogsWithWithTimeIntervalWithUserType(double /*frequency*/, long long userType) {
    const std::string userId = CVOwner::share().user_id();
    auto& defaults = platform::UserDefaults::standard();
    const long long last = CVJSON::integerValue(defaults.objectForKey(lastUploadKey(userId)).value_or(Value()));
    const long long now = CVJSON::integerValue(std::string_view(NSDateSync::getCurrentTimestamp()));
    // The difference is in seconds and must exceed 60: with a last upload at 1000, a call at 1060
    // returns and one at 1061 goes on.
    if (now - last <= 60) return;
    if (userType == 1) {
        const double start = currentTimestampWithTime("06:00");
        const double end = currentTimestampWithTime("22:00");
        // Both ends are inclusive, so 22:00:00 still uploads and 22:00:01 does not.
        if (now < start || now > end) return;
    }
    const Value entries = CVLogContextManager::getLogContextWithUserID(userId);
    // Leaving here does not touch the last upload time, so an empty log does not delay the next
    // attempt.
    if (entries.empty()) return;
    logsEngine()->uploadLogsWithDataOnCompletionOnError(
        entries,
        [](const std::optional<Value>&) {
            const std::string user = CVOwner::share().user_id();
            CVLogContextManager::clearLogContextWithUserID(user);
            auto& store = platform::UserDefaults::standard();
            store.setObjectForKey(NSDateSync::getCurrentTimestamp(), lastUploadKey(user));
            store.synchronize();
        },
        nullptr);
}
