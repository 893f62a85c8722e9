#pragma once
// What the cached accessor's handler and result block see of one reply.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

class FXNIFHttpAccessorResponse : public FXObject {
public:
    static std::shared_ptr<FXNIFHttpAccessorResponse>
    responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeader(
        bool success, std::int32_t statusCode, std::optional<std::string> responseString,
        std::optional<platform::Bytes> responseData, FXHeaderMap responseHeader);

    bool isSuccess() const { return isSuccess_; }
    std::int32_t statusCode() const { return statusCode_; }
    const std::optional<std::string>& responseString() const { return responseString_; }
    const std::optional<platform::Bytes>& responseData() const { return responseData_; }
    const FXHeaderMap& responseHeader() const { return responseHeader_; }
    std::string description() const override;

private:
    FXNIFHttpAccessorResponse() = default;
    bool isSuccess_ = false;
    std::int32_t statusCode_ = 0;
    std::optional<std::string> responseString_;
    std::optional<platform::Bytes> responseData_;
    FXHeaderMap responseHeader_;
};
