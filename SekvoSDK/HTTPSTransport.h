#pragma once
// The certificate server's HTTPS transport: one POST, TLS always verified
// (chain and host name), optionally pinned to certificates that must appear in
// the server's chain. The reply arrives on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"

namespace sekvo {

struct HTTPRequest {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    platform::Bytes body;

    std::optional<std::string> header(const std::string& name) const;
};

struct HTTPResponse {
    long statusCode = 0;
    std::vector<std::pair<std::string, std::string>> headers;

    // Exact name first, as the protocol reads it, then any case.
    std::optional<std::string> header(const std::string& name) const;
};

struct SecurityPolicy {
    bool pinCertificates = false;  // the server's chain must hold one of pinnedCertificates
    std::vector<platform::Bytes> pinnedCertificates;  // DER
    bool allowInvalidCertificates = false;
    bool validatesDomainName = true;
};

using HTTPCompletion =
    std::function<void(const std::optional<platform::Error>&, const HTTPResponse&, const platform::Bytes&)>;

// Statuses outside 200..299 are failures, and so is a body longer than the
// setting "net.max_message_reply_bytes". `timeoutSeconds` 0 keeps the default (60 s).
void sendHTTPRequest(const HTTPRequest& request, const SecurityPolicy& policy, HTTPCompletion completion,
                     long timeoutSeconds = 0);

}  // namespace sekvo
