#pragma once
// Configuration and writer of the trace files: directory, rotation, the
// thresholds, the console copy and the exception snapshot. The settings can be
// locked with a key.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kFXTraceCurrentFileName = "FXTracing.log";
inline constexpr const char* kFXTraceSnapshotFileName = "LastCatchedException.snap";
inline constexpr const char* kFXTraceDefaultDirName = "FXTrace";

class FXTraceConfig {
public:
    static std::shared_ptr<FXTraceConfig> config();

    // A configuration whose trace directory lives in `documentsDir` (the
    // application's Documents folder for the shared one).
    explicit FXTraceConfig(std::string documentsDir);
    ~FXTraceConfig();

    void setTraceLevel(std::int32_t level);
    void setTraceLevelForCategory(std::int32_t level, const std::string& category);
    std::int32_t traceLevelForCategory(const std::string& category) const;
    void setOutputConsole(bool on);
    void setSwitchFileSize(std::int64_t bytes);
    void setMaxTraceLogCount(std::int64_t count);
    void setTraceDirMockName(const std::string& name);
    std::string traceDirMockName() const;
    void setCatchUncatchedException(bool on);
    bool catchUncatchedException() const { return catchUncatchedExp_.load(); }
    bool lockConfig(const std::optional<std::string>& key);
    bool unlockConfig(const std::optional<std::string>& key);

    // Writer steps; outputMessage runs on the background thread.
    void outputMessage(const std::string& line);
    bool prepareTraceFileHandle();
    void openTraceFile();
    void closeTraceFile();
    bool needSwitchFile() const;
    void switchTraceFile();
    std::optional<std::string> generateSwitchedFilePath();
    void prepareSwitchedTraceFileList();

    // The snapshot of an exception that ended a thread; each exception once.
    void writeExceptionSnapshot(std::exception_ptr exception);

    // "FXTrace" + YYYYMMDDhhmmss + two-digit counter + ".log"
    static std::string switchedFileName(const std::tm& localTime, int counter);
    static std::string timeText();  // "YYYY-MM-DD hh:mm:ss.mmm", local time

    std::int64_t switchFileSize() const { return switchFileSize_.load(); }
    bool outputConsole() const { return outputConsole_.load(); }
    std::int32_t traceLevel() const { return traceLevel_.load(); }
    std::int64_t maxTraceLogCount() const { return maxTraceLogCount_.load(); }
    // Whether the trace folder is there. One that could not be made (a full
    // disk at start) is tried again at each ask, so that lines are written
    // once there is room, in the same run.
    bool dirPrepared();
    std::string currentFilePath() const;
    std::string exceptionFilePath() const;
    std::string traceLogDirPath() const;
    std::string sillyDirMockName() const { return traceDirMockName(); }
    std::int32_t currentPid() const { return currentPid_; }
    std::optional<std::string> lockConfigKey() const;
    std::int64_t currentFileSize() const;
    std::vector<std::string> switchedFileList() const;
    bool isLocked() const;

private:
    void openTraceFileLocked();
    bool prepareDirLocked();
    void closeTraceFileLocked();
    void switchTraceFileLocked();
    std::optional<std::string> generateSwitchedFilePathLocked();
    void prepareSwitchedTraceFileListLocked();
    void excludeFromBackup(const std::string& path);

    std::string documentsDir_;
    std::atomic<std::int64_t> switchFileSize_{2097152};
    std::atomic<bool> outputConsole_{false};
    std::atomic<std::int32_t> traceLevel_{3};
    std::atomic<std::int64_t> maxTraceLogCount_{5};
    std::atomic<bool> dirPrepared_{false};
    std::atomic<bool> catchUncatchedExp_{false};
    const std::int32_t currentPid_;

    // File state and paths: written on the background thread, changed by the
    // configuring thread; one mutex keeps the two apart.
    mutable std::recursive_mutex fileMutex_;
    std::FILE* traceFileHandle_ = nullptr;
    std::int64_t currentFileSize_ = 0;
    bool lineCut_ = false;  // the last write failed, maybe in the middle of its line
    std::string currentFilePath_;
    std::string exceptionFilePath_;
    std::string traceLogDirPath_;
    std::string sillyDirMockName_;
    std::vector<std::string> switchedFileList_;

    mutable std::mutex categoryMutex_;
    std::map<std::string, std::int32_t> categoryTraceLevel_;

    mutable std::mutex lockMutex_;
    std::optional<std::string> lockConfigKey_;

    std::mutex snapshotMutex_;
    std::exception_ptr lastSnapshot_;
};
