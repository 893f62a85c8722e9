#pragma once
// The three offline download requests: add a task, list tasks, change tasks.
// Each sends its one request and reports the reply; nothing is retried.
#include <cstdint>
#include <memory>

#include "DUZeruvuvoz/Action/NDMemberClass.h"
#include "DUZeruvuvoz/Manager/NDSessionKey.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDOfflineTaskAction : public FXGeneralActionBase {
public:
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleReply(const FXId& reply);

protected:
    struct Traits {
        std::int32_t operationType;
        std::int32_t requestType;
        NDAnySessionKey input;
        const char* startTrace;
        const char* domain;
    };
    // The member of the action's class that its reply comes back to.
    template <auto Handler>
    static constexpr NDRepliesTo<Handler> repliesTo{};
    template <auto Handler>
    NDOfflineTaskAction(NDRepliesTo<Handler>, const Traits& traits) : NDOfflineTaskAction(fxSelector<Handler>(), traits) {
        expose<Handler>();
    }
    // The output of a reply dictionary.
    virtual FXId outputOf(const std::shared_ptr<class FXDictionary>& reply) = 0;

private:
    NDOfflineTaskAction(const FXSelector& handler, const Traits& traits);
    const FXSelector& handler_;
    const Traits traits_;
};

class AddOffLineTaskAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddOffLineTaskAction)
    void handleAddOffLineTask(const FXId& reply) { handleReply(reply); }

protected:
    AddOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class GetOffLineAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOffLineAction)
    void handleGetOffLine(const FXId& reply) { handleReply(reply); }

protected:
    GetOffLineAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class UpdateOffLineTaskAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateOffLineTaskAction)
    void handleUpdateOffLineTask(const FXId& reply) { handleReply(reply); }

protected:
    UpdateOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};
