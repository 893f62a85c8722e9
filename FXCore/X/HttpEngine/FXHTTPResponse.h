#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"

// The text encoding numbers of requests and responses; UTF-8 is the only one used.
inline constexpr std::uint64_t FXUTF8StringEncoding = 4;

class FXHTTPResponse {
public:
    std::int64_t requestId() const { return requestId_; }
    void setRequestId(std::int64_t v) { requestId_ = v; }
    std::int32_t responseCode() const { return responseCode_; }
    void setResponseCode(std::int32_t v) { responseCode_ = v; }
    const platform::HttpHeaders& headers() const { return headers_; }
    void setHeaders(platform::HttpHeaders v) { headers_ = std::move(v); }
    const platform::Bytes& responseData() const { return responseData_; }
    void setResponseData(platform::Bytes v) { responseData_ = std::move(v); }
    std::uint64_t responseEncoding() const { return responseEncoding_; }
    void setResponseEncoding(std::uint64_t v) { responseEncoding_ = v; }
    // The body as text; nothing when there is no body.
    std::optional<std::string> responseString() const;

private:
    std::int64_t requestId_ = 0;
    std::int32_t responseCode_ = 0;
    platform::HttpHeaders headers_;
    platform::Bytes responseData_;
    std::uint64_t responseEncoding_ = FXUTF8StringEncoding;
};
