#pragma once
// Whether this build runs under a sanitizer, for the few places that must
// know (poisoning freed memory, or not trusting the resident size): GCC
// names it by __SANITIZE_ADDRESS__ / __SANITIZE_THREAD__, Clang by
// __has_feature. PELIX_ADDRESS_SANITIZER is 1 or 0 for the preprocessor;
// the constants serve ordinary code.
#if defined(__SANITIZE_ADDRESS__)
#define PELIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELIX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PELIX_ADDRESS_SANITIZER
#define PELIX_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define PELIX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELIX_THREAD_SANITIZER 1
#endif
#endif
#ifndef PELIX_THREAD_SANITIZER
#define PELIX_THREAD_SANITIZER 0
#endif

namespace platform {

inline constexpr bool kAddressSanitizer = PELIX_ADDRESS_SANITIZER;
inline constexpr bool kThreadSanitizer = PELIX_THREAD_SANITIZER;

// Whether the process runs with the leak checker and has it on (ASAN_OPTIONS
// detect_leaks=0 turns it off). Asked of the runtime, not of the compiler:
// the macros above differ between compilers, and the leak checker's runtime
// may be linked in without them.
bool leaksAreLookedFor();
// Looks for leaks now, where the leak checker runs: a program that ends with
// _Exit skips the check the runtime makes at exit. A leak is reported and
// ends the process with the checker's exit status. Memory still reachable
// (from globals, other threads' stacks) is not a leak; memory nothing
// points to any more is. The check runs once a process.
void lookForLeaksNow();

}  // namespace platform
