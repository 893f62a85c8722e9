#pragma once
// The base of every cloud manager. Each public operation becomes a session of
// the manager's session class holding a list of shared actions; the manager
// keeps live sessions in a pool by sequence, runs their steps on the
// framework's worker threads, arbitrates who may touch a session (the use
// transaction), runs each step's done logic and then the next step, ends the
// operation with its final logic and releases the session. Managers live for
// the process and register with the manager centre, which fans application
// events out to them through the hooks below.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXNumberIDGenerator.h"
#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXTimerSuite.h"
#include "FXSchedule/X/Manager/FXCancelable.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"

class FXBackgroundQueue;
class FXCallbackContext;
class FXCallbackContextManager;
class FXDataObserver;
class FXMessage;
class FXOperationStatInfo;
class FXOperationStator;

// The public running state of an operation.
enum FXOperationRunningState : std::int32_t {
    FXOperationNotStarted = 0,
    FXOperationRunning = 1,
    FXOperationPaused = 2,
    FXOperationNotFound = 3,
    FXOperationInvalidSequence = 4,
};

inline constexpr std::int64_t kFXDefaultManagerPriority = 5;
inline constexpr std::int64_t kFXFrameworkErrorCode = 2081911;
inline constexpr const char* kFXFrameworkErrorDomain = "FXFramework";

class FXManagerBase : public FXObject, public FXCancelable {
public:
    using SessionFactory = std::function<std::shared_ptr<FXSessionBase>()>;

    FXManagerBase();
    ~FXManagerBase() override;

    // ----- Set-up -----
    template <class Session>
    void registerSessionClass() {
        registerSessionClass([] { return std::static_pointer_cast<FXSessionBase>(std::make_shared<Session>()); });
    }
    void registerSessionClass(SessionFactory factory);
    void registerToManagerCenter();
    void registerToManagerCenterWithPriority(std::int64_t priority);
    void markSolo();
    bool isSoloManager() const { return m_isSoloManager.load(); }
    bool isRegisteredToCenter() const { return m_registeredToCenter.load(); }
    void checkIfRegistered();
    void checkSessionClass();

    // ----- Sessions -----
    std::shared_ptr<FXSessionBase> requestOperationSession();
    // nullptr (and no session) for an empty list. `source` names the calling operation in traces.
    std::shared_ptr<FXSessionBase> requestOperationSessionWithActions(const FXSessionBase::ActionList& items,
                                                                      const FXSelector& source);
    std::shared_ptr<FXSessionBase> requestOperationSessionWithAnonymousAction(FXSessionBase::AnonymousAction action);
    void releaseOperationSession(std::uint32_t sequence);
    void cleanSessionBeforeRelease(const std::shared_ptr<FXSessionBase>& session);
    bool isOperationStillRunning(std::uint32_t sequence);
    // The sequences of the operations still running, in ascending order.
    std::vector<std::uint32_t> runningOperations();

    // ----- Running; 0 means nothing was started -----
    std::uint32_t runActionsWithSession(const std::shared_ptr<FXSessionBase>& session);
    std::uint32_t runActionsInBackgroundWithSession(const std::shared_ptr<FXSessionBase>& session);
    // Blocks the caller (never a framework thread) until the session is
    // released; steps that wait for the main loop must not be run this way
    // from the main thread.
    void syncRunActionsWithSession(const std::shared_ptr<FXSessionBase>& session);

    // ----- The use transaction -----
    std::shared_ptr<FXSessionBase> usingOperationSession(std::uint32_t sequence);
    void endUsingOperationSession(const std::shared_ptr<FXSessionBase>& session);
    std::shared_ptr<FXSessionBase> InnerUsingOperationSession(std::uint32_t sequence);
    void InnerEndUsingOperationSession(const std::shared_ptr<FXSessionBase>& session);
    std::shared_ptr<FXSessionBase> beginUsingOperationSessionTransactionUsingType(std::uint32_t sequence,
                                                                                  std::int32_t usingType);
    void endUsingOperationSessionTransactionUsingType(const std::shared_ptr<FXSessionBase>& session,
                                                      std::int32_t usingType);
    void usingSessionCheckUsingType(const std::shared_ptr<FXSessionBase>& session, std::int32_t usingType);
    void endUsingSessionCheckUsingType(const std::shared_ptr<FXSessionBase>& session, std::int32_t usingType);

    // ----- Reports from actions, while the reporter holds the session -----
    void actionExecuteSuccess(const std::shared_ptr<FXSessionBase>& session);
    void actionExecuteFailWithError(const std::shared_ptr<FXSessionBase>& session, const FXOptionalError& error);
    void actionExecutePause(const std::shared_ptr<FXSessionBase>& session);

    // ----- Continuing a step on its thread; the selector takes the session and then the objects -----
    void continueActionExecutingWithSelectorWithSessionSequence(const std::shared_ptr<FXGeneralActionBase>& action,
                                                                const FXSelector& selector, std::uint32_t sequence);
    void continueActionExecutingWithSelectorWithSessionSequenceWithObject(
        const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
        FXId object);
    void continueActionExecutingWithSelectorWithSessionSequenceWithObjectWithObject(
        const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
        FXId first, FXId second);
    void continueActionExecutingWithSelectorWithSessionSequenceWithObjectWithObjectWithObject(
        const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
        FXId first, FXId second, FXId third);
    void continueCallbackArgumentsCountCheckActionExpect(const FXSelector& selector,
                                                         const std::shared_ptr<FXGeneralActionBase>& action,
                                                         std::int64_t expect);
    void continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(
        const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
        std::vector<FXId> objects);

    // ----- Timers, statistics, inspection -----
    std::uint32_t scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats);
    void killTimerWithSequence(std::uint32_t sequence);
    void killAllTimers();
    std::shared_ptr<FXOperationStatInfo> fetchOperationStatWithIdentifier(const std::optional<std::string>& identifier);
    void clearOperationStatWithIdentifier(const std::string& identifier);
    void enableInspectorWithSequenceWithObserver(std::uint32_t sequence,
                                                 const std::shared_ptr<FXDataObserver>& observer);

    // ----- Callback registry -----
    std::shared_ptr<FXCallbackContext> requestCallbackContext();
    std::shared_ptr<FXCallbackContext> requestCallbackContextWithSequence(std::uint32_t sequence);
    // The operation keeps running but calls back nobody.
    void clearCallbackWithSequence(std::uint32_t sequence);
    // Targets are known by address only, so these may be called from the target's destructor.
    virtual void clearCallbackWithTarget(const FXObject* target);
    void clearAllCallbackRelatedToTarget(const FXObject* target);

    // ----- Cancel, pause and resume -----
    void cancelOperation(std::uint32_t sequence) override;
    void cancelOperationWithContext(std::uint32_t sequence, FXId context);
    void clearFinalLogicAndCancelOperation(std::uint32_t sequence);
    void cancelOperationInnerWithContextClearFinalLogic(std::uint32_t sequence, FXId context, bool clearFinalLogic);
    virtual void cancelOperationWithCallbackTargetWithContext(const FXObject* target, FXId context);
    void cancelAllOperationRelatedToCallbackTargetWithContext(const FXObject* target, FXId context);
    void pauseOperation(std::uint32_t sequence);
    void resumeOperation(std::uint32_t sequence);
    void resumeOperationInOriginalThread(std::uint32_t sequence);
    void beforeSessionRemoved(const std::shared_ptr<FXSessionBase>& session);
    std::int32_t getOperationRunningState(std::uint32_t sequence);
    void snapshootOperationsNeedCanceledWhenLogout();
    void clearResourceBase();
    std::optional<std::vector<std::uint32_t>> needCanceledOperationsWhenLogout();

    // ----- The chain -----
    void startToExecuteAction(const std::shared_ptr<FXSessionBase>& session);
    void executeDoneLogicWithError(const std::shared_ptr<FXSessionBase>& session, const FXOptionalError& error);
    void executeNextAction(const std::shared_ptr<FXSessionBase>& session);
    void executeFinalLogic(const std::shared_ptr<FXSessionBase>& session);

    // ----- Life-cycle hooks, called by the manager centre -----
    virtual void managerDidRegistered() {}
    virtual void netReachableNotification(std::int32_t state) { (void)state; }
    virtual void callMonitorNotificationWithIDWithEvent(const FXId& callID, std::uint64_t event) {
        (void)callID;
        (void)event;
    }
    virtual void audioRouteChangeNotification(std::int32_t event) { (void)event; }
    virtual void applicationDidLogin(const FXId& extendInfo) { (void)extendInfo; }
    virtual void applicationWillLogout() {}
    virtual void applicationDidLogout() {}
    virtual void clearResource() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void receiveBroadcastMessageFrom(const std::shared_ptr<FXMessage>& message,
                                             const std::shared_ptr<FXManagerBase>& sender) {
        (void)message;
        (void)sender;
    }
    virtual void operationGroupExecuteSuccess(const std::string& groupIdentifier) { (void)groupIdentifier; }
    virtual bool isNeedWaitWhenEnterBackground() { return false; }
    void endWaitingForEnterBackground();

    // The queue of background runs shared by all managers.
    static std::shared_ptr<FXBackgroundQueue> backgroundQueue();

    std::string description() const override;

protected:
    std::shared_ptr<FXManagerBase> selfManager();

private:
    std::shared_ptr<FXSessionBase> sessionInPool(std::uint32_t sequence);
    void resumeWhenHolderEnds(const std::shared_ptr<FXSessionBase>& session);
    void dispatchActionExecuting(const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector,
                                 std::uint32_t sequence, const std::vector<FXId>& objects);

    SessionFactory m_sessionClass;
    FXNumberIDGenerator m_sessionIDGenerator{true};
    std::recursive_mutex poolLock_;
    std::map<std::uint32_t, std::shared_ptr<FXSessionBase>> m_sessionPool;
    FXTimerSuite m_timerMngr;
    std::atomic<bool> m_registeredToCenter{false};
    std::unique_ptr<FXOperationStator> m_operationStator;
    std::atomic<bool> m_isSoloManager{false};
    std::optional<std::vector<std::uint32_t>> m_needCanceledOperationsWhenLogout;
    std::shared_ptr<FXCallbackContextManager> m_callbackContextManager;
};
