#pragma once
// The engine's diagnostic lines, in the system log.
#include <cstddef>
#include <string_view>

namespace cocos2d {

void engineLog(std::string_view line);
// The longest line `log` writes, in bytes; what goes past it is left off.
inline constexpr std::size_t kMaxLogLength = 1023;
// The engine's printf-style log call, as game code writes it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d
