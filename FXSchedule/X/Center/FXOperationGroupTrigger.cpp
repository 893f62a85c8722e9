/*
 * Tracks which operations of a group have succeeded and calls the group's followers once none is
 * left. A reported success is looked up by operation to find its group, which marks the member,
 * counts down and tells the trigger whether the cycle is complete. Groups must be registered
 * before operations or followers are added, since both are silently dropped for an unknown group.
 * Where locks nest, groupsLock_ is taken before a group's own lock.
 */
#include "FXSchedule/X/Center/FXOperationGroupTrigger.h"

#include "FXSchedule/X/Common/FXScheduleDefines.h"

std::string FXOperationNode::description() const {
    return FXFormat("FXOperationNode<%p>{result:%d}", static_cast<const void*>(this), executeResult ? 1 : 0);
}

std::shared_ptr<FXOperationGroup> FXOperationGroup::groupWithIdentifier(const std::string& identifier) {
    auto group = std::make_shared<FXOperationGroup>();
    group->groupIdentifier_ = identifier;
    return group;
}

void FXOperationGroup::addOperation(const std::string& operationIdentifier) {
    std::lock_guard lock(lock_);
    // Adding a member again changes nothing, so a success it already has in this cycle is kept and
    // the count stays right.
    if (opIdentifierDic_.count(operationIdentifier)) return;
    opIdentifierDic_[operationIdentifier] = FXOperationNode::node();
    ++remainCount_;
}

// Only the first success of a member in a cycle counts. With members A and B the count starts at
// 2; A makes it 1, a second A leaves it at 1, and B makes it 0, which returns true and resets the
// count to 2.
bool FXOperationGroup::operationSuccess(const std::string& operationIdentifier) {
    bool fires = false;
    std::int64_t remain = 0;
    {
        std::lock_guard lock(lock_);
        auto it = opIdentifierDic_.find(operationIdentifier);
        if (it != opIdentifierDic_.end() && !it->second->executeResult) {
            it->second->executeResult = true;
            --remainCount_;
        }
        remain = remainCount_;
        // The test for members keeps an empty group, whose count is also 0, from firing.
        fires = remainCount_ == 0 && !opIdentifierDic_.empty();
    }
    FXTRACE_FW(3, "operation[%@] of group[%@] finished success, trigger remain count[%d]", operationIdentifier,
               groupIdentifier_, remain);
    if (!fires) return false;
    FXTRACE_FW(3, "need to trigger group success callback, group[%@], operation[%@]", groupIdentifier_,
               operationIdentifier);
    resetState();
    return true;
}

// Restores the count to the number of members; the members and followers themselves stay.
void FXOperationGroup::resetState() {
    std::lock_guard lock(lock_);
    for (auto& [identifier, node] : opIdentifierDic_) node->executeResult = false;
    remainCount_ = static_cast<std::int64_t>(opIdentifierDic_.size());
}

std::int64_t FXOperationGroup::remainCount() const {
    std::lock_guard lock(lock_);
    return remainCount_;
}

std::size_t FXOperationGroup::memberCount() const {
    std::lock_guard lock(lock_);
    return opIdentifierDic_.size();
}

std::vector<std::shared_ptr<FXRetainSelectorExecutor>> FXOperationGroup::triggerTargets() const {
    std::lock_guard lock(lock_);
    return triggerTargets_;
}

void FXOperationGroup::addTriggerTarget(std::shared_ptr<FXRetainSelectorExecutor> follower) {
    std::lock_guard lock(lock_);
    triggerTargets_.push_back(std::move(follower));
}

void FXOperationGroupTrigger::registerOperationGroup(const std::string& groupIdentifier) {
    {
        std::lock_guard lock(groupsLock_);
        // Registering an existing identifier keeps the old group with its members, progress and
        // followers.
        if (groups_.count(groupIdentifier)) return;
        groups_[groupIdentifier] = FXOperationGroup::groupWithIdentifier(groupIdentifier);
    }
    FXTRACE_FW(3, "register operation group[%@] success.", groupIdentifier);
}

void FXOperationGroupTrigger::addOperationToGroup(const std::string& operationIdentifier,
                                                  const std::string& groupIdentifier) {
    std::shared_ptr<FXOperationGroup> group;
    {
        std::lock_guard lock(groupsLock_);
        auto it = groups_.find(groupIdentifier);
        if (it == groups_.end()) return;
        group = it->second;
        group->addOperation(operationIdentifier);
    }
    FXTRACE_FW(3, "add operation[%@] to group[%@] success", operationIdentifier, groupIdentifier);
    std::lock_guard lock(opToGroupLock_);
    // The map holds one group per operation, so a success is reported to the group the operation
    // was last added to.
    opToGroup_[operationIdentifier] = group;
}

void FXOperationGroupTrigger::addGroupSuccessTriggerWithIdentifierWithTargetWithSelector(
    const std::string& groupIdentifier, std::shared_ptr<FXObject> target, const FXSelector& selector) {
    // Read before target is moved from below, because the pointer would be null by the time it is
    // traced.
    const void* address = target.get();
    {
        std::lock_guard lock(groupsLock_);
        auto it = groups_.find(groupIdentifier);
        if (it == groups_.end()) return;
        it->second->addTriggerTarget(FXRetainSelectorExecutor::executorWithTarget(std::move(target), selector));
    }
    FXTRACE_FW(3, "add trigger to group[%@], target[%p]", groupIdentifier, address);
}

void FXOperationGroupTrigger::operationSuccess(const std::string& operationIdentifier) {
    std::shared_ptr<FXOperationGroup> group;
    {
        std::lock_guard lock(opToGroupLock_);
        auto it = opToGroup_.find(operationIdentifier);
        if (it == opToGroup_.end()) return;
        group = it->second;
    }
    // The group has already reset itself when this returns true, so a success reported from inside
    // a follower counts towards the next cycle.
    if (!group->operationSuccess(operationIdentifier)) return;
    std::vector<std::shared_ptr<FXRetainSelectorExecutor>> followers;
    {
        std::lock_guard lock(groupsLock_);
        followers = group->triggerTargets();
    }
    // Works on a copy with no lock held, so a follower can call back into the trigger, and one
    // added during the loop is first called in a later cycle.
    for (const auto& follower : followers) {
        const auto& target = follower->target();
        if (!target || !target->respondsToSelector(follower->selector())) continue;
        FXTRACE_FW(3, "operation group trigger will executing...");
        target->performSelectorWithObjects(follower->selector(), {FXId(group->groupIdentifier())});
    }
}

void FXOperationGroupTrigger::clearAllState() {
    std::lock_guard lock(groupsLock_);
    for (auto& [identifier, group] : groups_) group->resetState();
}

void FXOperationGroupTrigger::clearGroupState(const std::string& groupIdentifier) {
    {
        std::lock_guard lock(groupsLock_);
        auto it = groups_.find(groupIdentifier);
        if (it != groups_.end()) it->second->resetState();
    }
    FXTRACE_FW(3, "clear group[%@] executing state", groupIdentifier);
}
