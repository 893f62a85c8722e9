#pragma once
// The three offline download requests: add a task, list tasks, change tasks.
// Each sends its one request and reports the reply; nothing is retried.
#include <cstdint>
#include <memory>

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
        const char* handler;
        const char* startTrace;
        const char* domain;
    };
    explicit NDOfflineTaskAction(const Traits& traits);
    // The output of a reply dictionary.
    virtual FXId outputOf(const std::shared_ptr<class FXDictionary>& reply) = 0;

private:
    const Traits traits_;
};

class AddOffLineTaskAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddOffLineTaskAction)

protected:
    AddOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class GetOffLineAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOffLineAction)

protected:
    GetOffLineAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class UpdateOffLineTaskAction : public NDOfflineTaskAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateOffLineTaskAction)

protected:
    UpdateOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};
