#pragma once
// What a response handler and the service callback see of one exchange.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

class FXHttpAccessorResponse : public FXObject {
public:
    // The header map is copied into a new map.
    static std::shared_ptr<FXHttpAccessorResponse>
    responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
        bool success, std::int32_t statusCode, std::optional<std::string> responseString,
        std::optional<platform::Bytes> responseData, const FXHeaderMap& headers, FXId requestObject,
        std::int32_t requestType);

    // The HTTP exchange completed (whatever its status).
    bool isSuccess() const { return isSuccess_; }
    // The HTTP status when it completed, else the engine's error code.
    std::int32_t statusCode() const { return statusCode_; }
    const std::optional<std::string>& responseString() const { return responseString_; }
    const std::optional<platform::Bytes>& responseData() const { return responseData_; }
    const FXId& requestObject() const { return requestObject_; }
    std::int32_t requestType() const { return requestType_; }
    FXHeaderMap& headers() { return headers_; }
    const FXHeaderMap& headers() const { return headers_; }

    std::string description() const override;

private:
    FXHttpAccessorResponse() = default;
    bool isSuccess_ = false;
    std::int32_t statusCode_ = 0;
    std::optional<std::string> responseString_;
    std::optional<platform::Bytes> responseData_;
    FXId requestObject_;
    std::int32_t requestType_ = -1;
    FXHeaderMap headers_;
};
