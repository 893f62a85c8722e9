#pragma once
// Records an event of the user's timeline; its callback always holds a NewEventOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class NewEventAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NewEventAction)

protected:
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    NewEventAction()
        : NDSingleRequestAction({"NewEventAction", 71, 41, ndkey::eventNewInput, "handleNewEvent:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};
