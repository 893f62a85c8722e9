#pragma once
// What a body builder returns: the request's URL (for the GET services), its
// XML body, a header set and the method the builder declares.
#include <optional>
#include <string>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

class ProvisionSDKHttpRequest {
public:
    ProvisionText strUrl;
    ProvisionText strBody;
    ProvisionText strMethod;
    std::optional<ProvisionTextMap> dictHead;

    std::string description() const;
};
