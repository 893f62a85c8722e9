/*
 * Formats the engine's diagnostic text and passes it to the system log at info level.
 */
#include "engine/base/EngineLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/foundation/Log.h"

namespace cocos2d {

void engineLog(std::string_view line) { platform::Log::system().info("cocos2d: {}", line); }

void log(const char* format, ...) {
    char buffer[kMaxLogLength + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The finished text goes in as an argument, so braces in it are not read as placeholders.
    platform::Log::system().info("{}", buffer);
}

}  // namespace cocos2d
