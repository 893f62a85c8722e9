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
};

}  // namespace platform
