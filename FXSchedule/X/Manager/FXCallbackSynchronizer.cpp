#include "FXSchedule/X/Manager/FXCallbackSynchronizer.h"

#include "FXCore/X/Foundation/FXThreadManager.h"

std::shared_ptr<FXCallbackSynchronizer> FXCallbackSynchronizer::synchronizerWithDispatchMode(std::int32_t mode) {
    return std::shared_ptr<FXCallbackSynchronizer>(new FXCallbackSynchronizer(mode));
}

std::shared_ptr<FXThread> FXCallbackSynchronizer::fetchBindingThreadIsInsertWhenNotExisted(
    const std::string& identifier, bool insert) {
    std::lock_guard lock(mappingLock_);
    auto it = bindingThreadMapping_.find(identifier);
    if (it != bindingThreadMapping_.end()) return it->second;
    if (!insert) return nullptr;
    auto thread = FXThreadManager::shareManager()->normalThread();
    bindingThreadMapping_[identifier] = thread;
    return thread;
}

void FXCallbackSynchronizer::executeWithIdentifier(FXBlock block, const std::string& identifier) {
    if (identifier.empty()) return;
    auto thread = fetchBindingThreadIsInsertWhenNotExisted(identifier, true);
    thread->postAndWaitIfCurrent([block = std::move(block)] {
        if (block) block();
    });
}

void FXCallbackSynchronizer::synchronizeCallbackWithTargetWithIdentifierWithObject(
    const FXSelector& selector, const std::shared_ptr<FXObject>& target, const std::string& identifier, FXId object) {
    synchronizeCallbackInnerWithTargetWithIdentifierWithObjArr(selector, target, identifier, {std::move(object)});
}

void FXCallbackSynchronizer::synchronizeCallbackWithTargetWithIdentifierWithObjectWithObject(
    const FXSelector& selector, const std::shared_ptr<FXObject>& target, const std::string& identifier, FXId first,
    FXId second) {
    synchronizeCallbackInnerWithTargetWithIdentifierWithObjArr(selector, target, identifier,
                                                               {std::move(first), std::move(second)});
}

void FXCallbackSynchronizer::synchronizeCallbackInnerWithTargetWithIdentifierWithObjArr(
    const FXSelector& selector, const std::shared_ptr<FXObject>& target, const std::string& identifier,
    std::vector<FXId> objects) {
    if (identifier.empty()) return;
    auto thread = fetchBindingThreadIsInsertWhenNotExisted(identifier, false);
    if (!thread) {
        if (dispatchMode_ != 0) return;
        thread = FXThreadManager::shareManager()->normalThread();
    }
    thread->post([target, selector, objects = std::move(objects)]() mutable {
        threadCallback(target, selector, std::move(objects));
    });
}

void FXCallbackSynchronizer::threadCallback(const std::shared_ptr<FXObject>& target, const FXSelector& selector,
                                            std::vector<FXId> objects) {
    if (!target || !target->respondsToSelector(selector)) return;
    target->performSelectorWithObjects(selector, std::move(objects));
}
