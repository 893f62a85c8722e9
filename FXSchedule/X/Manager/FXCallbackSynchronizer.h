#pragma once
// Runs blocks and callbacks for an identifier on one framework normal thread
// bound to it, so that everything for one identifier happens in order on one
// thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"

class FXCallbackSynchronizer : public FXObject {
public:
    // Mode 0: a callback for an unbound identifier still runs, on a normal
    // thread picked at random; any other mode drops it.
    static std::shared_ptr<FXCallbackSynchronizer> synchronizerWithDispatchMode(
        std::int32_t mode);  // initWithDispatchMode:

    std::shared_ptr<FXThread> fetchBindingThreadIsInsertWhenNotExisted(const std::string& identifier, bool insert);
    void executeWithIdentifier(FXBlock block, const std::string& identifier);
    // The target is kept until the call has run.
    void synchronizeCallbackWithTargetWithIdentifierWithObject(const FXSelector& selector,
                                                               const std::shared_ptr<FXObject>& target,
                                                               const std::string& identifier, FXId object);
    void synchronizeCallbackWithTargetWithIdentifierWithObjectWithObject(const FXSelector& selector,
                                                                         const std::shared_ptr<FXObject>& target,
                                                                         const std::string& identifier, FXId first,
                                                                         FXId second);
    void synchronizeCallbackInnerWithTargetWithIdentifierWithObjArr(const FXSelector& selector,
                                                                    const std::shared_ptr<FXObject>& target,
                                                                    const std::string& identifier,
                                                                    std::vector<FXId> objects);

    std::int32_t dispatchMode() const { return dispatchMode_; }

private:
    explicit FXCallbackSynchronizer(std::int32_t mode) : dispatchMode_(mode) {}
    static void threadCallback(const std::shared_ptr<FXObject>& target, const FXSelector& selector,
                               std::vector<FXId> objects);

    std::mutex mappingLock_;
    std::map<std::string, std::shared_ptr<FXThread>> bindingThreadMapping_;
    const std::int32_t dispatchMode_;
};
