#pragma once
#include <memory>

#include <spdlog/spdlog.h>

namespace platform {

// The system log: every component writes its diagnostic lines here.
class Log {
public:
    static spdlog::logger& system();
    // Replace the sink (tests capture lines with an ostream sink).
    static void setSystem(std::shared_ptr<spdlog::logger> logger);
    // Sets the system log's level from the setting "log.level" ("trace",
    // "debug", "info", "warn", "error", "critical" or "off"); the first use of
    // the log does it too. An unknown name keeps the level and says so.
    static void applyLevelSetting();
};

}  // namespace platform
