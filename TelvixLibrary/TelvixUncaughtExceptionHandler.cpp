#include "TelvixLibrary/TelvixUncaughtExceptionHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/foundation/UncaughtExceptions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/Label.h"
#include "platform/foundation/Shutdown.h"

using platform::Value;

namespace {

constexpr std::array<int, 9> kSignals = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE};
constexpr int kSkippedFrames = 4, kKeptFrames = 5;
constexpr int kMaxFrames = 128;

std::atomic<int> events{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler counts with a lock-free atomic");

std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
std::string& appNameSlot() {
    static std::string name;
    return name;
}
std::optional<Value>& lastReportSlot() {
    static std::optional<Value> report;
    return report;
}

// What a signal handler hands over: fixed size, written to the pipe in one piece.
struct SignalEvent {
    int signal = 0;
    int frameCount = 0;
    void* frames[kMaxFrames];
};
static_assert(sizeof(SignalEvent) <= PIPE_BUF, "a pipe write of one event must be atomic");

int eventPipe[2] = {-1, -1};
// Each written before our handler is installed for its signal, and read by
// the handler (on whatever thread the signal lands) only once marked known.
struct sigaction previousActions[NSIG];
std::atomic<bool> previousKnown[NSIG];
UncaughtExceptions::Handler previousExceptionHandler = nullptr;

bool isFault(int signal) { return signal == SIGILL || signal == SIGFPE || signal == SIGBUS || signal == SIGSEGV; }

std::vector<std::string> symbolLines(void* const* frames, int count) {
    std::vector<std::string> lines;
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    for (int i = kSkippedFrames; i < count && i < kSkippedFrames + kKeptFrames; ++i)
        lines.emplace_back(symbols ? symbols.get()[i] : "?");
    return lines;
}

std::string signalReason(int signal) {
    std::string format = platform::localized("Signal %d was raised.");
    auto at = format.find("%d");
    if (at != std::string::npos) format.replace(at, 2, std::to_string(signal));
    return format;
}

void handOver(UncaughtException exception) {
    UncaughtExceptions::runOnMainThread([&exception] { TelvixUncaughtExceptionHandler().handleException(exception); });
}

// ---- the watcher thread: signal events to the main thread ----
void watchSignals() {
    for (;;) {
        SignalEvent event;
        ssize_t n = ::read(eventPipe[0], &event, sizeof event);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof event) || event.signal == 0) return;  // 0: the exit's stop
        UncaughtException exception;
        exception.name = TelvixUncaughtExceptionHandlerSignalExceptionName;
        exception.reason = signalReason(event.signal);
        exception.userInfo = Value::object();
        exception.userInfo[TelvixUncaughtExceptionHandlerSignalKey] = event.signal;
        exception.userInfo[TelvixUncaughtExceptionHandlerAddressesKey] = symbolLines(event.frames, event.frameCount);
        handOver(std::move(exception));
    }
}

// ---- async-signal-safe writing for the fault path ----
void writeText(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}
void writeNumber(int value) {
    char digits[16];
    int at = 15;
    digits[at] = '\0';
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        digits[--at] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && at > 0);
    writeText(digits + at);
}

void callPrevious(int signal, siginfo_t* info, void* context) {
    if (!previousKnown[signal].load(std::memory_order_acquire)) return;
    const struct sigaction& previous = previousActions[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler) {
        previous.sa_handler(signal);
    }
}

void onSignal(int signal, siginfo_t* info, void* context) {
    int saved = errno;
    if (events.fetch_add(1) + 1 <= TelvixUncaughtExceptionHandler::kMaxEvents) {
        SignalEvent event;
        event.signal = signal;
        event.frameCount = ::backtrace(event.frames, kMaxFrames);
        if (isFault(signal)) {
            writeText("TelvixUncaughtExceptionHandler: ");
            writeText(TelvixUncaughtExceptionHandlerSignalExceptionName);
            writeText(": Signal ");
            writeNumber(signal);
            writeText(" was raised.\n");
            ::backtrace_symbols_fd(event.frames, event.frameCount, STDERR_FILENO);
        } else if (eventPipe[1] >= 0) {
            (void)!::write(eventPipe[1], &event, sizeof event);
        }
    }
    callPrevious(signal, info, context);
    if (isFault(signal)) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(signal, &fallback, nullptr);
        ::raise(signal);  // delivered with the default action once this handler returns
    }
    errno = saved;
}

void onException(const UncaughtException& uncaught) {
    if (events.fetch_add(1) + 1 <= TelvixUncaughtExceptionHandler::kMaxEvents) {
        UncaughtException exception = uncaught;
        if (!exception.userInfo.is_object()) exception.userInfo = Value::object();
        exception.userInfo[TelvixUncaughtExceptionHandlerAddressesKey] = TelvixUncaughtExceptionHandler::backtrace();
        handOver(std::move(exception));
    }
    if (previousExceptionHandler) previousExceptionHandler(uncaught);
}

void startWatcher() {
    // The writing end never blocks a signal handler; a full pipe loses the event.
    if (::pipe2(eventPipe, O_CLOEXEC) != 0 || ::fcntl(eventPipe[1], F_SETFL, O_NONBLOCK) != 0) {
        platform::Log::system().warn("TelvixUncaughtExceptionHandler: no pipe for signal events: {}", std::strerror(errno));
        eventPipe[0] = eventPipe[1] = -1;
        return;
    }
    static auto* watcher = new std::thread(watchSignals);
    // At exit the watcher ends before the statics it uses: an event of no signal stops it.
    platform::Shutdown::add("the TV module's signal watcher", [] {
        SignalEvent stop;
        stop.signal = 0;
        stop.frameCount = 0;
        if (::write(eventPipe[1], &stop, sizeof stop) == static_cast<ssize_t>(sizeof stop)) platform::Shutdown::join(*watcher);
    });
}

}  // namespace

void TelvixUncaughtExceptionHandler::install(const std::string& appName) {
    setAppName(appName);
    static std::once_flag once;
    std::call_once(once, [] {
        // backtrace() loads its unwinder on first use, which a signal handler must not do.
        void* warm[2];
        ::backtrace(warm, 2);
        startWatcher();
    });
    if (UncaughtExceptions::handler() != onException) previousExceptionHandler = UncaughtExceptions::handler();
    UncaughtExceptions::setHandler(onException);
    for (int signal : kSignals) {
        struct sigaction action {}, previous {};
        action.sa_sigaction = onSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        // The predecessor is kept before ours is in place: a signal on another
        // thread may run our handler as soon as it is. Installing again must
        // not make our own handler its own predecessor.
        ::sigaction(signal, nullptr, &previous);
        if (!((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction == onSignal)) {
            previousActions[signal] = previous;
            previousKnown[signal].store(true, std::memory_order_release);
        }
        ::sigaction(signal, &action, nullptr);
    }
}

void TelvixUncaughtExceptionHandler::setAppName(const std::string& name) {
    std::lock_guard lock(stateMutex());
    appNameSlot() = name;
}

std::string TelvixUncaughtExceptionHandler::appName() {
    std::lock_guard lock(stateMutex());
    return appNameSlot();
}

std::vector<std::string> TelvixUncaughtExceptionHandler::backtrace() {
    void* frames[kMaxFrames];
    int count = ::backtrace(frames, kMaxFrames);
    return symbolLines(frames, count);
}

int TelvixUncaughtExceptionHandler::eventCount() { return events.load(); }

std::optional<Value> TelvixUncaughtExceptionHandler::lastReport() {
    std::lock_guard lock(stateMutex());
    return lastReportSlot();
}

void TelvixUncaughtExceptionHandler::handleException(const UncaughtException& exception) {
    Value report = TelvixCrashReport(exception, currentDate(), getAppVersion());
    platform::Log::system().error("{}错误报告: {}", appName(), report.dump());
    std::lock_guard lock(stateMutex());
    lastReportSlot() = std::move(report);
}

std::string TelvixUncaughtExceptionHandler::reportTitle() { return appName() + "错误报告"; }

// The dialog's own labels (its direct subviews; button titles are the buttons').
void TelvixUncaughtExceptionHandler::willPresentAlertView(platform::AlertView& alert) {
    alert.layoutIfNeeded();  // the labels hold their texts from the first layout on
    for (const auto& child : alert.subviews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(child); label && label->text() != reportTitle())
            label->setTextAlignment(platform::TextAlignment::Left);
}

void TelvixUncaughtExceptionHandler::alertViewClickedButtonAtIndex(platform::AlertView&, long index) {
    if (index != 0) return;
    dismissed_ = true;
    platform::ProcessExit::exit(0);
}

std::string TelvixUncaughtExceptionHandler::currentDate() const {
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now());
}

std::optional<std::string> TelvixUncaughtExceptionHandler::getAppVersion() const {
    auto version = platform::Bundle::main()->infoValue("CFBundleShortVersionString");
    if (version && version->is_string()) return version->get<std::string>();
    return std::nullopt;
}

Value TelvixCrashReport(const UncaughtException& exception, const std::string& time,
                        const std::optional<std::string>& appVersion) {
    Value report = Value::object();
    report["name"] = exception.name;
    report["reason"] = exception.reason;
    report["time"] = time;
    if (!exception.callStackSymbols.empty()) {
        std::string symbols;
        for (const auto& line : exception.callStackSymbols) symbols += line + "\r\n";
        report["callStackSymbols"] = symbols;
    }
    if (exception.userInfo.is_object()) report["userInfo"] = exception.userInfo;
    if (appVersion) report["appVersion"] = *appVersion;
    return report;
}
