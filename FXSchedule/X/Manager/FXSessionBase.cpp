/*
 * Carries one operation from setup to cleanup: onCreate obtains the callback context from the host
 * manager, the add methods attach logic to items of the action list, performCallback delivers a
 * result for the item at the current index, and cleanSession empties the record. Done logic steers
 * the run by storing a new current index, for which actionFlowCheck must pass first. The plain
 * getters copy fields out under fieldsLock_, so their results stay usable while another thread
 * cleans the session. The host manager and the sequence must be set before onCreate, and the
 * action list before logic is attached to an action.
 */
#include "FXSchedule/X/Manager/FXSessionBase.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"
#include "FXSchedule/X/Manager/FXBackgroundRequest.h"
#include "FXSchedule/X/Manager/FXCallbackContext.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXDataInspector.h"

namespace {
// Builds the keys of callbackSurpressedActions_. Storing and looking up must both go through here,
// or the texts would not match.
std::string addressText(const void* object) { return FXFormat("%p", object); }
}  // namespace

FXSessionBase::FXSessionBase() = default;

FXSessionBase::~FXSessionBase() = default;

// ----- Setting up -----

void FXSessionBase::setCallbackTarget(const std::shared_ptr<FXObject>& target) {
    // Without a context the target is dropped silently, so this works only once onCreate or
    // setCallbackContext has supplied one.
    if (auto context = callbackContext()) context->setCallbackTarget(target);
}

std::shared_ptr<FXObject> FXSessionBase::callbackTarget() const {
    // The local shared_ptr keeps the context alive between the null test and the call, even if
    // cleanSession drops the field meanwhile.
    auto context = callbackContext();
    return context ? context->callbackTarget() : nullptr;
}

void FXSessionBase::setCallbackSelector(const FXSelector& selector) {
    if (auto context = callbackContext()) context->setCallbackSelector(selector);
}

FXSelector FXSessionBase::callbackSelector() const {
    auto context = callbackContext();
    // Having no context reads as an empty selector, which performCallback takes as nothing to
    // call.
    return context ? context->callbackSelector() : FXSelector();
}

// Matches by pointer identity and returns the first hit. If one action object sits at positions 1
// and 3, the item at 1 is returned and the one at 3 cannot be reached this way. Null items are
// skipped, and no match gives nullptr.
std::shared_ptr<FXActionExecutingItem> FXSessionBase::firstItemOfAction(
    const std::shared_ptr<FXGeneralActionBase>& action) const {
    std::lock_guard lock(fieldsLock_);
    for (const auto& item : generalActionList_)
        if (item && item->executingAction() == action) return item;
    return nullptr;
}

void FXSessionBase::addDoneLogicWithTargetForAction(const FXSelector& selector, const std::shared_ptr<FXObject>& target,
                                                    const std::shared_ptr<FXGeneralActionBase>& action) {
    auto item = firstItemOfAction(action);
    // A missing item is a programming error and is raised, not ignored. The lines below
    // dereference item, so they count on FXRaiseMisuse not returning.
    if (!item)
        FXRaiseMisuse(FXFormat("add done logic to a non-exist action in session! logic:%s, action:%@", selector,
                               action ? action->description() : std::string("(null)")));
    item->setDoneLogic(selector);
    item->setDoneLogicExecutingTarget(target);
}

void FXSessionBase::addDoneLogicForAction(FXActionExecutingItem::DoneLogicBlock block,
                                          const std::shared_ptr<FXGeneralActionBase>& action) {
    auto item = firstItemOfAction(action);
    if (!item)
        FXRaiseMisuse(FXFormat("add done logic to a non-exist action in session! logicBlock:%@, action:%@",
                               block ? "<block>" : "(null)", action ? action->description() : std::string("(null)")));
    // Moved only after the lookup has passed, since the message above still tests whether the
    // block is set.
    item->setDoneLogicBlock(std::move(block));
}

// performCallback later runs the adapter on results of this action. If the action is listed twice,
// only its first item gets the adapter.
void FXSessionBase::addCallbackAdapterForAction(FXActionExecutingItem::CallbackAdapter adapter,
                                                const std::shared_ptr<FXGeneralActionBase>& action) {
    auto item = firstItemOfAction(action);
    if (!item)
        FXRaiseMisuse(FXFormat("add callback adapter to a non-exist action in session! adapter:%@, action:%@",
                               adapter ? "<block>" : "(null)", action ? action->description() : std::string("(null)")));
    item->setCallbackAdapter(std::move(adapter));
}

// Calls add up: earlier entries stay and duplicates collapse until cleanSession clears the set.
// Unlike in the add methods above, the action need not be in the list.
void FXSessionBase::surpressCallbackInActions(const std::vector<std::shared_ptr<FXGeneralActionBase>>& actions) {
    std::lock_guard lock(fieldsLock_);
    for (const auto& action : actions) callbackSurpressedActions_.insert(addressText(action.get()));
}

void FXSessionBase::addFinalLogicWithTarget(const FXSelector& selector, const std::shared_ptr<FXObject>& target) {
    {
        // Both fields change in one lock hold so that a concurrent clearFinalLogic cannot leave
        // only one of them set.
        std::lock_guard lock(fieldsLock_);
        finalLogicSelector_ = selector;
        finalLogicTarget_ = target;
    }
    // Checked outside the lock because respondsToSelector and description run the target's own
    // code. A null target is accepted without a check.
    if (target && !target->respondsToSelector(selector))
        FXRaiseMisuse(FXFormat("final logic NOT exactly set! logic:%s, target:%@", selector, target->description()));
}

void FXSessionBase::markAsFastRelatedOperation() {
    // Replaces a thread identifier set earlier; cleanSession removes it again.
    setThreadSelectIdentifier(std::string(kFXFastSpecialedThreadIdentifier));
}

void FXSessionBase::enableInspectorWithObserver(const std::shared_ptr<FXDataObserver>& observer) {
    std::lock_guard lock(fieldsLock_);
    // The first inspector wins, and a second call ignores its observer. Test and creation share
    // one lock hold so that two threads cannot both create one.
    if (dataInspector_) return;
    dataInspector_ = FXDataInspector::inspector();
    dataInspector_->setObserver(observer);
}

// ----- During the run -----

void FXSessionBase::performCallback(const FXId& object) {
    auto context = callbackContext();
    // An operation may run without a target or selector; it then gets no callback, and nothing is
    // traced.
    if (!context || !context->callbackTarget() || context->callbackSelector().empty()) return;

    // The list is a copy, so the bounds check and the access below see the same size even if the
    // session is cleaned in between.
    auto list = generalActionList();
    auto index = currentExecutingIndex();
    // The index can be -1 after backToTheFirstAction, or point into a list that has since been
    // emptied. The signed comparison catches both before the cast to size_t.
    if (index < 0 || index >= static_cast<std::int64_t>(list.size())) {
        FXTRACE_FW(1, "currentExecutingIndex invalid:%d, sequence:%d", index, mainOpSequence());
        return;
    }
    auto item = list[static_cast<std::size_t>(index)];
    auto action = item->executingAction();
    bool surpressed = false;
    {
        // The lock covers just the lookup. The adapter and the callback below may call back into
        // this session, and fieldsLock_ is not recursive.
        std::lock_guard lock(fieldsLock_);
        surpressed = callbackSurpressedActions_.count(addressText(action.get())) != 0;
    }
    if (surpressed) {
        FXTRACE_FW(4, "Callback has been surpresed in action:%@, sequence:%d", action, mainOpSequence());
        return;
    }
    FXId result = object;
    if (const auto& adapter = item->callbackAdapter()) {
        result = adapter(object, std::static_pointer_cast<FXSessionBase>(shared_from_this()));
        // The adapter can cancel this one callback by returning the marker, whereas
        // surpressCallbackInActions silences the action for the whole run.
        if (FXNoCallbackThisTime::isMarker(result)) {
            FXTRACE_FW(4, "Callback has been surpresed after adapting in action:%@, sequence:%d", action,
                       mainOpSequence());
            return;
        }
    }
    // Framework threads live for the process, so a callback sent to one always arrives.
    auto origin = originatorThread();
    // A null origin, meaning the thread was never set or is gone, and a thread that is not
    // permanent both take the branch without a thread argument.
    if (origin && FXThreadManager::shareManager()->isPermanentThread(origin))
        context->performCallbackOnThread(result, origin);
    else
        context->performCallback(result);
}

void FXSessionBase::inspectDataWithKey(const FXId& value, const std::string& key) {
    // No inspector means inspection is off, and the value is dropped.
    if (auto inspector = dataInspector()) inspector->dataValueForKey(value, key);
}

// Gate for the flow methods below. A call from done logic passes; the same call from final logic,
// after a failed action or once canceled traces a message, and the caller then leaves the index as
// it was.
bool FXSessionBase::actionFlowCheck() {
    if (executingPosition() != FXExecutingPositionDoneLogic) {
        FXTRACE_FW(1, "can NOT change action flow when not in DoneLogic!");
        return false;
    }
    if (lastActionError()) {
        FXTRACE_FW(1, "can NOT change action flow when action failed!");
        return false;
    }
    if (isCanceled()) {
        FXTRACE_FW(1, "can NOT change action flow when session canceled!");
        return false;
    }
    return true;
}

std::string FXSessionBase::sourceName() const {
    auto source = executingSource();
    return source.empty() ? std::string("unknown") : source;
}

void FXSessionBase::backToTheFirstAction() {
    if (!actionFlowCheck()) return;
    // One before the first item, so that an advance by one lands on index 0.
    setCurrentExecutingIndex(-1);
    FXTRACE_FW(3, "operation[%s] back to the first action, sequence[%d]", sourceName(), mainOpSequence());
}

void FXSessionBase::backToPreviousAction() {
    if (!actionFlowCheck()) return;
    setCurrentExecutingIndex(currentExecutingIndex() - 1);
    FXTRACE_FW(3, "operation[%s] back to previous action, sequence[%d]", sourceName(), mainOpSequence());
}

void FXSessionBase::forwardToTheLastAction() {
    if (!actionFlowCheck()) return;
    auto count = static_cast<std::int64_t>(generalActionList().size());
    // At the last action the index stays put, as storing count - 2 would lead to the last action
    // again.
    if (currentExecutingIndex() == count - 1) {
        FXTRACE_FW(1, "current action was already the last action!");
        return;
    }
    // One before the last item: with 5 actions this stores 3, and an advance by one gives 4.
    setCurrentExecutingIndex(count - 2);
    FXTRACE_FW(3, "operation[%s] forward to the last action, sequence[%d]", sourceName(), mainOpSequence());
}

void FXSessionBase::skipNextAction() {
    if (!actionFlowCheck()) return;
    auto count = static_cast<std::int64_t>(generalActionList().size());
    if (currentExecutingIndex() == count - 1) {
        FXTRACE_FW(1, "NO next action, as current action was the last action!");
        return;
    }
    // Stores the next index as if that action had already run. From index 1 of 5 actions the value
    // becomes 2, and an advance by one gives 3, so 2 is passed over.
    setCurrentExecutingIndex(currentExecutingIndex() + 1);
    FXTRACE_FW(3, "operation[%s] skip next action, sequence[%d]", sourceName(), mainOpSequence());
}

void FXSessionBase::skipAllTheRestAction() {
    if (!actionFlowCheck()) return;
    auto count = static_cast<std::int64_t>(generalActionList().size());
    if (currentExecutingIndex() == count - 1) {
        FXTRACE_FW(1, "NO next action, as current action was the last action!");
        return;
    }
    // With 5 actions this stores 4, and an advance by one gives 5, past the end of the list.
    setCurrentExecutingIndex(count - 1);
    FXTRACE_FW(3, "operation[%s] skip all the rest actions, sequence[%d]", sourceName(), mainOpSequence());
}

void FXSessionBase::jumpToAction(const std::shared_ptr<FXGeneralActionBase>& action) {
    if (!actionFlowCheck()) return;
    auto list = generalActionList();
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Compares pointers and stops at the first match, which may lie before or after the
        // current action, so jumps work in both directions.
        if (list[k]->executingAction() == action) {
            // One before the match: an action found at index 3 stores 2, and one at index 0 stores
            // -1.
            setCurrentExecutingIndex(static_cast<std::int64_t>(k) - 1);
            FXTRACE_FW(3, "operation[%s] jump to action[%@], sequence[%d]", sourceName(), action, mainOpSequence());
            return;
        }
    }
    FXTRACE_FW(1, "can NOT find identified action!");
}

// ----- Derived properties -----

bool FXSessionBase::isCanceled() const { return runningState() == FXRunningStateCanceled; }

bool FXSessionBase::isPaused() {
    std::lock_guard lock(pausingSynchronizer_);
    // Requested (1) becomes Paused (2) and the answer is true. Resuming (3) still counts as
    // paused; only None (0) gives false. The lock keeps setPausingIndicator from slipping in
    // between test and store.
    if (pausingIndicator_ == FXPausingRequested) pausingIndicator_ = FXPausingPaused;
    return pausingIndicator_ != FXPausingNone;
}

bool FXSessionBase::isNeedStat() const {
    auto identifier = operationIdentifier();
    return identifier && !identifier->empty();
}

std::shared_ptr<FXActionExecutingItem> FXSessionBase::currentActionItem() const {
    // Read before the lock is taken, so it may no longer fit the list. After cleanSession, for
    // example, index 0 meets an empty list and the result is nullptr.
    auto index = currentExecutingIndex();
    std::lock_guard lock(fieldsLock_);
    if (index < 0 || index >= static_cast<std::int64_t>(generalActionList_.size())) return nullptr;
    return generalActionList_[static_cast<std::size_t>(index)];
}

// ----- Hooks -----

void FXSessionBase::onCreate() {
    // The context is requested by sequence, so setMainOpSequence must come first. Without a live
    // manager no context is set here.
    if (auto manager = hostManager()) setCallbackContext(manager->requestCallbackContextWithSequence(mainOpSequence()));
}

// ----- Used by the manager -----

void FXSessionBase::setSync() { syncOperation_.store(true); }

void FXSessionBase::syncWait() {
    // An operation not marked by setSync does not block, nor does one whose end came before this
    // call.
    if (!syncOperation_.load()) return;
    std::unique_lock lock(syncWaitLock_);
    // The predicate is tested again after each wakeup, so a spurious one does not end the wait.
    syncWaitCond_.wait(lock, [this] { return !syncOperation_.load(); });
}

void FXSessionBase::syncEndWait() {
    // The flag changes under the waiters' lock; otherwise a waiter could test it, miss the
    // notification and sleep on.
    std::lock_guard lock(syncWaitLock_);
    syncOperation_.store(false);
    syncWaitCond_.notify_all();
}

void FXSessionBase::operationFinished() {
    if (auto inspector = dataInspector()) inspector->operationFinished(mainOpSequence());
}

void FXSessionBase::cleanSession() {
    // Subclass cleanup comes first, while the base fields still hold their values.
    cleanCustomSession();
    operationFinished();
    // Zeroed only after operationFinished has passed the sequence to the inspector.
    mainOpSequence_.store(0);
    {
        // Released outside the lock: their destructors may run arbitrary code.
        std::shared_ptr<FXDataInspector> inspector;
        ActionList list;
        AnonymousAction anonymous;
        std::shared_ptr<FXCallbackContext> context;
        FXId cancelContext;
        {
            std::lock_guard lock(fieldsLock_);
            inspector = std::move(dataInspector_);
            list = std::move(generalActionList_);
            anonymous = std::move(anonymousAction_);
            context = std::move(callbackContext_);
            cancelContext = std::move(cancelContext_);
            // A moved-from vector or function has no guaranteed content, so the fields are also
            // reset explicitly.
            dataInspector_.reset();
            generalActionList_.clear();
            anonymousAction_ = nullptr;
            callbackContext_.reset();
            cancelContext_.reset();
            callbackSurpressedActions_.clear();
            lastActionError_.reset();
            threadSelectIdentifier_.reset();
            // This and the next three are weak references, so resetting them destroys no manager,
            // thread or request under the lock.
            hostManager_.reset();
            originatorThread_.reset();
            actionExecutingThread_.reset();
            backgroundRequest_.reset();
            executingSource_.clear();
            operationIdentifier_.reset();
        }
    }
    currentExecutingIndex_.store(0);
    isBackExecute_.store(false);
    // A waiter not released earlier is woken here, after the fields have been emptied.
    if (syncOperation_.load()) syncEndWait();
}

void FXSessionBase::disableSession() { disableCustomSession(); }

// ----- Accessors -----

std::shared_ptr<FXManagerBase> FXSessionBase::hostManager() const { return read(hostManager_).lock(); }

void FXSessionBase::setHostManager(const std::shared_ptr<FXManagerBase>& manager) { write(hostManager_, manager); }

// The vector is a copy that can be walked without a lock, but the items in it are shared with the
// session.
FXSessionBase::ActionList FXSessionBase::generalActionList() const { return read(generalActionList_); }

void FXSessionBase::setGeneralActionList(ActionList list) { write(generalActionList_, std::move(list)); }

std::shared_ptr<FXThread> FXSessionBase::originatorThread() const { return read(originatorThread_).lock(); }

void FXSessionBase::setOriginatorThread(const std::shared_ptr<FXThread>& thread) { write(originatorThread_, thread); }

std::shared_ptr<FXThread> FXSessionBase::actionExecutingThread() const { return read(actionExecutingThread_).lock(); }

void FXSessionBase::setActionExecutingThread(const std::shared_ptr<FXThread>& thread) {
    write(actionExecutingThread_, thread);
}

std::shared_ptr<FXBackgroundRequest> FXSessionBase::backgroundRequest() const {
    return read(backgroundRequest_).lock();
}

void FXSessionBase::setBackgroundRequest(const std::shared_ptr<FXBackgroundRequest>& request) {
    write(backgroundRequest_, request);
}

std::int32_t FXSessionBase::runningState() const { return runningState_.load(); }

void FXSessionBase::setRunningState(std::int32_t state) {
    std::lock_guard lock(runningStateSynchronizer_);
    runningState_.store(state);
}

std::int32_t FXSessionBase::usingType() const { return usingType_.load(); }

void FXSessionBase::setUsingType(std::int32_t type) {
    // Shares the running state's lock, so a holder can change both values as one transition.
    std::lock_guard lock(runningStateSynchronizer_);
    usingType_.store(type);
}

FXSelector FXSessionBase::executingSource() const { return read(executingSource_); }

void FXSessionBase::setExecutingSource(const FXSelector& source) { write(executingSource_, source); }

FXSessionBase::AnonymousAction FXSessionBase::anonymousAction() const { return read(anonymousAction_); }

void FXSessionBase::setAnonymousAction(AnonymousAction action) { write(anonymousAction_, std::move(action)); }

std::optional<std::string> FXSessionBase::operationIdentifier() const { return read(operationIdentifier_); }

void FXSessionBase::setOperationIdentifier(const std::optional<std::string>& identifier) {
    write(operationIdentifier_, identifier);
}

FXId FXSessionBase::cancelContext() const { return read(cancelContext_); }

void FXSessionBase::setCancelContext(FXId context) { write(cancelContext_, std::move(context)); }

FXOptionalError FXSessionBase::lastActionError() const { return read(lastActionError_); }

void FXSessionBase::setLastActionError(const FXOptionalError& error) { write(lastActionError_, error); }

std::optional<std::string> FXSessionBase::threadSelectIdentifier() const { return read(threadSelectIdentifier_); }

void FXSessionBase::setThreadSelectIdentifier(const std::optional<std::string>& identifier) {
    write(threadSelectIdentifier_, identifier);
}

std::shared_ptr<FXDataInspector> FXSessionBase::dataInspector() const { return read(dataInspector_); }

void FXSessionBase::setDataInspector(std::shared_ptr<FXDataInspector> inspector) {
    write(dataInspector_, std::move(inspector));
}

std::shared_ptr<FXCallbackContext> FXSessionBase::callbackContext() const { return read(callbackContext_); }

void FXSessionBase::setCallbackContext(std::shared_ptr<FXCallbackContext> context) {
    write(callbackContext_, std::move(context));
}

std::set<std::string> FXSessionBase::callbackSurpressedActions() const { return read(callbackSurpressedActions_); }

std::shared_ptr<FXObject> FXSessionBase::finalLogicTarget() const { return read(finalLogicTarget_).lock(); }

FXSelector FXSessionBase::finalLogicSelector() const { return read(finalLogicSelector_); }

void FXSessionBase::clearFinalLogic() {
    std::lock_guard lock(fieldsLock_);
    finalLogicTarget_.reset();
    finalLogicSelector_.clear();
}

std::int32_t FXSessionBase::pausingIndicator() const { return pausingIndicator_.load(); }

void FXSessionBase::setPausingIndicator(std::int32_t indicator) {
    // Waits for an isPaused in progress, whose change from Requested to Paused could otherwise
    // overwrite the value stored here.
    std::lock_guard lock(pausingSynchronizer_);
    pausingIndicator_.store(indicator);
}

std::string FXSessionBase::description() const {
    // typeid(*this) yields the dynamic type, so a subclass shows its own name. executingSource
    // takes fieldsLock_, so the caller must not hold that lock.
    return FXFormat("%@<%p>{sequence:%d, runningState:%d, usingType:%d, currentExecutingIndex:%d, source:%s}",
                    FXClassName(typeid(*this)), static_cast<const void*>(this), mainOpSequence(), runningState(),
                    usingType(), currentExecutingIndex(), executingSource());
}
