#pragma once
// The module's two chains on the IPTV platform, started by the start screen:
// the device chain (registration, then the boot switches, which always
// follow) and the user chain (anonymous login, then the phone number's
// login or, when the platform does not know it, its registration). Each
// outcome is a notification by name with no object.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ValueForward.h"

inline constexpr const char* kBootCompleteNotification = "bootCompleteNotification";
inline constexpr const char* kBootErrorCompleteNotification = "bootErrorCompleteNotification";
inline constexpr const char* kAnonymousUserLoginCompleteNotification = "AnonymousUserLoginCompleteNotification";
inline constexpr const char* kLoginErrorNotification = "LoginErrorNotification";

class DUVAManager : public std::enable_shared_from_this<DUVAManager> {
public:
    static constexpr const char* kRegisterPath = "/Kwandel-duva-mobile-api/mobile/register.json";
    static constexpr const char* kBootPath = "/Zorvel/btnfun/findList";
    static constexpr const char* kAnonymousLoginPath = "/box_api/userservice/anonymous/login";
    static constexpr const char* kUserLoginPath = "/box_api/userservice/user/login";
    static constexpr const char* kRegisterUserPath = "/box_api/userservice/registeruser";
    // The keychain item and the keychain-kept access key of the anonymous identity.
    static constexpr const char* kImeiItem = "IMEI";
    static constexpr const char* kAnonymousSKItem = "anonymousSK";

    static std::shared_ptr<DUVAManager> sharedInstance();

    // For callers; the module neither sets nor calls it.
    std::function<void(bool)> IsLoginBlock;

    void registeredMobileInformation();
    void boot();
    void anonymousUserLogin_Mobile();
    void userSuperLogin();
    void userRegistration();
    void userLogin();

    // The device's own identifier, 32 characters, kept in the keychain.
    std::string imei() const;
    // "en0"'s address as "xx:xx:xx:xx:xx:xx", or the text of what failed.
    std::string getMacAddress() const;
    std::string p_getURLWithParametersForHost(const std::string& path, const std::string& host) const;

    // The registration parameters, in the order they are sent.
    platform::Value registrationParameters() const;

private:
    DUVAManager() = default;
    // A user-service reply with code 0 stores its uid and posts the login; other
    // codes run `otherwise`; a reply that is no object, or has no numeric code, ends the chain.
    void handleLoginReply(const platform::Value& reply, const std::function<void()>& otherwise);
    // The login GET; a known number signs in, any other code registers it.
    void loginOrRegister(const platform::Value& parameters);
    void getUserService(const std::string& path, const platform::Value& parameters,
                        std::function<void(const platform::Value&)> onReply);
};
