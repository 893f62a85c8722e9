#pragma once
// Handler class of the action table for the wallet's session start and
// sign-in: initialisation, the mobile number check, sign-in (twice named),
// SMS codes, the login password reset and the agreement to open. Request and
// response data are ZendalLists (ZqvLib/ZendalRequestData.h).
#include <string>

#include "ZqvLib/ZendalActionHandler.h"

class ZendalLogin : public ZendalActionHandler {
public:
    static constexpr const char* kLoginOk = "ZENDAL_LOGIN_OK";
    // Posted after kLoginOk, in this order, without an object.
    static constexpr const char* kAfterLogin[] = {"reloadAccountBalance", "reloadDZQ", "reloadFVNH5",
                                                  "sendLocalInfoNotice"};

    // The model name of the device's machine identifier, or the identifier itself.
    static std::string getCurrentDeviceModel();
    // The preferences key of a number's agreement flag.
    static std::string agreementKey(const std::string& mobile) { return mobile + "_AGR_FLG"; }

protected:
    std::any serve(const DavedActionRequest& request) override;
};
