#include "FXSchedule/X/NIFAccessor/FXNIFHttpAccessorResponse.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<FXNIFHttpAccessorResponse>
FXNIFHttpAccessorResponse::responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeader(
    bool success, std::int32_t statusCode, std::optional<std::string> responseString,
    std::optional<platform::Bytes> responseData, FXHeaderMap responseHeader) {
    std::shared_ptr<FXNIFHttpAccessorResponse> response(new FXNIFHttpAccessorResponse());
    response->isSuccess_ = success;
    response->statusCode_ = statusCode;
    response->responseString_ = std::move(responseString);
    response->responseData_ = std::move(responseData);
    response->responseHeader_ = std::move(responseHeader);
    return response;
}

std::string FXNIFHttpAccessorResponse::description() const {
    return FXFormat("FXNIFHttpAccessorResponse<%p>{success:%d, statusCode:%d, responseString:%@, responseHeader:%@}",
                    static_cast<const void*>(this), isSuccess_, statusCode_, responseString_,
                    FXHeaderMapDescription(responseHeader_));
}
