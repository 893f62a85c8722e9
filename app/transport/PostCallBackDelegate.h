#pragma once
// The receiver of a server reply. A receiver implements the operation that
// matches the way it sent, and says so: an operation it does not implement is
// never called.
#include <string>

#include "platform/foundation/ValueForward.h"

class PostCallBackDelegate {
public:
    virtual ~PostCallBackDelegate() = default;

    // `reply` is the reply object with code 1, or null with code 0.
    virtual void callBackStringErrorCode(const platform::Value* /*reply*/, long /*code*/) {}
    virtual void callBackStringErrorCodeWithName(const platform::Value* /*reply*/, long /*code*/,
                                                 const std::string& /*name*/) {}
    virtual void callBackStringErrorCodeAndStatus(const platform::Value* /*reply*/, long /*code*/, int /*status*/) {}

    virtual bool respondsToCallBackStringErrorCode() const { return false; }
    virtual bool respondsToCallBackStringErrorCodeWithName() const { return false; }
    virtual bool respondsToCallBackStringErrorCodeAndStatus() const { return false; }
};
