#include "TelvixLibrary/TelvixConstants.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/foundation/Files.h"

std::string TelvixConstants::weekDayName(int n) {
    static const std::array<const char*, 8> names = {"周日", "周一", "周二", "周三", "周四", "周五", "周六", "今天"};
    return n >= 1 && n <= 8 ? names[static_cast<std::size_t>(n - 1)] : "";
}

platform::Color TelvixConstants::titleColorForDefaultText() { return platform::Color::white(); }
platform::Color TelvixConstants::titleColorForSelectedText() { return platform::Color::rgb(96, 173, 217); }
platform::Color TelvixConstants::titleColorForSelectedTVText() { return platform::Color::rgb(1, 132, 210); }
platform::Color TelvixConstants::titleColor() { return platform::Color::rgb(31, 148, 252); }

std::string TelvixConstants::cacheFolder() {
    auto path = platform::Files::cachesDir();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) std::filesystem::create_directory(path, error);
    return path.string();
}
