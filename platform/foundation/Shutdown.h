#pragma once
// The end of the threads a program starts. A thread that runs for the life
// of the process (a worker, a queue's thread, a logger's) registers how it
// is stopped and joined; a short thread of its own starts through `detach`.
// At exit (std::exit, or a return from main) every stop runs, the latest
// first, and the short threads are waited for, before the statics they use
// are destroyed: a registration places the run at exit after the statics
// constructed so far (a thread that comes to need another one later makes
// it leak, or constructs it before it starts). While it waits, the main thread goes on serving the
// main run loop (a worker may be waiting for it), and no wait lasts longer
// than `waitLimit()`: what has not ended then is named on standard error.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace platform {

class Shutdown {
public:
    using Token = std::uint64_t;

    // `stop` tells its threads to end and returns once they are joined. Once
    // the run has begun, a new stop runs at once, and 0 is returned.
    static Token add(std::string what, std::function<void()> stop);
    // An owner that stops its threads itself withdraws the stop first; this
    // waits while the run is executing that very stop.
    static void remove(Token token);

    // Runs `body` on a thread of its own that nothing joins while it runs;
    // the run at exit waits for it. Once the run has begun, the body runs on
    // the calling thread.
    static void detach(std::function<void()> body);

    // Joins `thread` for a stop: not when it is the calling thread or the one
    // that runs the exit (which waits for this stop), which are detached.
    static void join(std::thread& thread);

    // Every stop, latest first, then the wait for the detached threads; once.
    // Programs that end without static destructors need not call it.
    static void run();
    // True from the start of the run: workers take no new work.
    static bool running();

    static std::chrono::milliseconds waitLimit();  // 10 s
    static void setWaitLimit(std::chrono::milliseconds limit);
};

}  // namespace platform
