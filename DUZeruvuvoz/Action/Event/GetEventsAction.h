#pragma once
// Reads timeline events; its callback always holds a GetEventsOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class EventInfo;
class GetEventsOutput;

class GetEventsAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetEventsAction)
    void handleGetEvents(const FXId& reply) { handleReply(reply); }

    static std::shared_ptr<GetEventsOutput> convertGetEventsOutputWithDict(const std::shared_ptr<FXDictionary>& reply);
    static std::shared_ptr<EventInfo> convertEventInfoWithDict(const std::shared_ptr<FXDictionary>& event);

protected:
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    GetEventsAction();
};
