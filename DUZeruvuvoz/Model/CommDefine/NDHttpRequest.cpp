/*
 * Builds the trace text of a prepared HTTP request and the client values that depend on the
 * device. Absent or empty parts are left out of the text, while `type` is printed even at 0.
 */
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string NDHttpRequest::description() const {
    std::string text = "{";
    if (strUrl) text += FXFormat("url = %@;\r\n", strUrl);
    if (strBody) text += FXFormat("body = %@;\r\n", strBody);
    if (!dictHead.empty()) {
        std::string head;
        for (const auto& [name, value] : dictHead) head += name + ": " + value + "; ";
        text += FXFormat("head = %@;\r\n", head);
    }
    if (strMethod) text += FXFormat("method = %@;\r\n", strMethod);
    text += FXFormat("type = %d;\r\n", type);
    // A timeout of 0 or less counts as not set and gets no line.
    if (timeout > 0) text += FXFormat("timeout = %d;\r\n", timeout);
    return text + "}\r\n";
}

bool NDHttpRequest::isiPad() { return CommonUtils::getDeviceModel().find("iPad") != std::string::npos; }

std::string NDHttpRequest::getChannelValue() { return isiPad() ? "10000021" : "10000020"; }

std::string NDHttpRequest::getUserAgentValue() {
    // Model "iPad8,1" with version "15.1" gives "iPad|iPad8,1|ios 15.1|" and then the fixed client
    // name.
    return FXFormat("%@|%@|%@|%@", isiPad() ? "iPad" : "iPhone", CommonUtils::getDeviceModel(),
                    "ios " + CommonUtils::getOSVersion(), "Nimbra V1.0");
}
