#include "ProvisionSDK/Model/CommDefine/ProvisionSDKHttpRequest.h"

std::string ProvisionSDKHttpRequest::description() const {
    std::string out = "{";
    if (strUrl) out += "url = " + *strUrl + ";\r\n";
    // The body carries tokens and digests: its length only.
    if (strBody) out += "body = (" + std::to_string(strBody->size()) + " bytes);\r\n";
    if (dictHead) out += "head = (" + std::to_string(dictHead->size()) + " headers);\r\n";
    if (strMethod) out += "method = " + *strMethod + ";\r\n";
    return out + "}\r\n";
}
