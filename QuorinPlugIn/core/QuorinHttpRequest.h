#pragma once
// One HTTP exchange of the plug-in: what is sent and, once it has ended,
// what came back. Started asynchronously; the outcome arrives on the main
// thread as exactly one of the two handlers. TLS is always verified.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"

class QuorinHttpRequest : public std::enable_shared_from_this<QuorinHttpRequest> {
public:
    using Handler = std::function<void(const std::shared_ptr<QuorinHttpRequest>&)>;

    explicit QuorinHttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    const std::string& requestMethod() const { return method_; }
    void setRequestMethod(std::string method) { method_ = std::move(method); }
    const platform::Bytes& postBody() const { return body_; }
    void setPostBody(platform::Bytes body) { body_ = std::move(body); }
    const platform::HttpHeaders& requestHeaders() const { return headers_; }
    void addRequestHeader(const std::string& name, const std::string& value);
    double timeOutSeconds() const { return timeOutSeconds_; }
    void setTimeOutSeconds(double seconds) { timeOutSeconds_ = seconds; }

    // Starts the exchange; the request keeps itself alive until it reports.
    void startAsynchronous(Handler finished, Handler failed);

    // After the outcome: the HTTP status and body (a response of any status),
    // or the error when no response arrived.
    int responseStatusCode() const { return status_; }
    const platform::Bytes& responseData() const { return response_; }
    std::string responseString() const { return platform::toString(response_); }
    const std::optional<platform::Error>& error() const { return error_; }

private:
    std::string url_;
    std::string method_ = "GET";
    platform::Bytes body_;
    platform::HttpHeaders headers_;
    double timeOutSeconds_ = 60;
    int status_ = 0;
    platform::Bytes response_;
    std::optional<platform::Error> error_;
};
