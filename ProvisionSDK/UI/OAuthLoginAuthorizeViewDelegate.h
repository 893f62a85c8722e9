#pragma once
// What the OAuth sign-in page answers, apart from the page itself: the sign-in
// action implements it without reading the view tree.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class OAuthLoginAuthorizeView;

class OAuthLoginAuthorizeViewDelegate {
public:
    virtual ~OAuthLoginAuthorizeViewDelegate() = default;
    virtual void authorizeViewDidRecieveAuthorizationCode(OAuthLoginAuthorizeView& view, const std::string& code) = 0;
    // Nothing for a redirect without a usable code; "error_code" and "error_description" for a page failure.
    virtual void authorizeViewDidFailWithErrorInfo(OAuthLoginAuthorizeView& view,
                                                   const std::optional<platform::Value>& errorInfo) = 0;
    virtual void authorizeViewDidCancel(OAuthLoginAuthorizeView& view) = 0;
};
