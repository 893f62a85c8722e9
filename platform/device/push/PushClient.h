#pragma once
// The client of the push service. It keeps what a real client would send to
// its service (the access id, the account, the device token, whether the
// device is registered) in Library/Push/state.json, so a later start sees it,
// and answers registrations with the outcome of the setting
// "device.push_registration" ("success" or "failure") or of what tests set.
// Callbacks run on the main queue. The application key is never logged.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

inline constexpr const char* kPushErrorDomain = "platform.push";

class PushClient {
public:
    using Success = std::function<void(const std::string& tokenText)>;
    using Failure = std::function<void(const Error&)>;

    static PushClient& shared();

    void startAppAppKey(std::uint64_t accessId, const std::string& appKey);
    bool isStarted() const;
    void handleLaunching(const Value& launchOptions);
    // Asks whether the device may register again; the completion is told
    // whether the device was unregistered on purpose.
    void initForReregister(std::function<void(bool unregistered)> completion);
    bool isUnRegisterStatus() const;

    void setAccount(const std::string& account);
    std::string account() const;
    // The token's text is its bytes in lower-case hex.
    void registerDevice(const Bytes& deviceToken, Success success, Failure failure);
    void unRegisterDevice(std::function<void()> success, Failure failure);
    std::optional<std::string> registeredToken() const;

    // Receipt statistics of a remote notification, and the local ones shown in front.
    void handleReceiveNotification(const Value& userInfo);
    std::size_t receivedNotificationCount() const;
    void localNotificationAtFrontEnd(const Value& userInfo, const std::string& userInfoKey, const std::string& userInfoValue);
    void delLocalNotification(const std::string& userInfoKey, const std::string& userInfoValue);
    std::vector<Value> frontEndNotifications() const;

    static std::string deviceTokenText(const Bytes& token);
    // The outcome of the next registrations (tests); nothing: the setting's.
    void setRegistrationOutcome(std::optional<bool> succeeds);
    // Forgets everything, on disk too (tests).
    void reset();

private:
    PushClient();
    void load();
    void save();
    bool succeeds() const;

    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool unsaved_ = false;  // the last save failed: the next use writes the state again
    std::uint64_t accessId_ = 0;
    bool started_ = false, unregistered_ = false;
    std::string account_;
    std::optional<std::string> token_;
    std::size_t received_ = 0, launches_ = 0;
    std::vector<Value> frontEnd_;
    std::optional<bool> outcome_;
};

}  // namespace platform
