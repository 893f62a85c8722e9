#pragma once
// One entry of a session's action list: the step, its done logic (block or
// target and selector; the block wins) and its callback adapter.
#include <functional>
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"

class FXActionExecutingItem {
public:
    // Rewrites one callback object; returning the FXNoCallbackThisTime marker drops it.
    using CallbackAdapter =
        std::function<FXId(const FXId& callbackObject, const std::shared_ptr<FXSessionBase>& session)>;
    using DoneLogicBlock =
        std::function<void(const std::shared_ptr<FXSessionBase>& session, const FXOptionalError& error)>;

    static std::shared_ptr<FXActionExecutingItem> itemWithAction(std::shared_ptr<FXGeneralActionBase> action);

    const std::shared_ptr<FXGeneralActionBase>& executingAction() const { return executingAction_; }
    void setExecutingAction(std::shared_ptr<FXGeneralActionBase> action) { executingAction_ = std::move(action); }
    const CallbackAdapter& callbackAdapter() const { return callbackAdapter_; }
    void setCallbackAdapter(CallbackAdapter adapter) { callbackAdapter_ = std::move(adapter); }
    const DoneLogicBlock& doneLogicBlock() const { return doneLogicBlock_; }
    void setDoneLogicBlock(DoneLogicBlock block) { doneLogicBlock_ = std::move(block); }
    // The selector form: the target is not owned; its selector takes (session, error).
    std::shared_ptr<FXObject> doneLogicExecutingTarget() const { return doneLogicExecutingTarget_.lock(); }
    bool hasDoneLogicExecutingTarget() const { return hasDoneLogicTarget_; }
    void setDoneLogicExecutingTarget(const std::shared_ptr<FXObject>& target) {
        doneLogicExecutingTarget_ = target;
        hasDoneLogicTarget_ = target != nullptr;
    }
    const FXSelector& doneLogic() const { return doneLogic_; }
    void setDoneLogic(FXSelector selector) { doneLogic_ = std::move(selector); }

    std::string description() const;

private:
    std::shared_ptr<FXGeneralActionBase> executingAction_;  // actions live for the process
    CallbackAdapter callbackAdapter_;
    DoneLogicBlock doneLogicBlock_;
    std::weak_ptr<FXObject> doneLogicExecutingTarget_;
    bool hasDoneLogicTarget_ = false;
    FXSelector doneLogic_;
};
