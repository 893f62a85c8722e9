#pragma once
// Switches automatic sync on or off on the server ("contact/auto/sync/set",
// "contact/auto/sync/unset") and locally, telling observers through three
// notifications (object: an AutoSyncSetMsg) and an optional delegate.
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "SyncLibary/AutoSyncSetMsg.h"
#include "SyncLibary/CVHttpRequest.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

inline constexpr const char* KAutoSyncSetEngineRequestStartNotification = "KAutoSyncSetEngineRequestStartNotification";
inline constexpr const char* KAutoSyncSetEngineRequestFinishNotification = "KAutoSyncSetEngineRequestFinishNotification";
inline constexpr const char* KAutoSyncSetEngineRequestFaildNotification = "KAutoSyncSetEngineRequestFaildNotification";

class CVAutoSyncSetEngineDelegate {
public:
    virtual ~CVAutoSyncSetEngineDelegate() = default;
    virtual void autoSyncSetSuccess(const std::string& /*text*/) {}
    virtual void autoSyncSetFailWithStr(long long /*code*/, const std::string& /*text*/) {}
};

class CVAutoSyncSetEngine : public CVHttpRequestDelegate, public std::enable_shared_from_this<CVAutoSyncSetEngine> {
public:
    using Handler = std::function<void(const AutoSyncSetMsg& msg, const platform::Value& userInfo)>;

    static std::shared_ptr<CVAutoSyncSetEngine> share();
    static void release();
    // One handler per notification, from any sender; removeObserver ends them.
    static void addObserverStartSelectorFinishSelectorFaildSelector(const void* observer, Handler start, Handler finish,
                                                                  Handler faild);
    static void removeObserver(const void* observer);
    ~CVAutoSyncSetEngine() override;

    void setAutoSyncStateAlertType(bool open, long alertType);
    void setAutoSyncStateWithoutAlertType(bool open) { setAutoSyncStateAlertType(open, 0); }
    void autosynset(bool open) { setAutoSyncStateAlertType(open, 0); }
    void cancel();
    bool checkShouldOpen();
    void httpSucceeded(const std::string& text);
    void httpFailedMessage(long long code, const std::string& text);
    void clearMapWithCompletion(std::function<void()> completion);

    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void httpRequestFail(long long code) override;

    bool isRunning() const { return running_; }
    bool isOpen = false;
    long alertType = 0;
    std::shared_ptr<CVHttpRequest> request;
    std::weak_ptr<CVAutoSyncSetEngineDelegate> delegate;

private:
    CVAutoSyncSetEngine() = default;
    void post(const char* name, const AutoSyncSetMsg& msg, const platform::Value& userInfo);
    std::atomic<bool> running_{false};
};
