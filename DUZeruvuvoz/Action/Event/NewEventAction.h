#pragma once
// Records an event of the user's timeline; its callback always holds a NewEventOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class NewEventAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NewEventAction)
    void handleNewEvent(const FXId& reply) { handleReply(reply); }

protected:
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    NewEventAction();
};
