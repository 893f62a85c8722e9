#pragma once
// Push messages of the contacts cloud: fetches the pending automatic-sync
// messages when a notification comes, starts the automatic quick sync for
// the signed-in user (or hands the consent text to the host), keeps the
// push token registered, and keeps the serial number of the last
// automatic-sync request ("apsn_auto_sync_sn").
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class CVGetPushMsgEngine;
class CVRegisterDeviceEngine;

inline constexpr const char* kApsnAutoSyncSN = "apsn_auto_sync_sn";

class CVApnsManagerDelegate {
public:
    virtual ~CVApnsManagerDelegate() = default;
    virtual void webContactsChangedOutOfRange(const std::string& /*title*/) {}
};

class CVApnsManager {
public:
    using Completion = std::function<void()>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    static CVApnsManager& sharedManager();

    void processRemoteNotification(const platform::Value& payload);
    void processAutoSyncMessage(const platform::Value& message);
    void processWebContactsChangedOutOfRange(const std::string& title);
    void setApnsDeviceTokenOnCompletionOnError(const std::string& token, Completion completion, ErrorBlock error);
    static void trySetTokenOnCompletionOnError(const std::string& token, Completion completion, ErrorBlock error);
    void failedToRegisterRemoteNotificationOnCompletionOnError(Completion completion, ErrorBlock error);
    void processSyncSDKTokenRegisterOnCompletionOnError(Completion completion, ErrorBlock error);

    std::optional<std::string> autoSyncSN() const;
    // Always replaces the stored value; nothing removes it.
    void setAutoSyncSN(const std::optional<std::string>& serial);
    std::string apnsDeviceToken() const;
    bool isNotificationEnabled() const;
    bool isRequesting() const { return requesting_; }

    std::weak_ptr<CVApnsManagerDelegate> delegate;
    std::shared_ptr<CVGetPushMsgEngine> msgEngine();
    std::shared_ptr<CVRegisterDeviceEngine> registerEngine;

private:
    CVApnsManager() = default;
    bool requesting_ = false;
    std::shared_ptr<CVGetPushMsgEngine> msgEngine_;
    mutable std::mutex mutex_;
    std::optional<std::string> autoSyncSN_;
};
