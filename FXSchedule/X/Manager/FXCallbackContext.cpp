#include "FXSchedule/X/Manager/FXCallbackContext.h"

#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXCallbackContextManager.h"

FXCallbackContext::FXCallbackContext(std::weak_ptr<FXCallbackContextManager> hostManager)
    : m_hostManager(std::move(hostManager)) {}

void FXCallbackContext::setCallbackTarget(const std::shared_ptr<FXObject>& target) {
    std::lock_guard lock(lock_);
    auto registry = m_hostManager.lock();
    if (registry && m_operationSequence != FXInvalidSequence && m_callbackTargetAddress)
        registry->clearCallbackWithTargetWithSequence(m_callbackTargetAddress, m_operationSequence);
    m_callbackTarget = target;
    m_callbackTargetAddress = target.get();
    if (registry && target) registry->registerCallbackWithTargetWithSequence(target.get(), m_operationSequence);
}

std::shared_ptr<FXObject> FXCallbackContext::callbackTarget() {
    rectifyCallbackTarget();
    std::lock_guard lock(lock_);
    return m_callbackTarget.lock();
}

void FXCallbackContext::rectifyCallbackTarget() {
    std::lock_guard lock(lock_);
    if (!m_callbackTargetAddress) return;
    auto registry = m_hostManager.lock();
    bool wanted =
        registry && registry->isValidCallbackWithTargetWithSequence(m_callbackTargetAddress, m_operationSequence);
    if (!wanted) {
        FXTRACE_FW(3, "Callback target has been cleared, no callback later, target:%p, sequence:%d",
                   static_cast<const void*>(m_callbackTargetAddress), m_operationSequence);
    } else if (m_callbackTarget.expired()) {
        // The target went away without clearing its callbacks: it is never called.
        FXTRACE_FW(2, "Callback target has gone, no callback later, target:%p, sequence:%d",
                   static_cast<const void*>(m_callbackTargetAddress), m_operationSequence);
        if (registry) registry->clearCallbackWithTargetWithSequence(m_callbackTargetAddress, m_operationSequence);
    } else {
        return;
    }
    m_callbackTarget.reset();
    m_callbackTargetAddress = nullptr;
}

FXCallbackContext::Call FXCallbackContext::checkedCall() {
    rectifyCallbackTarget();
    std::lock_guard lock(lock_);
    auto target = m_callbackTarget.lock();
    if (!target) return {};
    if (!target->respondsToSelector(m_callbackSelector))
        FXRaiseMisuse(FXFormat("callback target or selector NOT exactly set! target:%@, selector:%s",
                               target->description(), m_callbackSelector));
    return Call{target, target.get(), m_callbackSelector, m_operationSequence};
}

bool FXCallbackContext::checkBeforePerformCallback() { return checkedCall().address != nullptr; }

void FXCallbackContext::deliver(const std::weak_ptr<FXCallbackContextManager>& registry, const Call& call,
                                const FXId& object) {
    // Checked again where the call happens: the target may have cleared its
    // callbacks, or gone, since the hand-over.
    auto target = call.target.lock();
    auto owner = registry.lock();
    if (!target || !owner || !owner->isValidCallbackWithTargetWithSequence(call.address, call.sequence)) return;
    target->performSelectorWithObjects(call.selector, {object});
}

void FXCallbackContext::performCallback(const FXId& object) {
    auto call = checkedCall();
    if (!call.address) return;
    deliver(m_hostManager, call, object);
}

void FXCallbackContext::performCallbackOnThread(const FXId& object, const std::shared_ptr<FXThread>& thread) {
    auto call = checkedCall();
    if (!call.address) return;
    if (!thread) {
        deliver(m_hostManager, call, object);
        return;
    }
    thread->postAndWaitIfCurrent([registry = m_hostManager, call, object] { deliver(registry, call, object); });
}

FXSelector FXCallbackContext::callbackSelector() const {
    std::lock_guard lock(lock_);
    return m_callbackSelector;
}

void FXCallbackContext::setCallbackSelector(const FXSelector& selector) {
    std::lock_guard lock(lock_);
    m_callbackSelector = selector;
}

FXId FXCallbackContext::contextObject() const {
    std::lock_guard lock(lock_);
    return m_contextObject;
}

void FXCallbackContext::setContextObject(FXId object) {
    std::lock_guard lock(lock_);
    m_contextObject = std::move(object);
}

std::uint32_t FXCallbackContext::operationSequence() const {
    std::lock_guard lock(lock_);
    return m_operationSequence;
}

void FXCallbackContext::setOperationSequence(std::uint32_t sequence) {
    std::lock_guard lock(lock_);
    m_operationSequence = sequence;
}

std::string FXCallbackContext::description() const {
    std::lock_guard lock(lock_);
    return FXFormat("FXCallbackContext<%p>{callbackTarget:%p, callbackSelector:%s}", static_cast<const void*>(this),
                    static_cast<const void*>(m_callbackTargetAddress), m_callbackSelector);
}
