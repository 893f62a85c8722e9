#pragma once
#include <curl/curl.h>

namespace platform::net_detail {

// curl_global_init, once, before any handle exists.
void ensureCurlGlobal();

}  // namespace platform::net_detail
