#pragma once
// The one trace function of the cloud components. A line that passes its
// category's threshold is formatted on the caller's thread and written into
// the rotating trace file on the framework's background thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "FXCore/X/Foundation/FXFormat.h"

enum FXTraceLevel : std::int32_t {
    FXTraceLevelCritical = 0,
    FXTraceLevelError = 1,
    FXTraceLevelWarn = 2,
    FXTraceLevelInfo = 3,
    FXTraceLevelDebug = 4,
};

inline constexpr const char* kFXTraceCategoryFramework = "FrameworkX";

// A URL as a trace or log line may show it: the secrets that GET services
// carry in their query (a password or its digest, a verification code, a
// credential) masked, everything else as it stands.
std::string FXLoggableURL(const std::string& url);

// True when a line of that level and category would be written.
bool FXTraceLogPasses(std::int32_t level, const std::string& category);
// Hands a formatted message on; callers use FXTraceLog or FXTRACE.
void FXTraceLogMessage(std::int32_t level, const char* file, int line, const char* function,
                       const std::string& category, const std::string& message);

template <class... A>
void FXTraceLog(std::int32_t level, const char* file, int line, const char* function, const std::string& category,
                std::string_view format, const A&... args) {
    if (!FXTraceLogPasses(level, category)) return;
    FXTraceLogMessage(level, file, line, function, category, FXFormat(format, args...));
}

#define FXTRACE(level, category, ...) FXTraceLog((level), __FILE__, __LINE__, __PRETTY_FUNCTION__, (category), __VA_ARGS__)
