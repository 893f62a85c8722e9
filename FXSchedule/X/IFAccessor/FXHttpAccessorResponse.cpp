#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<FXHttpAccessorResponse> FXHttpAccessorResponse::
    responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
        bool success, std::int32_t statusCode, std::optional<std::string> responseString,
        std::optional<platform::Bytes> responseData, const FXHeaderMap& headers, FXId requestObject,
        std::int32_t requestType) {
    std::shared_ptr<FXHttpAccessorResponse> response(new FXHttpAccessorResponse());
    response->isSuccess_ = success;
    response->statusCode_ = statusCode;
    response->responseString_ = std::move(responseString);
    response->responseData_ = std::move(responseData);
    response->headers_ = headers;
    response->requestObject_ = std::move(requestObject);
    response->requestType_ = requestType;
    return response;
}

std::string FXHttpAccessorResponse::description() const {
    return FXFormat("FXHttpAccessorResponse<%p>{success:%d, statusCode:%d, responseString:%@, requestType:%d}",
                    static_cast<const void*>(this), isSuccess_, statusCode_, responseString_, requestType_);
}
