#include "platform/foundation/ProcessExit.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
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
        h = handler();
    }
    if (h) h(status);
    else std::exit(status);
}

void ProcessExit::setHandler(Handler h) {
    std::lock_guard lock(mutex());
    handler() = std::move(h);
}

}  // namespace platform
