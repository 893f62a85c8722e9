#pragma once
// The crash log: a record of each exception that escapes to the top of a
// thread, written as an XML property list into Documents/"CrashLog" (one file
// per second, named "yyyyMMddHHmmss"), and sent at a later start, when the
// user context allows it ("isUploadException" "1"), as the JSON message
// "uploadExceptionLog" to the message port, at most 3 per run; each record
// acknowledged with the result code "0" is deleted.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/UncaughtExceptions.h"
#include "platform/foundation/Value.h"

class PelixUncaughtExceptionHandler : public std::enable_shared_from_this<PelixUncaughtExceptionHandler> {
public:
    static constexpr const char* kFolderName = "CrashLog";
    static constexpr const char* kMessageType = "uploadExceptionLog";
    static constexpr std::size_t kRecordsPerRun = 3;

    static std::shared_ptr<PelixUncaughtExceptionHandler> create();

    void handleCrash(const UncaughtException& exception);
    // Writes one record; the path, or nothing when it could not be written.
    std::optional<std::filesystem::path> saveCrashLog(const UncaughtException& exception);
    // Starts an upload pass when allowed (main thread).
    void uploadCrashLog();
    // Sends the first record of the pass.
    void uploadNextLog();
    // The records of the pass that have not been acknowledged yet.
    const std::vector<std::filesystem::path>& pendingLogs() const { return logs_; }
    bool isUploading() const { return uploading_; }

    // Now as local "yyyy-MM-dd HH:mm:ss".
    static std::string getTime();
    static std::vector<std::string> backtrace() { return UncaughtExceptions::backtrace(); }
    static std::filesystem::path crashLogDirectory();
    // The record as it is written (without writing it).
    static platform::Value crashRecord(const UncaughtException& exception, const std::string& timeStamp);

private:
    PelixUncaughtExceptionHandler() = default;
    void endPass() { uploading_ = false; }

    std::vector<std::filesystem::path> logs_;
    bool uploading_ = false;
};

// Makes CrashLogCallback the process's uncaught-exception handler, then runs
// one upload pass on the main thread.
void InstallCrashLogHandler();
// Writes the record on the main thread and waits for it. When the main thread
// does not take the work within a second (it may be waiting for this very
// thread), the record is written on the calling thread instead.
void CrashLogCallback(const UncaughtException& exception);
