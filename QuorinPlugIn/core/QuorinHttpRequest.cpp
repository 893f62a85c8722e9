/*
 * Copies the request's settings into a platform request, starts it, and stores the outcome before
 * telling the caller.
 */
#include "QuorinPlugIn/core/QuorinHttpRequest.h"

#include <chrono>

#include "platform/net/HttpClient.h"

void QuorinHttpRequest::addRequestHeader(const std::string& name, const std::string& value) { headers_.set(name, value); }

void QuorinHttpRequest::startAsynchronous(Handler finished, Handler failed) {
    platform::HttpRequest request;
    request.method = method_;
    request.url = url_;
    request.headers = headers_;
    request.body = body_;
    // Fractions of a second survive down to the millisecond: 1.5 becomes 1500.
    request.idleTimeout = std::chrono::milliseconds(static_cast<long long>(timeOutSeconds_ * 1000));
    request.useCookies = false;
    // Both callbacks hold this reference, so the caller may drop its own. The object must already
    // be owned by a shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    request.onCompletion = [self, finished](const platform::HttpResponse& response) {
        self->status_ = response.status;
        self->response_ = response.body;
        if (finished) finished(self);
    };
    request.onFailure = [self, failed](const platform::Error& error) {
        self->error_ = error;
        if (failed) failed(self);
    };
    platform::HttpClient::shared().start(std::move(request));
}
