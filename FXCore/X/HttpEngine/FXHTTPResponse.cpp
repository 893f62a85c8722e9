#include "FXCore/X/HttpEngine/FXHTTPResponse.h"

std::optional<std::string> FXHTTPResponse::responseString() const {
    if (responseData_.empty()) return std::nullopt;
    return platform::toString(responseData_);
}
