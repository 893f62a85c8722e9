/*
 * Keeps the changing state of an operation in separately guarded groups: counters and flags are
 * atomics, most other fields sit behind one plain mutex, and the running and pausing states have
 * recursive mutexes that callers can borrow. The accessors copy values in and out through read and
 * write, so a getter returns a snapshot. The manager, threads, background request and final-logic
 * target are held weakly, and their getters can return nullptr. Subclasses join in through
 * onCreate, cleanCustomSession and disableCustomSession.
 */
#pragma once
// The record of one running operation: its sequence, its action list and the
// position in it, the state machine the manager and the actions drive, the
// caller's callback, the per-step done logic and adapters, the final logic,
// the cancel context and the last error. Each manager family subclasses it
// with one field per operation input and output.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"

class FXManagerBase;
class FXBackgroundRequest;
class FXCallbackContext;
class FXDataInspector;
class FXDataObserver;

// A new session starts at Created. isCanceled tests for Canceled alone, so a paused or finished
// session does not count as canceled.
enum FXRunningState : std::int32_t {
    FXRunningStateCreated = 0,
    FXRunningStateRunning = 1,
    FXRunningStateUsing = 2,
    FXRunningStateCanceled = 3,
    FXRunningStatePausedUsing = 4,
    FXRunningStatePaused = 5,
    FXRunningStateFinished = 6,
};

enum FXUsingType : std::int32_t {
    FXUsingTypeNone = 0,
    FXUsingTypeFramework = 1,
    FXUsingTypeUser = 2,
};

// Request and acceptance are separate values: a stored Requested stays until the next isPaused
// call turns it into Paused.
enum FXPausingIndicator : std::int32_t {
    FXPausingNone = 0,
    FXPausingRequested = 1,
    FXPausingPaused = 2,
    FXPausingResuming = 3,
};

// actionFlowCheck accepts DoneLogic only, so the position must be set before done logic that wants
// to change the flow is called.
enum FXExecutingPosition : std::int32_t {
    FXExecutingPositionNone = 0,
    FXExecutingPositionAction = 1,
    FXExecutingPositionDoneLogic = 2,
    FXExecutingPositionFinalLogic = 3,
};

// Stored by markAsFastRelatedOperation in the same field as ordinary thread identifiers, so those
// must differ from it to be told apart.
inline constexpr const char* kFXFastSpecialedThreadIdentifier = "*#$FastSpecialedThreadIdentifier";

// Instances must be owned by a shared_ptr, because as and performCallback call shared_from_this.
class FXSessionBase : public FXObject {
public:
    using ActionList = std::vector<std::shared_ptr<FXActionExecutingItem>>;
    using AnonymousAction = std::function<void(const std::shared_ptr<FXSessionBase>& session)>;

    FXSessionBase();
    ~FXSessionBase() override;

    // The session as its own subclass.
    template <class T>
    std::shared_ptr<T> as() {
        // Gives nullptr when the session is not a T, so callers must check unless they are sure of
        // the type.
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // ----- Setting up an operation -----
    // The target is not owned; setting it registers (target, sequence) as wanted.
    void setCallbackTarget(const std::shared_ptr<FXObject>& target);
    std::shared_ptr<FXObject> callbackTarget() const;
    void setCallbackSelector(const FXSelector& selector);
    FXSelector callbackSelector() const;
    void addDoneLogicWithTargetForAction(const FXSelector& selector, const std::shared_ptr<FXObject>& target,
                                         const std::shared_ptr<FXGeneralActionBase>& action);
    void addDoneLogicForAction(FXActionExecutingItem::DoneLogicBlock block,
                               const std::shared_ptr<FXGeneralActionBase>& action);
    void addCallbackAdapterForAction(FXActionExecutingItem::CallbackAdapter adapter,
                                     const std::shared_ptr<FXGeneralActionBase>& action);
    void surpressCallbackInActions(const std::vector<std::shared_ptr<FXGeneralActionBase>>& actions);
    // The selector takes the session; the target is not owned.
    void addFinalLogicWithTarget(const FXSelector& selector, const std::shared_ptr<FXObject>& target);
    void markAsFastRelatedOperation();
    void enableInspectorWithObserver(const std::shared_ptr<FXDataObserver>& observer);

    // ----- During the run -----
    virtual void performCallback(const FXId& object);
    void inspectDataWithKey(const FXId& value, const std::string& key);
    void backToTheFirstAction();
    void backToPreviousAction();
    void forwardToTheLastAction();
    void skipNextAction();
    void skipAllTheRestAction();
    void jumpToAction(const std::shared_ptr<FXGeneralActionBase>& action);

    // ----- Derived properties -----
    bool isCanceled() const;
    // Takes a requested pause as a side effect.
    bool isPaused();
    bool isNeedStat() const;
    // Turns false once syncEndWait has run, so it tells whether a wait is still open, not how the
    // operation was started.
    bool isSyncOperation() const { return syncOperation_.load(); }
    std::shared_ptr<FXActionExecutingItem> currentActionItem() const;

    // ----- Hooks for subclasses -----
    virtual void onCreate();
    virtual void disableCustomSession() {}
    // Called at the start of cleanSession with none of the session's locks taken by it, so an
    // override may use the accessors.
    virtual void cleanCustomSession() {}

    // ----- Used by the manager -----
    void setSync();
    void syncWait();
    // Releases all waiters in syncWait. setSync is needed again before another wait can block.
    void syncEndWait();
    void operationFinished();
    void cleanSession();
    void disableSession();
    bool actionFlowCheck();

    // ----- Plain accessors -----
    std::uint32_t mainOpSequence() const { return mainOpSequence_.load(); }
    void setMainOpSequence(std::uint32_t sequence) { mainOpSequence_.store(sequence); }
    std::shared_ptr<FXManagerBase> hostManager() const;
    void setHostManager(const std::shared_ptr<FXManagerBase>& manager);
    ActionList generalActionList() const;
    void setGeneralActionList(ActionList list);
    std::int64_t currentExecutingIndex() const { return currentExecutingIndex_.load(); }
    // Does no range check: -1 is a legal value that puts the run before the first action.
    // performCallback and currentActionItem check the index against the list themselves.
    void setCurrentExecutingIndex(std::int64_t index) { currentExecutingIndex_.store(index); }
    std::shared_ptr<FXThread> originatorThread() const;
    void setOriginatorThread(const std::shared_ptr<FXThread>& thread);
    std::shared_ptr<FXThread> actionExecutingThread() const;
    void setActionExecutingThread(const std::shared_ptr<FXThread>& thread);
    std::shared_ptr<FXBackgroundRequest> backgroundRequest() const;
    void setBackgroundRequest(const std::shared_ptr<FXBackgroundRequest>& request);
    std::int32_t runningState() const;
    void setRunningState(std::int32_t state);
    std::int32_t usingType() const;
    void setUsingType(std::int32_t type);
    bool isBackExecute() const { return isBackExecute_.load(); }
    void setIsBackExecute(bool back) { isBackExecute_.store(back); }
    FXSelector executingSource() const;
    void setExecutingSource(const FXSelector& source);
    AnonymousAction anonymousAction() const;
    void setAnonymousAction(AnonymousAction action);
    std::optional<std::string> operationIdentifier() const;
    void setOperationIdentifier(const std::optional<std::string>& identifier);
    FXId cancelContext() const;
    void setCancelContext(FXId context);
    FXOptionalError lastActionError() const;
    void setLastActionError(const FXOptionalError& error);
    std::optional<std::string> threadSelectIdentifier() const;
    void setThreadSelectIdentifier(const std::optional<std::string>& identifier);
    std::shared_ptr<FXDataInspector> dataInspector() const;
    void setDataInspector(std::shared_ptr<FXDataInspector> inspector);
    std::shared_ptr<FXCallbackContext> callbackContext() const;
    void setCallbackContext(std::shared_ptr<FXCallbackContext> context);
    std::set<std::string> callbackSurpressedActions() const;
    std::shared_ptr<FXObject> finalLogicTarget() const;
    FXSelector finalLogicSelector() const;
    // Drops the final logic so that it does not run.
    void clearFinalLogic();
    std::int32_t executingPosition() const { return executingPosition_.load(); }
    void setExecutingPosition(std::int32_t position) { executingPosition_.store(position); }
    std::int32_t pausingIndicator() const;
    void setPausingIndicator(std::int32_t indicator);
    // Lets a caller test the running state and change it as one step. The mutex is recursive
    // because setRunningState and setUsingType take it again.
    std::recursive_mutex& runningStateSynchronizer() { return runningStateSynchronizer_; }
    std::recursive_mutex& pausingSynchronizer() { return pausingSynchronizer_; }

    std::string description() const override;

private:
    // Takes fieldsLock_ itself, so it must not be called with that lock held.
    std::shared_ptr<FXActionExecutingItem> firstItemOfAction(const std::shared_ptr<FXGeneralActionBase>& action) const;
    template <class T>
    T read(const T& field) const {
        // The result is copied before the guard lets go, so the caller owns it. fieldsLock_ is not
        // recursive: using an accessor built on read or write while holding it would deadlock.
        std::lock_guard lock(fieldsLock_);
        return field;
    }
    // V is separate from T so that a shared_ptr can be assigned to a weak_ptr field, and so that
    // rvalues are moved instead of copied.
    template <class T, class V>
    void write(T& field, V&& value) {
        std::lock_guard lock(fieldsLock_);
        field = std::forward<V>(value);
    }
    std::string sourceName() const;

    // This and the next four are atomics outside fieldsLock_. Each is consistent by itself, but a
    // reader may see a new index next to an old sequence.
    std::atomic<std::uint32_t> mainOpSequence_{0};
    // Signed so that it can hold -1, the position before the first action.
    std::atomic<std::int64_t> currentExecutingIndex_{0};
    std::atomic<bool> isBackExecute_{false};
    // Doubles as the condition syncWait sleeps on, which is why syncEndWait clears it under
    // syncWaitLock_.
    std::atomic<bool> syncOperation_{false};
    std::atomic<std::int32_t> executingPosition_{FXExecutingPositionNone};

    // The other fields; held only for reads and writes, never while calling out.
    mutable std::mutex fieldsLock_;
    // Weak, so that a session does not keep its manager alive.
    std::weak_ptr<FXManagerBase> hostManager_;
    // currentExecutingIndex_ counts positions in this vector. Lookups by action find the first
    // item that holds it.
    ActionList generalActionList_;
    std::weak_ptr<FXThread> originatorThread_;
    std::weak_ptr<FXThread> actionExecutingThread_;
    std::weak_ptr<FXBackgroundRequest> backgroundRequest_;
    FXSelector executingSource_;
    AnonymousAction anonymousAction_;
    std::optional<std::string> operationIdentifier_;
    FXId cancelContext_;
    FXOptionalError lastActionError_;
    std::optional<std::string> threadSelectIdentifier_;
    std::shared_ptr<FXDataInspector> dataInspector_;
    // Null until onCreate or setCallbackContext, and again after cleanSession; callback settings
    // and performCallback then do nothing.
    std::shared_ptr<FXCallbackContext> callbackContext_;
    // Holds printed addresses instead of pointers, so an entry does not keep its action alive.
    std::set<std::string> callbackSurpressedActions_;
    // A target that dies early reads as nullptr while the selector below is still set.
    std::weak_ptr<FXObject> finalLogicTarget_;
    FXSelector finalLogicSelector_;

    // Transitions happen under their lock; the values are atomic so that
    // traces and descriptions may read them anywhere.
    mutable std::recursive_mutex runningStateSynchronizer_;
    std::atomic<std::int32_t> runningState_{FXRunningStateCreated};
    std::atomic<std::int32_t> usingType_{FXUsingTypeNone};

    mutable std::recursive_mutex pausingSynchronizer_;
    std::atomic<std::int32_t> pausingIndicator_{FXPausingNone};

    // Separate from fieldsLock_, so that a thread entering or leaving the wait does not hold up
    // the accessors.
    std::mutex syncWaitLock_;
    std::condition_variable syncWaitCond_;
};
