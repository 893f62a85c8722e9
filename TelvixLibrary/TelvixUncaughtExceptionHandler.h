#pragma once
// The module's crash and signal handlers, installed at every start of the
// module with the host application's name. The first ten events of the
// process (exceptions and signals together) become crash reports, assembled
// on the main thread and written to the log; later ones pass untouched. The
// handlers that were in force before are called after ours.
//
// A signal handler may only do what is safe there: the signal number and the
// call stack go through a pipe to a watcher thread, which hands the event to
// the main thread; the signalled thread goes on at once. After a fault
// (SIGILL, SIGFPE, SIGBUS, SIGSEGV) the failing code cannot go on: the handler
// writes the report line to the error output itself, restores the default
// action and raises the signal again, which ends the process.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/AlertView.h"

struct UncaughtException;

inline constexpr const char* TelvixUncaughtExceptionHandlerSignalExceptionName =
    "TelvixUncaughtExceptionHandlerSignalExceptionName";
inline constexpr const char* TelvixUncaughtExceptionHandlerSignalKey = "TelvixUncaughtExceptionHandlerSignalKey";
inline constexpr const char* TelvixUncaughtExceptionHandlerAddressesKey = "TelvixUncaughtExceptionHandlerAddressesKey";

// Also the delegate of a report dialog. The module never presents one (a
// report goes to the log), but a dialog given this delegate behaves as the
// module's own: every label but the title's left-aligned, the first button
// ending the process.
class TelvixUncaughtExceptionHandler : public platform::AlertViewDelegate {
public:
    static constexpr int kMaxEvents = 10;

    // Installs both handlers (again) with the application's name.
    static void install(const std::string& appName);

    static void setAppName(const std::string& name);
    static std::string appName();
    // Five lines of the calling thread's stack, past the four innermost.
    static std::vector<std::string> backtrace();
    // Events seen by the handlers so far, the ignored ones included.
    static int eventCount();
    // The report of the last handled event (tests read it).
    static std::optional<platform::Value> lastReport();

    // Main thread: assembles the report of one event and logs it.
    void handleException(const UncaughtException& exception);
    std::string currentDate() const;
    std::optional<std::string> getAppVersion() const;

    bool dismissed() const { return dismissed_; }

    // The report dialog's title: the application's name and "错误报告".
    static std::string reportTitle();
    void willPresentAlertView(platform::AlertView& alert) override;
    // Button 0 sets `dismissed` and ends the process with status 0; the others do nothing.
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    bool dismissed_ = false;
};

// The report of an event: "name", "reason", "time", "callStackSymbols" (when
// the exception carries them), "userInfo" (when it has one), "appVersion".
platform::Value TelvixCrashReport(const UncaughtException& exception, const std::string& time,
                                  const std::optional<std::string>& appVersion);
