#include "platform/foundation/Sanitizers.h"

#include <cstdlib>
#include <string_view>

// Resolved only where the program runs with the leak checker's runtime.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace platform {

bool leaksAreLookedFor() {
    if (&__lsan_do_leak_check == nullptr) return false;
    const char* options = std::getenv("ASAN_OPTIONS");
    return !(options && std::string_view(options).find("detect_leaks=0") != std::string_view::npos);
}

void lookForLeaksNow() {
    if (&__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
}

}  // namespace platform
