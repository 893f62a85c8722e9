/*
 * Sets libcurl up for the whole process, with concurrent callers waiting for the first.
 */
#include "platform/net/detail/Curl.h"

#include <mutex>
#include <stdexcept>

namespace platform::net_detail {

void ensureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Throwing leaves `once` unset, so the next call tries again.
        if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    });
}

}  // namespace platform::net_detail
