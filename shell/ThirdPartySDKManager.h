#pragma once
// The application's side of the cloud client's set-up: its trace log and
// configuration items, its managers, its login server and the single sign-on
// with the application's own phone number and token. Main thread.
#include <functional>
#include <memory>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

class FXBlockTarget;
class NimbraSsoLoginInput;

class ThirdPartySDKManager : public std::enable_shared_from_this<ThirdPartySDKManager> {
public:
    static std::shared_ptr<ThirdPartySDKManager> defaultManager();

    // The set-up and the sign-on; the home screens call it when they load.
    void nimbraSDKLogin();
    // The single sign-on's input with the signed-in user's number and token:
    // the same values wherever the application signs on.
    static std::shared_ptr<NimbraSsoLoginInput> ssoLoginInput();
    // The sign-on's result dictionary; moves itself to the main thread first.
    void nimbraLoginCallbackSelector(const FXId& result);
    // Trace configuration (locked after the first call of the process) and
    // the configuration items.
    void FXTraceConfig();
    void IMLogin() {}
    // Calls `then` on the main thread once the signed-in user is signed on to
    // the cloud: at once when they are, else when the sign-on in flight (or
    // one started now) ends, with false when it failed. A screen opened right
    // after a change of user would otherwise ask the cloud with the previous
    // user's account.
    void whenSignedOn(std::function<void(bool)> then);

    // How many sign-ons this process started.
    int signOnsStarted() const { return signOns_; }

private:
    ThirdPartySDKManager() = default;
    int signOns_ = 0;
    // Sign-ons started and not yet answered, and who waits for their end.
    int pending_ = 0;
    std::vector<std::function<void(bool)>> waiters_;
    void answerWaiters(bool signedOn);
    // The sign-on's callback target: the login client calls back by selector.
    std::shared_ptr<FXBlockTarget> callbackTarget_;
};
