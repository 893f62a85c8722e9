#pragma once
// The records of the OAuth sign-in: the token and refresh requests with
// their replies, and the inputs of the OAuth login and refresh.
#include <cstdint>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

class GetTokenInput : public AuthRequestBase {
public:
    ProvisionText grantType, code, redirectUri, clientID, clientKey;
    std::string description() const override;
};
class GetTokenOutput : public FXObject {
public:
    ProvisionText accessToken, refreshToken, tokenType;
    std::int64_t expiresIn = 0;
    std::string description() const override;
};

class RefreshTokenInput : public AuthRequestBase {
public:
    ProvisionText grantType, refreshToken, clientID, clientKey;
    std::string description() const override;
};
class RefreshTokenOutput : public FXObject {
public:
    ProvisionText accessToken, tokenType;
    std::int64_t expiresIn = 0;
    std::string description() const override;
};

class OAuthLoginInput : public AuthRequestBase {
public:
    ProvisionText appID, appKey, redirectURL, state;
    bool isInputValid() const override { return ProvisionGiven(appID) && ProvisionGiven(redirectURL); }
    std::string description() const override;
};

class OAuthRefreshInput : public AuthRequestBase {
public:
    bool forceTag = false;
    std::string description() const override;
};
