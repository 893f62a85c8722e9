#pragma once
// Operation groups: when every operation of a group has succeeded at least
// once since the group's last reset, the group calls its followers with its
// identifier and resets itself for the next cycle.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObjectWrappers.h"

class FXOperationNode {
public:
    static std::shared_ptr<FXOperationNode> node() { return std::make_shared<FXOperationNode>(); }
    bool executeResult = false;
    std::string description() const;
};

class FXOperationGroup {
public:
    static std::shared_ptr<FXOperationGroup> groupWithIdentifier(const std::string& identifier);

    void addOperation(const std::string& operationIdentifier);
    // True when this success completes the cycle (the group then resets).
    bool operationSuccess(const std::string& operationIdentifier);
    void resetState();

    const std::string& groupIdentifier() const { return groupIdentifier_; }
    std::int64_t remainCount() const;
    std::size_t memberCount() const;
    std::vector<std::shared_ptr<FXRetainSelectorExecutor>> triggerTargets() const;
    void addTriggerTarget(std::shared_ptr<FXRetainSelectorExecutor> follower);

private:
    std::string groupIdentifier_;
    mutable std::recursive_mutex lock_;
    std::map<std::string, std::shared_ptr<FXOperationNode>> opIdentifierDic_;
    std::int64_t remainCount_ = 0;
    std::vector<std::shared_ptr<FXRetainSelectorExecutor>> triggerTargets_;
};

class FXOperationGroupTrigger {
public:
    void registerOperationGroup(const std::string& groupIdentifier);
    void addOperationToGroup(const std::string& operationIdentifier, const std::string& groupIdentifier);
    // The target is kept; its selector takes one object, the group identifier.
    void addGroupSuccessTriggerWithIdentifierWithTargetWithSelector(const std::string& groupIdentifier,
                                                                    std::shared_ptr<FXObject> target,
                                                                    const FXSelector& selector);
    void operationSuccess(const std::string& operationIdentifier);
    void clearAllState();
    void clearGroupState(const std::string& groupIdentifier);

private:
    std::recursive_mutex groupsLock_;
    std::map<std::string, std::shared_ptr<FXOperationGroup>> groups_;
    std::recursive_mutex opToGroupLock_;
    std::map<std::string, std::shared_ptr<FXOperationGroup>> opToGroup_;
};
