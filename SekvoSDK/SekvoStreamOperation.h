#pragma once
// A job that reads an input stream and writes an output stream, both handed
// over unopened and opened and closed by the job.
#include <memory>

#include "SekvoSDK/InputStream.h"
#include "SekvoSDK/OutputStream.h"
#include "SekvoSDK/SekvoOperation.h"

class SekvoStreamOperation : public SekvoOperation {
public:
    const std::shared_ptr<sekvo::InputStream>& inputStream() const { return inputStream_; }
    void setInputStream(std::shared_ptr<sekvo::InputStream> s) { inputStream_ = std::move(s); }
    const std::shared_ptr<sekvo::OutputStream>& outputStream() const { return outputStream_; }
    void setOutputStream(std::shared_ptr<sekvo::OutputStream> s) { outputStream_ = std::move(s); }

protected:
    // Completes with `code` when a stream is missing; true when both are there.
    bool hasStreamsElseComplete(sekvo::ResultCode code) {
        if (inputStream_ && outputStream_) return true;
        setResultCode(code);
        complete();
        return false;
    }

    std::shared_ptr<sekvo::InputStream> inputStream_;
    std::shared_ptr<sekvo::OutputStream> outputStream_;
};
