#pragma once
#include <memory>

#include <spdlog/spdlog.h>

// The formatting core is compiled once, in the shared fmt library: without
// this every file that logs would compile its own copy (a third of its time).
// Only g++ names the library's instance as the library (built with g++) does.
#if defined(FMT_VERSION) && FMT_VERSION >= 90000 && FMT_VERSION < 100000 && !defined(FMT_HEADER_ONLY) && \
    defined(__GNUC__) && !defined(__clang__)
namespace fmt {
inline namespace v9 {
namespace detail {
extern template void vformat_to<char>(buffer<char>&, basic_string_view<char>,
                                      basic_format_args<FMT_BUFFER_CONTEXT(type_identity_t<char>)>, locale_ref);
}  // namespace detail
}  // namespace v9
}  // namespace fmt
#endif

namespace platform {

// The system log: every component writes its diagnostic lines here.
class Log {
public:
    static spdlog::logger& system();
    // Replace the sink (tests capture lines with an ostream sink). The log
    // writes through a copy of `logger` (same sinks, level and pattern) that
    // masks personal data in every line.
    static void setSystem(std::shared_ptr<spdlog::logger> logger);
    // Adds a sink to the system log, or takes one away, while other threads
    // write: every line written after the call returns reaches it (or no
    // longer does). Never push onto `system().sinks()`, which a line being
    // written on another thread walks without a lock.
    static void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    // Sets the system log's level from the setting "log.level" ("trace",
    // "debug", "info", "warn", "error", "critical" or "off"); the first use of
    // the log does it too. An unknown name keeps the level and says so.
    // False when the settings were busy on this or another thread (nothing read).
    static bool applyLevelSetting();
};

}  // namespace platform
