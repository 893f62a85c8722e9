/*
 * Checks a trace line against its category's threshold, formats it with the message masked and has
 * the background thread write it through FXTraceConfig. The caller's thread builds the text, so
 * time and thread id are those of the logging call.
 */
#include "FXCore/X/Foundation/FXTraceLog.h"

#include <filesystem>

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"

namespace {
const char* levelName(std::int32_t level) {
    static const char* const kNames[] = {"Critical", "Error", "Warn", "Info", "Debug"};
    // The cast makes a negative level huge, so one comparison rejects both 5 and -1.
    return static_cast<std::uint32_t>(level) < 5 ? kNames[level] : "";
}
}  // namespace

std::string FXLoggableURL(const std::string& url) {
    return platform::LogMask::maskFields(url, {"password", "code", "credential"});
}

bool FXTraceLogPasses(std::int32_t level, const std::string& category) {
    // Levels compare as unsigned: a threshold of 3 passes 3 but not 4, and a threshold of -1
    // becomes 4294967295 and passes every level.
    auto config = FXTraceConfig::config();
    // The level first: a missing folder is tried again only for a line that would be written.
    return static_cast<std::uint32_t>(level) <= static_cast<std::uint32_t>(config->traceLevelForCategory(category)) &&
           config->dirPrepared();
}

void FXTraceLogMessage(std::int32_t level, const char* file, int line, const char* function,
                       const std::string& category, const std::string& message) {
    auto config = FXTraceConfig::config();
    auto background = FXThreadManager::shareManager()->backgroundThread();
    std::string fileName = std::filesystem::path(file ? file : "").filename().string();
    std::string text = FXFormat("%@ [%@:%d][%s][%d:%x][%@][%@] %@\n", FXTraceConfig::timeText(), fileName, line,
                                function ? function : "", config->currentPid(), FXCurrentOsThreadId(), category,
                                levelName(level), platform::LogMask::maskLine(message));
    if (config->outputConsole()) platform::Log::system().info("FXTrace:\n{}", text);
    if (background->isCurrent()) {
        config->outputMessage(text);
    } else {
        // The task owns its text and shares config, as it may run after this call has returned.
        background->post([config, text = std::move(text)] { config->outputMessage(text); });
    }
}
