#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

// What came back. The same record, without body, is the head handed to a
// request's onResponse and acceptBody.
struct HttpResponse {
    int status = 0;
    std::string statusLine;  // "HTTP/1.1 404 Not Found"
    HttpHeaders headers;
    Bytes body;              // empty when the body went to a file or to onData
    std::string url;         // the final URL, after redirects
    std::optional<std::filesystem::path> file;  // where a download was written
    std::uint64_t resumedFrom = 0;              // bytes of the temporary file that this transfer continued
    bool bodySkipped = false;                   // acceptBody declined the body

    std::string text() const { return toString(body); }
};

// Byte counts of one transfer; 0 for an expected count means unknown.
struct HttpProgress {
    std::uint64_t received = 0;
    std::uint64_t expectedReceive = 0;
    std::uint64_t sent = 0;
    std::uint64_t expectedSend = 0;

    bool operator==(const HttpProgress&) const = default;
};

// The outcome of a blocking fetch: a response (any status) or an error.
struct HttpResult {
    std::optional<HttpResponse> response;
    std::optional<Error> error;

    bool ok() const { return response.has_value(); }
};

}  // namespace platform
