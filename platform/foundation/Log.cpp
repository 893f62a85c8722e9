#include "platform/foundation/Log.h"

#include <mutex>

#include <spdlog/sinks/stdout_sinks.h>

namespace platform {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<spdlog::logger>& current() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("pelix", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%Y-%m-%d %H:%M:%S.%e pelix[%P:%t] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}
}  // namespace

spdlog::logger& Log::system() {
    std::lock_guard lock(logMutex());
    return *current();
}

void Log::setSystem(std::shared_ptr<spdlog::logger> logger) {
    std::lock_guard lock(logMutex());
    current() = std::move(logger);
}

}  // namespace platform
