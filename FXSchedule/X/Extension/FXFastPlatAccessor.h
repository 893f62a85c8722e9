#pragma once
// The bridge to a fast-platform component outside this system: a component,
// known by an identifier, that executes numbered commands with XML in and out
// and publishes numbered notifications. No such component is part of the
// system; the accessor only checks that one is plugged in, hands commands to
// it and dispatches its notifications to observers on a thread of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXObjectWrappers.h"
#include "FXCore/X/Foundation/FXThread.h"

// What the accessor requires of a plugged-in component. Notification records
// are platform::Notification values whose user information holds "comId"
// (text) and "ntfId" (number).
class FXFastExecuteCommandPattern {
public:
    virtual ~FXFastExecuteCommandPattern() = default;
    // 0 means success; `xmlOut` is the caller's holder, passed through unchanged.
    virtual std::int64_t executeCommandCmdidXmlStringInXmlStringOut(const std::string& comId, std::int64_t cmdId,
                                                                    const FXId& xmlIn, const FXId& xmlOut) = 0;
    // From then on calls `selector` on `observer` with a notification record
    // each time the component publishes that notification.
    virtual void subNotifyNtfidNotificationObserverSelector(const std::string& comId, std::int64_t ntfId,
                                                            const std::shared_ptr<FXObject>& observer,
                                                            const FXSelector& selector) = 0;
};

class FXFastPlatAccessor : public FXObject {
public:
    static std::shared_ptr<FXFastPlatAccessor> defaultAccessor();
    static std::shared_ptr<FXFastPlatAccessor> create();

    std::shared_ptr<FXFastExecuteCommandPattern> fastDelegate() const;
    void setFastDelegate(const std::shared_ptr<FXFastExecuteCommandPattern>& component);  // not owned
    bool isDelegateReady();

    bool executeCommandCmdidInXmlStringOutXmlString(const std::string& comId, std::int64_t cmdId, const FXId& xmlIn,
                                                    const FXId& xmlOut);
    bool executeCommandWithComIdCmdidInXmlStringOutXmlString(const char* comId, std::int64_t cmdId, const FXId& xmlIn,
                                                             const FXId& xmlOut);
    // The observer is kept; its selector takes one notification record.
    void subNotifyNtfidObserverSelector(const std::string& comId, std::int64_t ntfId,
                                        const std::shared_ptr<FXObject>& observer, const FXSelector& selector);
    void subNotifyWithComIdNtfidObserverSelector(const char* comId, std::int64_t ntfId,
                                                 const std::shared_ptr<FXObject>& observer, const FXSelector& selector);
    // The component's entry; delivery happens on fastSpecialedThread.
    void ntfDispatcher(const FXId& notification);
    void ntfDispatcherInSpecialedThread(const FXId& notification);

    const std::shared_ptr<FXThread>& fastSpecialedThread() const { return fastSpecialedThread_; }

private:
    FXFastPlatAccessor();
    void requireReady();

    mutable std::mutex delegateLock_;
    std::weak_ptr<FXFastExecuteCommandPattern> fastDelegate_;
    bool delegateReady_ = false;
    std::mutex mappingLock_;
    std::map<std::string, std::map<std::uint32_t, std::vector<std::shared_ptr<FXRetainSelectorExecutor>>>>
        callbackMapping_;
    std::shared_ptr<FXThread> fastSpecialedThread_;
};
