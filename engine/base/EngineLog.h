#pragma once
// The engine's diagnostic lines, in the system log.
#include <string_view>

namespace cocos2d {

void engineLog(std::string_view line);
// The engine's printf-style log call, as game code writes it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d
