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
    // `status`, or 66 (ThreadSanitizer's own exit status) when it is 0 and
    // ThreadSanitizer reported a race in this process: a program that ends
    // with _Exit skips the verdict the sanitizer gives at exit.
    static int withSanitizerVerdict(int status);
};

}  // namespace platform
