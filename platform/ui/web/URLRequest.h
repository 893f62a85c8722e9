#pragma once
// A request a web view loads: the address, how it may use the cache, how long
// it may take, and what else goes with it.
#include <chrono>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy,        // a fresh cached answer, else the server
    ReloadIgnoringLocalCacheData,  // always the server
    ReturnCacheDataElseLoad,       // any cached answer, else the server
    ReturnCacheDataDontLoad,       // only a cached answer
    ReloadRevalidatingCacheData,   // the server (asked again), as the phone treats it
};

struct URLRequest {
    std::string URL;
    std::string HTTPMethod = "GET";
    HttpHeaders allHTTPHeaderFields;
    Bytes HTTPBody;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
    std::chrono::milliseconds timeoutInterval{60'000};
    std::string mainDocumentURL;  // the page the request belongs to, if any

    static URLRequest requestWithURL(std::string url) {
        URLRequest r;
        r.URL = std::move(url);
        return r;
    }
};

}  // namespace platform
