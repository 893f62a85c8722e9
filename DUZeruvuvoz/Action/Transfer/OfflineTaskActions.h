#pragma once
// The three offline download requests: add a task, list tasks, change tasks.
// Each sends its one request and reports the reply; nothing is retried.
#include <memory>

#include "DUZeruvuvoz/Action/Transfer/NDTransferRequestAction.h"

class AddOffLineTaskAction : public NDTransferRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddOffLineTaskAction)
    void handleAddOffLineTask(const FXId& reply) { handleReply(reply); }

protected:
    AddOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class GetOffLineAction : public NDTransferRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOffLineAction)
    void handleGetOffLine(const FXId& reply) { handleReply(reply); }

protected:
    GetOffLineAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};

class UpdateOffLineTaskAction : public NDTransferRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateOffLineTaskAction)
    void handleUpdateOffLineTask(const FXId& reply) { handleReply(reply); }

protected:
    UpdateOffLineTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
};
