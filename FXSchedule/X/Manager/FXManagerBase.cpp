#include "FXSchedule/X/Manager/FXManagerBase.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Manager/FXBackgroundRequest.h"
#include "FXSchedule/X/Manager/FXCallbackContext.h"
#include "FXSchedule/X/Manager/FXCallbackContextManager.h"
#include "FXSchedule/X/Manager/FXManagerSelectorRegistry.h"
#include "FXSchedule/X/Manager/FXOperationStator.h"
#include "FXSchedule/X/NIFAccessor/FXDataInspector.h"

namespace {

bool onPermanentThread() { return FXThreadManager::shareManager()->isPermanentThread(FXThread::current()); }

std::string describe(const std::shared_ptr<FXSessionBase>& session) {
    return session ? session->description() : std::string("(null)");
}

std::string actionNameOf(const std::shared_ptr<FXActionExecutingItem>& item) {
    return item && item->executingAction() ? item->executingAction()->actionName() : std::string("(null)");
}

// Puts the holder's using type back however the scope is left.
class UsingTypeRestorer {
public:
    UsingTypeRestorer(FXSessionBase& session, std::int32_t type) : session_(session), type_(type) {}
    ~UsingTypeRestorer() { session_.setUsingType(type_); }

private:
    FXSessionBase& session_;
    std::int32_t type_;
};

}  // namespace

FXManagerBase::FXManagerBase()
    : m_operationStator(std::make_unique<FXOperationStator>()),
      m_callbackContextManager(FXCallbackContextManager::create()) {
    // The operation-group trigger calls its followers by selector.
    const auto& selector = fxSelector<&FXManagerBase::operationGroupExecuteSuccess>();
    exposeSelector(selector, 1, [](FXObject& self, std::vector<FXId>& args) {
        std::string group;
        if (auto text = std::any_cast<std::string>(&args[0])) group = *text;
        static_cast<FXManagerBase&>(self).operationGroupExecuteSuccess(group);
        return FXId{};
    });
}

FXManagerBase::~FXManagerBase() = default;

std::shared_ptr<FXManagerBase> FXManagerBase::selfManager() {
    return std::static_pointer_cast<FXManagerBase>(shared_from_this());
}

std::string FXManagerBase::description() const {
    return FXFormat("%@<%p>", FXClassName(typeid(*this)), static_cast<const void*>(this));
}

// ----- Set-up -----

void FXManagerBase::registerSessionClass(SessionFactory factory) { m_sessionClass = std::move(factory); }

void FXManagerBase::registerToManagerCenter() { registerToManagerCenterWithPriority(kFXDefaultManagerPriority); }

void FXManagerBase::registerToManagerCenterWithPriority(std::int64_t priority) {
    FXManagerCenter::defaultCenter()->registerManagerWithPriority(selfManager(), priority);
    managerDidRegistered();
    m_registeredToCenter.store(true);
}

void FXManagerBase::markSolo() { m_isSoloManager.store(true); }

void FXManagerBase::checkIfRegistered() {
    if (!m_registeredToCenter.load() && !m_isSoloManager.load())
        FXRaiseMisuse(
            FXFormat("You MUST register manager to managerCenter first! manager class:%@", FXClassName(typeid(*this))));
}

void FXManagerBase::checkSessionClass() {
    if (!m_sessionClass)
        FXRaiseMisuse(FXFormat("You MUST register SubSession class in SubManager's init method! manager class:%@",
                               FXClassName(typeid(*this))));
}

// ----- Sessions -----

std::shared_ptr<FXSessionBase> FXManagerBase::sessionInPool(std::uint32_t sequence) {
    std::lock_guard lock(poolLock_);
    auto it = m_sessionPool.find(sequence);
    return it == m_sessionPool.end() ? nullptr : it->second;
}

std::shared_ptr<FXSessionBase> FXManagerBase::requestOperationSession() {
    checkSessionClass();
    auto session = m_sessionClass();
    session->setHostManager(selfManager());
    auto sequence = m_sessionIDGenerator.numberID().value();
    session->setMainOpSequence(sequence);
    session->onCreate();
    {
        std::lock_guard lock(poolLock_);
        m_sessionPool[sequence] = session;
    }
    FXTRACE_FW(4, "alloc session successfully, sequence[%d]", sequence);
    return session;
}

std::shared_ptr<FXSessionBase> FXManagerBase::requestOperationSessionWithActions(const FXSessionBase::ActionList& items,
                                                                                 const FXSelector& source) {
    if (items.empty()) {
        FXTRACE_FW(1, "General action list is EMPTY, so return nil session object!");
        return nullptr;
    }
    auto session = requestOperationSession();
    session->setGeneralActionList(items);
    session->setRunningState(FXRunningStateCreated);
    session->setExecutingSource(source);
    return session;
}

std::shared_ptr<FXSessionBase> FXManagerBase::requestOperationSessionWithAnonymousAction(
    FXSessionBase::AnonymousAction action) {
    auto session = requestOperationSession();
    session->setAnonymousAction(std::move(action));
    session->setRunningState(FXRunningStateCreated);
    return session;
}

void FXManagerBase::releaseOperationSession(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return;
    std::shared_ptr<FXSessionBase> released;  // destroyed after the lock
    {
        std::lock_guard lock(poolLock_);
        auto it = m_sessionPool.find(sequence);
        if (it != m_sessionPool.end()) {
            released = it->second;
            cleanSessionBeforeRelease(released);
            m_sessionPool.erase(sequence);
        }
    }
    FXTRACE_FW(4, "release session successfully, sequence[%d]", sequence);
}

void FXManagerBase::cleanSessionBeforeRelease(const std::shared_ptr<FXSessionBase>& session) {
    if (session->isBackExecute()) {
        if (auto request = session->backgroundRequest()) request->finishRequest();
    } else if (!m_isSoloManager.load()) {
        FXManagerCenter::defaultCenter()->decreaseExecutingTaskCount();
    }
    session->cleanSession();
}

bool FXManagerBase::isOperationStillRunning(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return false;
    auto session = sessionInPool(sequence);
    if (!session) return false;
    auto state = session->runningState();
    return state != FXRunningStateCanceled && state != FXRunningStateFinished;
}

std::vector<std::uint32_t> FXManagerBase::runningOperations() {
    std::vector<std::uint32_t> sequences;
    std::lock_guard lock(poolLock_);
    for (const auto& [sequence, session] : m_sessionPool) {
        auto state = session->runningState();
        if (state != FXRunningStateCanceled && state != FXRunningStateFinished) sequences.push_back(sequence);
    }
    return sequences;
}

// ----- Running -----

std::uint32_t FXManagerBase::runActionsWithSession(const std::shared_ptr<FXSessionBase>& session) {
    checkIfRegistered();
    if (!session) {
        FXTRACE_FW(1, "Found nil session object!");
        return 0;
    }
    if (!m_isSoloManager.load()) FXManagerCenter::defaultCenter()->increaseExecutingTaskCount();
    {
        std::lock_guard lock(session->runningStateSynchronizer());
        session->setRunningState(FXRunningStateUsing);
        session->setUsingType(FXUsingTypeFramework);
    }
    auto sequence = session->mainOpSequence();
    session->setOriginatorThread(FXThread::current());
    auto thread = FXThreadManager::shareManager()->normalThreadWithSelectIdentifier(session->threadSelectIdentifier());
    session->setActionExecutingThread(thread);
    FXTRACE_FW(3, "start to run actions, session detail[%@]", session->description());
    auto self = selfManager();
    thread->postAndWaitIfCurrent([self, session] { self->startToExecuteAction(session); });
    return sequence;
}

std::uint32_t FXManagerBase::runActionsInBackgroundWithSession(const std::shared_ptr<FXSessionBase>& session) {
    checkIfRegistered();
    if (!session) {
        FXTRACE_FW(1, "Found nil session object!");
        return 0;
    }
    session->setOriginatorThread(FXThread::current());
    session->setActionExecutingThread(FXThreadManager::shareManager()->backgroundThread());
    session->setIsBackExecute(true);
    session->setRunningState(FXRunningStateRunning);
    auto sequence = session->mainOpSequence();
    auto request = FXBackgroundRequest::requestWithSequence(sequence, selfManager());
    FXTRACE_FW(3, "schedule actions in background, session detail[%@]", session->description());
    backgroundQueue()->addOperation(request);
    return sequence;
}

void FXManagerBase::syncRunActionsWithSession(const std::shared_ptr<FXSessionBase>& session) {
    checkIfRegistered();
    if (onPermanentThread())
        FXRaiseMisuse(FXFormat("Sync operation MUST NOT execute on framework thread! session[%@]", describe(session)));
    if (session) session->setSync();
    if (runActionsWithSession(session) != 0) session->syncWait();
}

std::shared_ptr<FXBackgroundQueue> FXManagerBase::backgroundQueue() {
    static auto* queue = new std::shared_ptr<FXBackgroundQueue>(FXBackgroundQueue::create());
    return *queue;
}

// ----- The use transaction -----

std::shared_ptr<FXSessionBase> FXManagerBase::usingOperationSession(std::uint32_t sequence) {
    return beginUsingOperationSessionTransactionUsingType(sequence, FXUsingTypeUser);
}

void FXManagerBase::endUsingOperationSession(const std::shared_ptr<FXSessionBase>& session) {
    if (session) endUsingOperationSessionTransactionUsingType(session, FXUsingTypeUser);
}

std::shared_ptr<FXSessionBase> FXManagerBase::InnerUsingOperationSession(std::uint32_t sequence) {
    return beginUsingOperationSessionTransactionUsingType(sequence, FXUsingTypeFramework);
}

void FXManagerBase::InnerEndUsingOperationSession(const std::shared_ptr<FXSessionBase>& session) {
    if (session) endUsingOperationSessionTransactionUsingType(session, FXUsingTypeFramework);
}

void FXManagerBase::usingSessionCheckUsingType(const std::shared_ptr<FXSessionBase>& session, std::int32_t usingType) {
    if (!onPermanentThread())
        FXRaiseMisuse(FXFormat("You MUST use session in FXThread! session:%@", describe(session)));
    auto holder = session->usingType();
    if (holder == FXUsingTypeNone) return;
    if (usingType == FXUsingTypeFramework) {
        if (holder == FXUsingTypeFramework)
            FXRaiseMisuse(
                FXFormat("FrameworkX exception, using session more than once! session:%@", describe(session)));
        FXRaiseMisuse(
            FXFormat("You may not call endUsingOperationSession after you call usingOperationSession! session:%@",
                     describe(session)));
    }
    if (holder == FXUsingTypeFramework)
        FXRaiseMisuse(
            FXFormat("You MUST NOT call usingOperationSession when the session was passed to you by framework! "
                     "thread:%p, session:%@",
                     static_cast<const void*>(FXThread::current().get()), describe(session)));
    FXRaiseMisuse(FXFormat("You MUST NOT call usingOperationSession more than once! session:%@", describe(session)));
}

void FXManagerBase::endUsingSessionCheckUsingType(const std::shared_ptr<FXSessionBase>& session,
                                                  std::int32_t usingType) {
    auto holder = session->usingType();
    if (holder == usingType) return;
    if (holder == FXUsingTypeNone)
        FXRaiseMisuse(FXFormat("You MUST call usingOperationSession before call endUsingOperationSession! session:%@",
                               describe(session)));
    if (usingType == FXUsingTypeUser)
        FXRaiseMisuse(FXFormat(
            "You MUST NOT call endUsingOperationSession when the session was passed to you by framework! session:%@",
            describe(session)));
    FXRaiseMisuse(FXFormat("FrameworkX exception, try to end user using session! session:%@", describe(session)));
}

std::shared_ptr<FXSessionBase> FXManagerBase::beginUsingOperationSessionTransactionUsingType(std::uint32_t sequence,
                                                                                             std::int32_t usingType) {
    if (!FXIsValidSequence(sequence)) return nullptr;
    std::lock_guard poolLock(poolLock_);
    auto it = m_sessionPool.find(sequence);
    if (it == m_sessionPool.end()) return nullptr;
    auto session = it->second;
    std::lock_guard stateLock(session->runningStateSynchronizer());
    usingSessionCheckUsingType(session, usingType);
    switch (session->runningState()) {
        case FXRunningStateRunning:
            session->setRunningState(FXRunningStateUsing);
            session->setUsingType(usingType);
            session->setActionExecutingThread(FXThread::current());
            return session;
        case FXRunningStateCreated:
        case FXRunningStateUsing: return session;
        default:  // canceled, finished or paused
            return nullptr;
    }
}

void FXManagerBase::endUsingOperationSessionTransactionUsingType(const std::shared_ptr<FXSessionBase>& session,
                                                                 std::int32_t usingType) {
    bool ended = false;
    bool nowPaused = false;
    {
        std::lock_guard lock(session->runningStateSynchronizer());
        endUsingSessionCheckUsingType(session, usingType);
        session->setUsingType(FXUsingTypeNone);
        auto state = session->runningState();
        if (state == FXRunningStateCanceled || state == FXRunningStateFinished) {
            ended = true;
        } else if (state == FXRunningStateUsing) {
            session->setRunningState(FXRunningStateRunning);
        } else if (state == FXRunningStatePausedUsing) {
            session->setRunningState(FXRunningStatePaused);
            nowPaused = true;
        }
    }
    if (nowPaused) resumeWhenHolderEnds(session);
    if (ended) {
        auto sequence = session->mainOpSequence();
        executeFinalLogic(session);
        releaseOperationSession(sequence);
    }
}

// A resume that came while the pausing holder still held the session was left
// waiting; it runs now that the session is really paused.
void FXManagerBase::resumeWhenHolderEnds(const std::shared_ptr<FXSessionBase>& session) {
    {
        std::lock_guard lock(session->pausingSynchronizer());
        if (session->pausingIndicator() != FXPausingResuming) return;
    }
    auto thread = session->actionExecutingThread();
    if (!thread) return;
    auto self = selfManager();
    auto sequence = session->mainOpSequence();
    thread->post([self, sequence] { self->resumeOperationInOriginalThread(sequence); });
}

// ----- Reports from actions -----

void FXManagerBase::actionExecuteSuccess(const std::shared_ptr<FXSessionBase>& session) {
    if (session->usingType() == FXUsingTypeNone)
        FXRaiseMisuse(FXFormat("You MUST call usingOperationSession first! session:%@", describe(session)));
    FXTRACE_FW(3, "action execute successfully, action[%@], sequence[%d], source[%s]",
               actionNameOf(session->currentActionItem()), session->mainOpSequence(), session->executingSource());
    UsingTypeRestorer restore(*session, session->usingType());
    session->setUsingType(FXUsingTypeFramework);
    executeDoneLogicWithError(session, std::nullopt);
    if (session->isCanceled()) {
        FXTRACE_FW(3, "operation canceled, sequence[%d], source[%s]", session->mainOpSequence(),
                   session->executingSource());
        return;
    }
    executeNextAction(session);
}

void FXManagerBase::actionExecuteFailWithError(const std::shared_ptr<FXSessionBase>& session,
                                               const FXOptionalError& error) {
    if (session->usingType() == FXUsingTypeNone)
        FXRaiseMisuse(FXFormat("You MUST call usingOperationSession first! session:%@", describe(session)));
    FXTRACE_FW(3, "action execute failed, action[%@], sequence[%d], source[%s], err[%d]",
               actionNameOf(session->currentActionItem()), session->mainOpSequence(), session->executingSource(),
               error ? error->code : 0);
    {
        UsingTypeRestorer restore(*session, session->usingType());
        session->setUsingType(FXUsingTypeFramework);
        platform::Error failure = error ? *error : platform::Error{kFXFrameworkErrorDomain, kFXFrameworkErrorCode, ""};
        session->setLastActionError(failure);
        executeDoneLogicWithError(session, failure);
        std::lock_guard lock(session->runningStateSynchronizer());
        if (!session->isCanceled()) session->setRunningState(FXRunningStateFinished);
    }
    if (session->isNeedStat())
        m_operationStator->setOperationResultWithIdentifier(FXOperationResultFailed, session->operationIdentifier());
}

void FXManagerBase::actionExecutePause(const std::shared_ptr<FXSessionBase>& session) {
    if (session->executingPosition() != FXExecutingPositionAction) {
        FXTRACE_FW(1, "This method can only be used in action!");
        return;
    }
    {
        std::lock_guard lock(session->pausingSynchronizer());
        auto indicator = session->pausingIndicator();
        if (indicator == FXPausingNone || indicator == FXPausingRequested)
            session->setPausingIndicator(FXPausingPaused);
    }
    std::lock_guard lock(session->runningStateSynchronizer());
    if (session->isCanceled()) return;
    session->setRunningState(FXRunningStatePausedUsing);
    FXTRACE_FW(3, "operation paused in action[%@], waiting for resume, sequence[%d], source[%s]",
               actionNameOf(session->currentActionItem()), session->mainOpSequence(), session->executingSource());
}

// ----- Continued steps -----

void FXManagerBase::continueCallbackArgumentsCountCheckActionExpect(const FXSelector& selector,
                                                                    const std::shared_ptr<FXGeneralActionBase>& action,
                                                                    std::int64_t expect) {
    if (!action)
        FXRaiseMisuse(
            FXFormat("NOT exactly set action or selector when call continueActionExecuting! selector:%s", selector));
    if (action->argumentsCountForSelector(selector) != expect)
        FXRaiseMisuse(FXFormat("continue callback arguments INVALID! action:%@, selector:%s, expect:%d",
                               action->description(), selector, expect));
}

void FXManagerBase::continueActionExecutingWithSelectorWithSessionSequence(
    const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence) {
    continueCallbackArgumentsCountCheckActionExpect(selector, action, 1);
    continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(action, selector, sequence, {});
}

void FXManagerBase::continueActionExecutingWithSelectorWithSessionSequenceWithObject(
    const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
    FXId object) {
    continueCallbackArgumentsCountCheckActionExpect(selector, action, 2);
    continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(action, selector, sequence,
                                                                          {std::move(object)});
}

void FXManagerBase::continueActionExecutingWithSelectorWithSessionSequenceWithObjectWithObject(
    const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence, FXId first,
    FXId second) {
    continueCallbackArgumentsCountCheckActionExpect(selector, action, 3);
    continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(action, selector, sequence,
                                                                          {std::move(first), std::move(second)});
}

void FXManagerBase::continueActionExecutingWithSelectorWithSessionSequenceWithObjectWithObjectWithObject(
    const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence, FXId first,
    FXId second, FXId third) {
    continueCallbackArgumentsCountCheckActionExpect(selector, action, 4);
    continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(
        action, selector, sequence, {std::move(first), std::move(second), std::move(third)});
}

void FXManagerBase::continueActionExecutingCoreWithSelectorWithSessionSequenceWithObjects(
    const std::shared_ptr<FXGeneralActionBase>& action, const FXSelector& selector, std::uint32_t sequence,
    std::vector<FXId> objects) {
    if (objects.size() > 3)
        FXRaiseMisuse(FXFormat("too many object count for selector:%s, count:%d", selector, objects.size()));
    std::shared_ptr<FXThread> thread;
    {
        std::lock_guard lock(poolLock_);
        auto it = m_sessionPool.find(sequence);
        if (it != m_sessionPool.end() && !it->second->isCanceled() &&
            it->second->runningState() != FXRunningStateFinished) {
            thread = it->second->actionExecutingThread();
            FXTRACE_FW(3, "continue to run action[%@] with selector[%s], sequence[%d], source[%s]",
                       action ? action->actionName() : std::string("(null)"), selector, sequence,
                       it->second->executingSource());
        }
    }
    if (!thread) return;
    auto self = selfManager();
    thread->postAndWaitIfCurrent([self, action, selector, sequence, objects = std::move(objects)] {
        self->dispatchActionExecuting(action, selector, sequence, objects);
    });
}

void FXManagerBase::dispatchActionExecuting(const std::shared_ptr<FXGeneralActionBase>& action,
                                            const FXSelector& selector, std::uint32_t sequence,
                                            const std::vector<FXId>& objects) {
    auto session = InnerUsingOperationSession(sequence);
    if (!session) {
        FXTRACE_FW(3, "operation canceled, so no need to continue, selector:%s", selector);
        return;
    }
    auto item = session->currentActionItem();
    if (!item || item->executingAction() != action) {
        FXTRACE_FW(3, "current action is NOT what you want, current:%d", session->currentExecutingIndex());
        InnerEndUsingOperationSession(session);
        return;
    }
    if (!action || !action->respondsToSelector(selector))
        FXRaiseMisuse(
            FXFormat("NOT exactly set action or selector when call continueActionExecuting! selector:%s", selector));
    std::vector<FXId> arguments{FXWrap(session)};
    arguments.insert(arguments.end(), objects.begin(), objects.end());
    action->performSelectorWithObjects(selector, std::move(arguments));
    InnerEndUsingOperationSession(session);
}

// ----- Timers, statistics, inspection -----

std::uint32_t FXManagerBase::scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
    double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats) {
    return m_timerMngr.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        interval, std::move(target), selector, std::move(userInfo), repeats);
}

void FXManagerBase::killTimerWithSequence(std::uint32_t sequence) { m_timerMngr.killTimerWithSequence(sequence); }

void FXManagerBase::killAllTimers() { m_timerMngr.killAllTimers(); }

std::shared_ptr<FXOperationStatInfo> FXManagerBase::fetchOperationStatWithIdentifier(
    const std::optional<std::string>& identifier) {
    return m_operationStator->statInfoCopyWithIdentifier(identifier);
}

void FXManagerBase::clearOperationStatWithIdentifier(const std::string& identifier) {
    m_operationStator->clearStatInfoWithIdentifier(identifier);
}

void FXManagerBase::enableInspectorWithSequenceWithObserver(std::uint32_t sequence,
                                                            const std::shared_ptr<FXDataObserver>& observer) {
    std::lock_guard lock(poolLock_);
    auto it = m_sessionPool.find(sequence);
    if (it != m_sessionPool.end())
        it->second->enableInspectorWithObserver(observer);
    else
        FXDataInspector::triggerOperationFinishedWithObserver(sequence, observer);
}

// ----- Callback registry -----

std::shared_ptr<FXCallbackContext> FXManagerBase::requestCallbackContext() {
    return m_callbackContextManager->requestCallbackContext();
}

std::shared_ptr<FXCallbackContext> FXManagerBase::requestCallbackContextWithSequence(std::uint32_t sequence) {
    return m_callbackContextManager->requestCallbackContextWithSequence(sequence);
}

void FXManagerBase::clearCallbackWithSequence(std::uint32_t sequence) {
    if (sequence == 0) {
        FXTRACE_FW(1, "The sequence to clear is INVALID!");
        return;
    }
    std::shared_ptr<FXObject> target;
    if (auto session = sessionInPool(sequence)) target = session->callbackTarget();
    m_callbackContextManager->clearCallbackWithTargetWithSequence(target.get(), sequence);
}

void FXManagerBase::clearCallbackWithTarget(const FXObject* target) {
    m_callbackContextManager->clearCallbackWithTarget(target);
}

void FXManagerBase::clearAllCallbackRelatedToTarget(const FXObject* target) {
    if (!target) {
        FXTRACE_FW(1, "The target to clear is NIL!");
        return;
    }
    FXManagerCenter::defaultCenter()->triggerManagerClearCallbackWithTargetTask(target);
    if (m_isSoloManager.load()) clearCallbackWithTarget(target);
}

// ----- Cancel, pause and resume -----

void FXManagerBase::cancelOperation(std::uint32_t sequence) {
    cancelOperationInnerWithContextClearFinalLogic(sequence, FXId{}, false);
}

void FXManagerBase::cancelOperationWithContext(std::uint32_t sequence, FXId context) {
    cancelOperationInnerWithContextClearFinalLogic(sequence, std::move(context), false);
}

void FXManagerBase::clearFinalLogicAndCancelOperation(std::uint32_t sequence) {
    cancelOperationInnerWithContextClearFinalLogic(sequence, FXId{}, true);
}

void FXManagerBase::cancelOperationInnerWithContextClearFinalLogic(std::uint32_t sequence, FXId context,
                                                                   bool clearFinalLogic) {
    if (!FXIsValidSequence(sequence)) return;
    std::shared_ptr<FXSessionBase> removed;
    std::shared_ptr<FXObject> target;
    std::string source;
    {
        std::lock_guard poolLock(poolLock_);
        auto it = m_sessionPool.find(sequence);
        if (it == m_sessionPool.end()) return;
        auto session = it->second;
        if (clearFinalLogic) session->clearFinalLogic();
        source = session->executingSource();
        session->disableSession();
        session->setCancelContext(std::move(context));
        target = session->callbackTarget();
        if (session->isNeedStat())
            m_operationStator->setOperationResultWithIdentifier(FXOperationResultFailed,
                                                                session->operationIdentifier());
        std::lock_guard stateLock(session->runningStateSynchronizer());
        switch (session->runningState()) {
            case FXRunningStateUsing:
            case FXRunningStatePausedUsing:
                session->setRunningState(FXRunningStateCanceled);  // the holder finishes the job
                break;
            case FXRunningStateRunning:
            case FXRunningStatePaused:
                session->setRunningState(FXRunningStateCanceled);
                removed = session;
                m_sessionPool.erase(it);
                break;
            default: break;
        }
    }
    if (removed) {
        auto self = selfManager();
        auto thread = removed->actionExecutingThread();
        if (thread)
            thread->post([self, removed] { self->beforeSessionRemoved(removed); });
        else
            beforeSessionRemoved(removed);
    }
    m_callbackContextManager->clearCallbackWithTargetWithSequence(target.get(), sequence);
    FXTRACE_FW(3, "cancel operation success, sequence[%d], source[%s]", sequence,
               source.empty() ? std::string("unknown") : source);
}

void FXManagerBase::cancelOperationWithCallbackTargetWithContext(const FXObject* target, FXId context) {
    if (!target) {
        FXTRACE_FW(1, "The target used to cancel operation is NIL!");
        return;
    }
    auto sequences = m_callbackContextManager->operationSequencesWithTarget(target);
    m_callbackContextManager->clearCallbackWithTarget(target);
    if (!sequences) return;
    for (const auto& sequence : *sequences) cancelOperationWithContext(sequence.value(), context);
}

void FXManagerBase::cancelAllOperationRelatedToCallbackTargetWithContext(const FXObject* target, FXId context) {
    if (!target) {
        FXTRACE_FW(1, "The target used to cancel operation is NIL!");
        return;
    }
    FXManagerCenter::defaultCenter()->triggerManagerCancelOperationWithCallbackTargetTaskWithContext(target, context);
    if (m_isSoloManager.load()) cancelOperationWithCallbackTargetWithContext(target, context);
}

void FXManagerBase::pauseOperation(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return;
    std::lock_guard poolLock(poolLock_);
    auto it = m_sessionPool.find(sequence);
    if (it == m_sessionPool.end()) return;
    auto& session = it->second;
    std::lock_guard pauseLock(session->pausingSynchronizer());
    auto indicator = session->pausingIndicator();
    if (indicator == FXPausingNone || indicator == FXPausingResuming) {
        session->setPausingIndicator(FXPausingRequested);
        FXTRACE_FW(3, "operation will pause. sequence[%d], source[%s]", sequence, session->executingSource());
    } else {
        FXTRACE_FW(3, "operation already paused. sequence[%d], source[%s]", sequence, session->executingSource());
    }
}

void FXManagerBase::resumeOperation(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return;
    std::shared_ptr<FXThread> thread;
    {
        std::lock_guard poolLock(poolLock_);
        auto it = m_sessionPool.find(sequence);
        if (it == m_sessionPool.end()) return;
        auto& session = it->second;
        auto source = session->executingSource();
        FXTRACE_FW(3, "operation will resume. sequence[%d], source[%s]", sequence, source);
        thread = session->actionExecutingThread();
        if (!thread) {
            FXTRACE_FW(1, "original thread NOT found! can NOT resume!");
            return;
        }
        std::lock_guard pauseLock(session->pausingSynchronizer());
        switch (session->pausingIndicator()) {
            case FXPausingRequested:
                session->setPausingIndicator(FXPausingNone);
                FXTRACE_FW(3, "operation easy resumed. sequence[%d], source[%s]", sequence, source);
                return;
            case FXPausingNone:
                FXTRACE_FW(3, "operation NOT be paused. sequence[%d], source[%s]", sequence, source);
                return;
            case FXPausingResuming:
                FXTRACE_FW(3, "operation already be resumed. sequence[%d], source[%s]", sequence, source);
                return;
            default: session->setPausingIndicator(FXPausingResuming); break;
        }
    }
    auto self = selfManager();
    thread->postAndWaitIfCurrent([self, sequence] { self->resumeOperationInOriginalThread(sequence); });
}

void FXManagerBase::resumeOperationInOriginalThread(std::uint32_t sequence) {
    std::shared_ptr<FXSessionBase> session;
    {
        std::lock_guard poolLock(poolLock_);
        auto it = m_sessionPool.find(sequence);
        if (it == m_sessionPool.end()) return;
        session = it->second;
        {
            // Another entry (the holder's end of use, or a second request) got here first.
            std::lock_guard pauseLock(session->pausingSynchronizer());
            if (session->pausingIndicator() != FXPausingResuming) return;
        }
        bool neverStopped = false;
        {
            std::lock_guard stateLock(session->runningStateSynchronizer());
            auto state = session->runningState();
            if (state == FXRunningStatePausedUsing) {
                // Its holder still has it: the resume runs when that use ends.
                FXTRACE_FW(3, "operation resumes when its holder ends using it, sequence[%d], source[%s]", sequence,
                           session->executingSource());
                return;
            }
            if (state == FXRunningStateUsing || state == FXRunningStateRunning) {
                neverStopped = true;  // the pause was seen by a query but the step went on
            } else if (state != FXRunningStatePaused) {
                FXTRACE_FW(1, "session running state NOT paused. session[%@]", session->description());
                return;
            } else {
                session->setRunningState(FXRunningStateUsing);
                session->setUsingType(FXUsingTypeFramework);
            }
        }
        std::lock_guard pauseLock(session->pausingSynchronizer());
        if (session->pausingIndicator() == FXPausingResuming) session->setPausingIndicator(FXPausingNone);
        if (neverStopped) {
            FXTRACE_FW(3, "operation easy resumed. sequence[%d], source[%s]", sequence, session->executingSource());
            return;
        }
    }
    auto item = session->currentActionItem();
    if (item && session->executingPosition() == FXExecutingPositionAction) {
        FXTRACE_FW(4, "operation resumed from action[%@], sequence[%d], source[%s]", actionNameOf(item), sequence,
                   session->executingSource());
        item->executingAction()->resumeActionWithSession(session);
    } else if (item) {
        FXTRACE_FW(4, "operation resumed, next action[%@], sequence[%d], source[%s]", actionNameOf(item), sequence,
                   session->executingSource());
        item->executingAction()->executeActionWithSessionWithHostManager(session, selfManager());
    }
    InnerEndUsingOperationSession(session);
}

void FXManagerBase::beforeSessionRemoved(const std::shared_ptr<FXSessionBase>& session) {
    executeFinalLogic(session);
    cleanSessionBeforeRelease(session);
}

std::int32_t FXManagerBase::getOperationRunningState(std::uint32_t sequence) {
    if (!FXIsValidSequence(sequence)) return FXOperationInvalidSequence;
    std::lock_guard poolLock(poolLock_);
    auto it = m_sessionPool.find(sequence);
    if (it == m_sessionPool.end()) return FXOperationNotFound;
    std::lock_guard stateLock(it->second->runningStateSynchronizer());
    switch (it->second->runningState()) {
        case FXRunningStateCreated: return FXOperationNotStarted;
        case FXRunningStatePausedUsing:
        case FXRunningStatePaused: return FXOperationPaused;
        default: return FXOperationRunning;
    }
}

void FXManagerBase::snapshootOperationsNeedCanceledWhenLogout() {
    std::lock_guard lock(poolLock_);
    std::vector<std::uint32_t> sequences;
    for (const auto& [sequence, session] : m_sessionPool) sequences.push_back(sequence);
    m_needCanceledOperationsWhenLogout = std::move(sequences);
}

std::optional<std::vector<std::uint32_t>> FXManagerBase::needCanceledOperationsWhenLogout() {
    std::lock_guard lock(poolLock_);
    return m_needCanceledOperationsWhenLogout;
}

void FXManagerBase::clearResourceBase() {
    killAllTimers();
    std::optional<std::vector<std::uint32_t>> sequences;
    {
        std::lock_guard lock(poolLock_);
        sequences = std::move(m_needCanceledOperationsWhenLogout);
        m_needCanceledOperationsWhenLogout.reset();
    }
    if (sequences)
        for (auto sequence : *sequences) cancelOperation(sequence);
    m_operationStator->clearAllStatInfo();
}

// ----- The chain -----

void FXManagerBase::startToExecuteAction(const std::shared_ptr<FXSessionBase>& session) {
    if (session->isCanceled()) {
        FXTRACE_FW(3, "operation canceled, sequence[%d], source[%s]", session->mainOpSequence(),
                   session->executingSource());
        InnerEndUsingOperationSession(session);
        return;
    }
    if (auto anonymous = session->anonymousAction()) {
        FXTRACE_FW(3, "execute anonymous action, sequence[%d], source[%s]", session->mainOpSequence(),
                   session->executingSource());
        anonymous(session);
        {
            std::lock_guard lock(session->runningStateSynchronizer());
            if (!session->isCanceled()) session->setRunningState(FXRunningStateFinished);
        }
        InnerEndUsingOperationSession(session);
        return;
    }
    if (auto item = session->currentActionItem()) {
        if (session->isNeedStat()) m_operationStator->addOperationCount(session->operationIdentifier());
        item->executingAction()->executeActionWithSessionWithHostManager(session, selfManager());
        InnerEndUsingOperationSession(session);
        return;
    }
    releaseOperationSession(session->mainOpSequence());
}

void FXManagerBase::executeDoneLogicWithError(const std::shared_ptr<FXSessionBase>& session,
                                              const FXOptionalError& error) {
    auto item = session->currentActionItem();
    session->setExecutingPosition(FXExecutingPositionDoneLogic);
    if (item) {
        if (const auto& block = item->doneLogicBlock()) {
            block(session, error);
        } else if (item->hasDoneLogicExecutingTarget()) {
            // A target that has gone away gets nothing; one that is alive must answer.
            if (auto target = item->doneLogicExecutingTarget()) {
                if (!target->respondsToSelector(item->doneLogic()))
                    FXRaiseMisuse(FXFormat("Done Logic NOT exactly set! item:%@", item->description()));
                FXTRACE_FW(3, "execute done logic[%s], sequence[%d], current action[%@]", item->doneLogic(),
                           session->mainOpSequence(), actionNameOf(item));
                target->performSelectorWithObjects(item->doneLogic(), {FXWrap(session), FXWrapError(error)});
            }
        }
    }
    session->setExecutingPosition(FXExecutingPositionNone);
}

void FXManagerBase::executeNextAction(const std::shared_ptr<FXSessionBase>& session) {
    if (session->isCanceled()) {
        FXTRACE_FW(3, "operation canceled, sequence[%d], source[%s]", session->mainOpSequence(),
                   session->executingSource());
        return;
    }
    auto index = session->currentExecutingIndex() + 1;
    session->setCurrentExecutingIndex(index);
    if (auto item = session->currentActionItem()) {
        bool pauseTaken = false;
        {
            std::lock_guard lock(session->pausingSynchronizer());
            auto indicator = session->pausingIndicator();
            if (indicator == FXPausingRequested) session->setPausingIndicator(FXPausingPaused);
            pauseTaken =
                indicator == FXPausingRequested || indicator == FXPausingPaused || indicator == FXPausingResuming;
        }
        if (pauseTaken) {
            {
                std::lock_guard lock(session->runningStateSynchronizer());
                if (!session->isCanceled()) session->setRunningState(FXRunningStatePausedUsing);
            }
            FXTRACE_FW(3, "operation paused, waiting for resume, next action[%@], sequence[%d], source[%s]",
                       actionNameOf(item), session->mainOpSequence(), session->executingSource());
            return;
        }
        FXTRACE_FW(4, "change to next action[%@], sequence[%d], source[%s]", actionNameOf(item),
                   session->mainOpSequence(), session->executingSource());
        item->executingAction()->executeActionWithSessionWithHostManager(session, selfManager());
        return;
    }
    FXTRACE_FW(4, "no action need to execute, sequence[%d], source[%s]", session->mainOpSequence(),
               session->executingSource());
    {
        std::lock_guard lock(session->runningStateSynchronizer());
        if (!session->isCanceled()) session->setRunningState(FXRunningStateFinished);
    }
    if (session->isNeedStat() && !m_isSoloManager.load()) {
        auto identifier = session->operationIdentifier();
        m_operationStator->setOperationResultWithIdentifier(FXOperationResultSucceeded, identifier);
        FXManagerCenter::defaultCenter()->notifyOperationSuccess(*identifier);
    }
}

void FXManagerBase::executeFinalLogic(const std::shared_ptr<FXSessionBase>& session) {
    session->setExecutingPosition(FXExecutingPositionFinalLogic);
    // Taken and dropped before the call, so that the final logic runs at most once.
    auto target = session->finalLogicTarget();
    auto selector = session->finalLogicSelector();
    session->clearFinalLogic();
    if (target && target->respondsToSelector(selector)) target->performSelectorWithObjects(selector, {FXWrap(session)});
    session->setExecutingPosition(FXExecutingPositionNone);
}

// ----- Hooks -----

void FXManagerBase::endWaitingForEnterBackground() {
    FXManagerCenter::defaultCenter()->endWaitingEnterBackgroundWithManager(selfManager());
}
