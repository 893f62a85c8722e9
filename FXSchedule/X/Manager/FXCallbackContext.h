#pragma once
// An operation's callback target and selector. The target is not owned: the
// context calls it only while it is alive and while the manager's registry of
// wanted callbacks still holds (target, sequence); once either fails the
// context forgets the target and calls nobody.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"

class FXCallbackContextManager;

class FXCallbackContext {
public:
    explicit FXCallbackContext(std::weak_ptr<FXCallbackContextManager> hostManager);  // initWithHostManager:

    // Moves the registration of this context's sequence from the old target to the new one.
    void setCallbackTarget(const std::shared_ptr<FXObject>& target);
    // The target after rectifyCallbackTarget; nullptr once cleared or gone.
    std::shared_ptr<FXObject> callbackTarget();
    void rectifyCallbackTarget();
    // False without a target; raises when the target does not answer the selector.
    bool checkBeforePerformCallback();
    // Calls the target's selector with the object, at once.
    void performCallback(const FXId& object);
    // The same on `thread`, waiting only when it is the current thread.
    void performCallbackOnThread(const FXId& object, const std::shared_ptr<FXThread>& thread);

    FXSelector callbackSelector() const;
    void setCallbackSelector(const FXSelector& selector);
    FXId contextObject() const;
    void setContextObject(FXId object);
    std::uint32_t operationSequence() const;
    void setOperationSequence(std::uint32_t sequence);

    std::string description() const;

private:
    struct Call {
        std::weak_ptr<FXObject> target;
        const FXObject* address = nullptr;
        FXSelector selector;
        std::uint32_t sequence = 0;
    };
    // The target and selector to call now, after the checks; empty target when none.
    Call checkedCall();
    static void deliver(const std::weak_ptr<FXCallbackContextManager>& registry, const Call& call, const FXId& object);

    mutable std::mutex lock_;
    std::weak_ptr<FXCallbackContextManager> m_hostManager;
    std::weak_ptr<FXObject> m_callbackTarget;
    const FXObject* m_callbackTargetAddress = nullptr;
    FXSelector m_callbackSelector;
    FXId m_contextObject;
    std::uint32_t m_operationSequence = 0;
};
