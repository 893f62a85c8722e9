#include "platform/foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include <spdlog/details/fmt_helper.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/foundation/LogMask.h"
#include "platform/foundation/Settings.h"

namespace platform {
namespace {

// Every line passes the masking rule before any sink sees it, whatever sinks
// and patterns a caller gives the log.
class MaskingLogger : public spdlog::logger {
public:
    using spdlog::logger::logger;
    explicit MaskingLogger(const spdlog::logger& other) : spdlog::logger(other) {}

    std::shared_ptr<spdlog::logger> clone(std::string name) override {
        auto cloned = std::make_shared<MaskingLogger>(*this);
        cloned->name_ = std::move(name);
        return cloned;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string_view payload(msg.payload.data(), msg.payload.size());
        if (!LogMask::mayChange(payload)) {
            spdlog::logger::sink_it_(msg);
            return;
        }
        std::string masked = LogMask::maskLine(payload);
        spdlog::details::log_msg copy = msg;
        copy.payload = spdlog::string_view_t(masked.data(), masked.size());
        spdlog::logger::sink_it_(copy);
    }
};

std::shared_ptr<spdlog::logger> masking(std::shared_ptr<spdlog::logger> logger) {
    if (!logger || dynamic_cast<MaskingLogger*>(logger.get())) return logger;
    return std::make_shared<MaskingLogger>(*logger);
}
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
// The process id of every line, asked of the kernel once and again in a
// forked child rather than once per line.
std::atomic<int> processId{0};

class ProcessIdFlag : public spdlog::custom_flag_formatter {
public:
    ProcessIdFlag() {
        static const bool watched = [] {
            processId = static_cast<int>(::getpid());
            pthread_atfork(nullptr, nullptr, [] { processId = static_cast<int>(::getpid()); });
            return true;
        }();
        (void)watched;
    }
    void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
        spdlog::details::fmt_helper::append_int(processId.load(std::memory_order_relaxed), dest);
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<ProcessIdFlag>(); }
};

// Never destroyed: a thread may still log while the statics of the exit go.
std::shared_ptr<spdlog::logger>& current() {
    static auto* logger = new std::shared_ptr<spdlog::logger>([] {
        auto l = std::make_shared<MaskingLogger>("pelix", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        auto formatter = std::make_unique<spdlog::pattern_formatter>();
        formatter->add_flag<ProcessIdFlag>('P').set_pattern("%Y-%m-%d %H:%M:%S.%e pelix[%P:%t] %v");
        l->set_formatter(std::move(formatter));
        l->set_level(spdlog::level::info);
        return l;
    }());
    return *logger;
}

// The logger in use, read without a lock or a reference count on every line:
// a logger once in use is never destroyed (setSystem retires it), so the
// pointer stays valid for a writer that read it just before a change.
std::atomic<spdlog::logger*> inUse{nullptr};

spdlog::logger& currentLogger() {
    if (auto* logger = inUse.load(std::memory_order_acquire)) return *logger;
    std::lock_guard lock(logMutex());
    inUse.store(current().get(), std::memory_order_release);
    return *current();
}

std::optional<spdlog::level::level_enum> levelNamed(const std::string& name) {
    for (int l = spdlog::level::trace; l < spdlog::level::n_levels; ++l) {
        auto level = static_cast<spdlog::level::level_enum>(l);
        if (name == spdlog::level::to_string_view(level).data()) return level;
    }
    if (name == "warn" || name == "warning") return spdlog::level::warn;
    return std::nullopt;
}

// 0: the level setting not read yet, 1: being read, 2: applied.
std::atomic<int> levelState{0};
}  // namespace

spdlog::logger& Log::system() {
    spdlog::logger& logger = currentLogger();
    // Reading the settings may log: such a line goes out at the level the log has.
    int unread = 0;
    if (levelState.load() == 0 && levelState.compare_exchange_strong(unread, 1))
        levelState = applyLevelSetting() ? 2 : 0;
    return logger;
}

namespace {
// Under the log's mutex: `next` becomes the logger in use. Another thread may
// still be writing through the logger it looked up: the old one stays alive.
void replaceCurrent(std::shared_ptr<spdlog::logger> next) {
    static auto* retired = new std::vector<std::shared_ptr<spdlog::logger>>();
    retired->push_back(current());
    current() = std::move(next);
    inUse.store(current().get(), std::memory_order_release);
}

// The logger in use replaced by a copy whose sinks `change` edits: its own
// list is walked by every line being written.
template <class Change>
void changeSinks(Change change) {
    std::lock_guard lock(logMutex());
    auto next = std::make_shared<MaskingLogger>(*current());
    change(next->sinks());
    replaceCurrent(std::move(next));
}
}  // namespace

void Log::setSystem(std::shared_ptr<spdlog::logger> logger) {
    std::lock_guard lock(logMutex());
    replaceCurrent(masking(std::move(logger)));
    // A logger handed in keeps the level it was given; the setting does not overrule it later.
    levelState = 2;
}

void Log::addSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    changeSinks([&](std::vector<spdlog::sink_ptr>& sinks) { sinks.push_back(std::move(sink)); });
}

void Log::removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    changeSinks([&](std::vector<spdlog::sink_ptr>& sinks) {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    });
}

bool Log::applyLevelSetting() {
    std::optional<std::string> name;
    try {
        name = Settings::shared().stringUnlessBusy("log.level");
    } catch (const std::exception&) {
        return true;  // no settings to be had yet: the log keeps its level
    }
    // A first line written from within a settings read (one that warns) would
    // wait for itself: the level is read at a later line.
    if (!name) return false;
    auto& logger = currentLogger();
    if (auto level = levelNamed(*name))
        logger.set_level(*level);
    else
        logger.warn("setting log.level: \"{}\" is no log level; the log stays at {}", *name,
                     spdlog::level::to_string_view(logger.level()));
    return true;
}

}  // namespace platform
