#pragma once
// Ends the process with a status. Replaceable, so that tests can see a
// screen end the process without ending.
#include <functional>

namespace platform {

class ProcessExit {
public:
    using Handler = std::function<void(int status)>;

    // Runs the handler; without one, std::exit(status).
    static void exit(int status);
    // Null puts std::exit back.
    static void setHandler(Handler handler);
    // Ends the process at once with `status`, after flushing the C streams,
    // without static destructors or exit handlers: for a program whose
    // threads and shared services outlive main. The sanitizers' verdicts,
    // which such an end skips, still count: leaks are looked for first (a
    // leak ends the process with the leak checker's status), and a 0 status
    // becomes 66 (ThreadSanitizer's own) when a race was reported.
    [[noreturn]] static void endNow(int status);
};

}  // namespace platform
