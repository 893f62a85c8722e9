#pragma once
// The errors the HTTP client reports: platform::Error values of one domain
// with these codes.
#include <string>

#include "platform/foundation/Error.h"

namespace platform {

inline constexpr const char* kHttpErrorDomain = "platform.net.http";

enum class HttpErrorCode : long {
    BadRequest = 1,        // malformed URL, unsupported scheme, a header with line breaks
    CannotConnect = 2,     // name not resolved, connection refused
    TimedOut = 3,          // no progress for the idle time-out, after the retries
    TlsFailure = 4,        // handshake failed, chain or host name not trusted
    Cancelled = 5,         // HttpTask::cancel()
    ConnectionLost = 6,    // dropped connection, empty or truncated reply
    TooManyRedirects = 7,
    FileError = 8,         // a download or upload file could not be written or read
    RangeMismatch = 9,     // a resumed download answered with another range
    RedirectRefused = 10,  // a redirect to plain HTTP from HTTPS, or one that would resend the request to another origin
    ReplyTooLarge = 11,    // a reply kept in memory passed its bound (HttpRequest::maxReplyBytes)
    Other = 99,
};

inline Error makeHttpError(HttpErrorCode code, std::string message) {
    return Error{kHttpErrorDomain, static_cast<long>(code), std::move(message)};
}

inline bool isHttpError(const Error& error, HttpErrorCode code) {
    return error.domain == kHttpErrorDomain && error.code == static_cast<long>(code);
}

}  // namespace platform
