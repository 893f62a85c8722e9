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

}  // namespace platform
