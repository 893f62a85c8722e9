#pragma once
// Fetches the user's log setting from the log-upload service once, and
// uploads the user's log-context entries at most once a minute; a user of
// type 1 only between 06:00 and 22:00 local time.
#include <memory>
#include <string>

class CVOperationLogsEngine;
namespace platform {
class Timer;
}

class CVOperationLogsManager {
public:
    static CVOperationLogsManager& sharedManager();

    void checkLogSetting();
    void uploadLogsWithWithTimeIntervalWithUserType(double frequency, long long userType);
    // "HH:mm" of today, in seconds since 1970.
    static double currentTimestampWithTime(const std::string& time);

    std::shared_ptr<CVOperationLogsEngine> logsEngine();
    std::shared_ptr<platform::Timer> timer;

private:
    CVOperationLogsManager() = default;
    void applySetting(const std::string& userId);
    std::shared_ptr<CVOperationLogsEngine> logsEngine_;
};
