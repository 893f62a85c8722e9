/*
 * Describes the three wrappers as text and builds the two executors, whose factories make an empty
 * shared object and then move the target and selector in.
 */
#include "FXCore/X/Foundation/FXObjectWrappers.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string FXObjectRetainWrapper::description() const {
    return FXFormat("FXObjectRetainWrapper<%p>{obj:%@}", static_cast<const void*>(this), object_);
}

std::string FXObjectAssignWrapper::description() const {
    // Prints the address with %p instead of describing the object with %@, so the object is not
    // dereferenced and may already be gone.
    return FXFormat("FXObjectAssignWrapper<%p>{objp:%p}", static_cast<const void*>(this),
                    static_cast<const void*>(object_));
}

std::string FXObjectCopyWrapper::description() const {
    return FXFormat("FXObjectCopyWrapper<%p>{obj:%@}", static_cast<const void*>(this), object_);
}

std::shared_ptr<FXRetainSelectorExecutor> FXRetainSelectorExecutor::executorWithTarget(
    std::shared_ptr<FXObject> target, FXSelector selector) {
    auto executor = std::make_shared<FXRetainSelectorExecutor>();
    executor->target_ = std::move(target);
    executor->selector_ = std::move(selector);
    return executor;
}

std::shared_ptr<FXAssignSelectorExecutor> FXAssignSelectorExecutor::executorWithTarget(FXObject* target,
                                                                                      FXSelector selector) {
    auto executor = std::make_shared<FXAssignSelectorExecutor>();
    // Stores only the pointer: the caller must keep the target alive for as long as it is used
    // through this executor.
    executor->target_ = target;
    executor->selector_ = std::move(selector);
    return executor;
}
