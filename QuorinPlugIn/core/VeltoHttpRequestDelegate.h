#pragma once
// The receiver of a plug-in request's outcome: exactly one of the two, on
// the main thread, for each send.
#include <memory>

class QuorinHttpRequest;

class VeltoHttpRequestDelegate {
public:
    virtual ~VeltoHttpRequestDelegate() = default;
    // A response arrived, whatever its status.
    virtual void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) = 0;
    // No response: no connection, time-out, certificate or host-name failure.
    virtual void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) = 0;
};
