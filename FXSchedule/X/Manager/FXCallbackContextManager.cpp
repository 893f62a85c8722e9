#include "FXSchedule/X/Manager/FXCallbackContextManager.h"

#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXCallbackContext.h"

std::shared_ptr<FXCallbackContextManager> FXCallbackContextManager::create() {
    return std::shared_ptr<FXCallbackContextManager>(new FXCallbackContextManager());
}

std::string FXCallbackContextManager::keyOfTarget(const FXObject* target) {
    return FXFormat("%p", static_cast<const void*>(target));
}

std::shared_ptr<FXCallbackContext> FXCallbackContextManager::requestCallbackContext() {
    return requestCallbackContextWithSequence(FXInvalidSequence);
}

std::shared_ptr<FXCallbackContext> FXCallbackContextManager::requestCallbackContextWithSequence(
    std::uint32_t sequence) {
    auto context = std::make_shared<FXCallbackContext>(weak_from_this());
    context->setOperationSequence(sequence);
    return context;
}

void FXCallbackContextManager::registerCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence) {
    if (!target || sequence == 0) return;
    std::lock_guard lock(lock_);
    m_effectiveCallbackTargetInfo[keyOfTarget(target)].insert(FXNumberIDWrapper(sequence));
}

bool FXCallbackContextManager::isValidCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence) {
    if (!target) return false;
    std::lock_guard lock(lock_);
    auto it = m_effectiveCallbackTargetInfo.find(keyOfTarget(target));
    return it != m_effectiveCallbackTargetInfo.end() && it->second.count(FXNumberIDWrapper(sequence)) != 0;
}

void FXCallbackContextManager::clearCallbackWithTargetWithSequence(const FXObject* target, std::uint32_t sequence) {
    if (!target) return;
    clearCallbackWithTargetStringWithSequenceWrapper(keyOfTarget(target), FXNumberIDWrapper(sequence));
}

void FXCallbackContextManager::clearCallbackWithTargetStringWithSequenceWrapper(
    const std::optional<std::string>& key, const std::optional<FXNumberIDWrapper>& wrapper) {
    if (!key || !wrapper) return;
    std::lock_guard lock(lock_);
    auto it = m_effectiveCallbackTargetInfo.find(*key);
    if (it == m_effectiveCallbackTargetInfo.end()) return;
    it->second.erase(*wrapper);
    if (it->second.empty()) m_effectiveCallbackTargetInfo.erase(it);
}

void FXCallbackContextManager::clearCallbackWithTarget(const FXObject* target) {
    if (!target) {
        FXTRACE_FW(1, "The target to clear is NIL!");
        return;
    }
    std::lock_guard lock(lock_);
    m_effectiveCallbackTargetInfo.erase(keyOfTarget(target));
}

std::optional<std::vector<FXNumberIDWrapper>> FXCallbackContextManager::operationSequencesWithTarget(
    const FXObject* target) {
    if (!target) {
        FXTRACE_FW(1, "The target to fetch sequences is NIL!");
        return std::nullopt;
    }
    std::lock_guard lock(lock_);
    auto it = m_effectiveCallbackTargetInfo.find(keyOfTarget(target));
    if (it == m_effectiveCallbackTargetInfo.end()) return std::nullopt;
    return std::vector<FXNumberIDWrapper>(it->second.begin(), it->second.end());
}
