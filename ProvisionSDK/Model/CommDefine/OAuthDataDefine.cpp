#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"

#include "ProvisionSDK/Model/CommDefine/ProvisionFieldShorthand.h"

namespace {
using provision::fields::p;
using provision::fields::s;
}  // namespace

std::string GetTokenInput::description() const {
    return ProvisionDescribe({p("grantType", grantType), s("code", code), p("redirectUri", redirectUri),
                              p("clientID", clientID), s("clientKey", clientKey)});
}
std::string GetTokenOutput::description() const {
    return ProvisionDescribe({s("accessToken", accessToken), s("refreshToken", refreshToken),
                              p("tokenType", tokenType), ProvisionPlain("expiresIn", expiresIn)});
}
std::string RefreshTokenInput::description() const {
    return ProvisionDescribe({p("grantType", grantType), s("refreshToken", refreshToken), p("clientID", clientID),
                              s("clientKey", clientKey)});
}
std::string RefreshTokenOutput::description() const {
    return ProvisionDescribe(
        {s("accessToken", accessToken), p("tokenType", tokenType), ProvisionPlain("expiresIn", expiresIn)});
}
std::string OAuthLoginInput::description() const {
    return ProvisionDescribe(
        {p("appID", appID), s("appKey", appKey), p("redirectURL", redirectURL), p("state", state)});
}
std::string OAuthRefreshInput::description() const {
    return ProvisionDescribe({ProvisionPlain("forceTag", forceTag ? 1 : 0)});
}
