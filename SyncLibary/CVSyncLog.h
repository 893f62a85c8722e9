#pragma once
// The contacts-sync client's one diagnostic line: "\n[CVSyncLog] <function>
// [Line <n>]\n" and the message, to the console when the user default
// kCVSyncSDKLogEnabledKey is on and to the local error log when
// kCVSyncSDKWriteLogEnabledKey is on. Session, token and password values are
// masked in every message before it goes anywhere.
//
//   CV_SYNC_LOG("error {}: {}", code, text);
#include <string>
#include <string_view>

#include <fmt/format.h>

inline constexpr const char* kCVSyncSDKLogEnabledKey = "kCVSyncSDKLogEnabledKey";
inline constexpr const char* kCVSyncSDKWriteLogEnabledKey = "kCVSyncSDKWriteLogEnabledKey";

class CVSyncLog {
public:
    static void write(const char* function, int line, const std::string& message);
    // The console half only (the local log's own messages, which must not
    // append to the file they are appending to).
    static void writeConsole(const char* function, int line, const std::string& message);
    // `text` with the values of session, token and password fields masked.
    static std::string maskSecrets(std::string_view text);
};

#define CV_SYNC_LOG(...) CVSyncLog::write(__func__, __LINE__, fmt::format(__VA_ARGS__))
#define CV_SYNC_CONSOLE_LOG(...) CVSyncLog::writeConsole(__func__, __LINE__, fmt::format(__VA_ARGS__))
