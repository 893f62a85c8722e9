#pragma once
// The callback contract of HTTP requests; every operation is optional and is
// called on the main thread.
#include <cstdint>
#include <memory>

#include "platform/foundation/Error.h"

class FXHTTPRequest;
class FXHTTPResponse;

class FXHTTPRequestDelegate {
public:
    virtual ~FXHTTPRequestDelegate() = default;
    // The engine asks handleResponse only of delegates that say they implement it.
    virtual bool respondsToHandleResponse() const { return false; }
    virtual bool handleResponse(const std::shared_ptr<FXHTTPResponse>&) { return true; }
    virtual void requestSuccessWithResponse(const std::shared_ptr<FXHTTPRequest>&, const std::shared_ptr<FXHTTPResponse>&) {}
    virtual void requestFailWithError(const std::shared_ptr<FXHTTPRequest>&, const platform::Error&) {}
    virtual void requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>&, std::uint64_t, std::uint64_t) {}
};
