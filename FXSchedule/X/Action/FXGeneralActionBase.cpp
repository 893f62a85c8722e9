#include "FXSchedule/X/Action/FXGeneralActionBase.h"

#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"

std::shared_ptr<FXGeneralActionBase> FXGeneralActionBase::defaultInstance() {
    FXRaiseMisuse(
        "You MUST implement defaultInstance: method in your subclass by using macro "
        "FX_IMPLEMENT_ACTION_SINGLETON_METHOD!");
}

std::shared_ptr<FXGeneralActionBase> FXGeneralActionBase::setNameAndReturn(const std::string& name) {
    setActionName(name);
    return std::static_pointer_cast<FXGeneralActionBase>(shared_from_this());
}

void FXGeneralActionBase::executeActionWithSessionWithHostManager(const std::shared_ptr<FXSessionBase>& session,
                                                                  const std::shared_ptr<FXManagerBase>& manager) {
    FXTRACE_FW(3, "begin to execute action[%@], sequence[%d]", actionName(), session->mainOpSequence());
    setHostManager(manager);
    session->setExecutingPosition(FXExecutingPositionAction);
    startActionWithSession(session);
}

void FXGeneralActionBase::startActionWithSession(const std::shared_ptr<FXSessionBase>& session) {
    FXRaiseMisuse(FXFormat("You MUST overload startActionWithSession method in your subclass! session:%@",
                           session ? session->description() : std::string("(null)")));
}

void FXGeneralActionBase::resumeActionWithSession(const std::shared_ptr<FXSessionBase>& session) {
    FXTRACE_FW(3, "NOT override action resume entrance, use default.");
    startActionWithSession(session);
}

void FXGeneralActionBase::registerSessionMatchingWithSequenceWithKey(std::uint32_t sequence, const std::string& key) {
    {
        std::lock_guard lock(matchingLock_);
        sessionMatchingHelper_[key] = sequence;
    }
    FXTRACE_FW(4, "register session matching info successfully, action[%@], sequence[%d], key[%@]", actionName(),
               sequence, key);
}

std::uint32_t FXGeneralActionBase::fetchSessionSequenceWithKey(const std::string& key) {
    std::uint32_t sequence = 0;
    bool found = false;
    {
        std::lock_guard lock(matchingLock_);
        auto it = sessionMatchingHelper_.find(key);
        if (it != sessionMatchingHelper_.end()) {
            sequence = it->second;
            found = true;
        }
    }
    if (!found) {
        FXTRACE_FW(1, "fetch session matching info failed, action[%@], key[%@]", actionName(), key);
        return 0;
    }
    FXTRACE_FW(4, "fetch session matching info successfully, action[%@], sequence[%d], key[%@]", actionName(), sequence,
               key);
    return sequence;
}

void FXGeneralActionBase::removeSessionMatchingWithKey(const std::string& key) {
    {
        std::lock_guard lock(matchingLock_);
        sessionMatchingHelper_.erase(key);
    }
    FXTRACE_FW(4, "remove session matching info successfully, action[%@], key[%@]", actionName(), key);
}

std::string FXGeneralActionBase::actionName() const {
    std::lock_guard lock(fieldsLock_);
    return actionName_;
}

void FXGeneralActionBase::setActionName(const std::string& name) {
    std::lock_guard lock(fieldsLock_);
    actionName_ = name;
}

std::shared_ptr<FXManagerBase> FXGeneralActionBase::hostManager() const {
    std::lock_guard lock(fieldsLock_);
    return hostManager_.lock();
}

void FXGeneralActionBase::setHostManager(const std::shared_ptr<FXManagerBase>& manager) {
    std::lock_guard lock(fieldsLock_);
    hostManager_ = manager;
}

std::string FXGeneralActionBase::description() const {
    return FXFormat("%@<%p>", FXClassName(typeid(*this)), static_cast<const void*>(this));
}
