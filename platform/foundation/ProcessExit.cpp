/*
 * Ends the process either through a replaceable handler guarded by a mutex, or at once after
 * flushing and the sanitizer checks.
 */
#include "platform/foundation/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/foundation/Sanitizers.h"

#if PELIX_THREAD_SANITIZER
#include <atomic>

namespace {
std::atomic<int> threadSanitizerReports{0};
}
// ThreadSanitizer calls it for each report it prints (none it suppressed).
extern "C" void __tsan_on_report(const void*) { ++threadSanitizerReports; }
#endif

namespace platform {
namespace {
// A function-local static exists from its first use, so static initialisers elsewhere may already
// call in here.
std::mutex& mutex() {
    static std::mutex m;
    return m;
}
ProcessExit::Handler& handler() {
    static ProcessExit::Handler h;
    return h;
}
}  // namespace

void ProcessExit::exit(int status) {
    Handler h;
    {
        std::lock_guard lock(mutex());
        // Copied under the lock and called outside it, so a handler may itself call setHandler()
        // without deadlock.
        h = handler();
    }
    if (h) h(status);
    else std::exit(status);
}

void ProcessExit::setHandler(Handler h) {
    std::lock_guard lock(mutex());
    handler() = std::move(h);
}

void ProcessExit::endNow(int status) {
    std::fflush(nullptr);
    lookForLeaksNow();
#if PELIX_THREAD_SANITIZER
    if (status == 0 && threadSanitizerReports > 0) status = 66;
#endif
    std::_Exit(status);
}

}  // namespace platform
