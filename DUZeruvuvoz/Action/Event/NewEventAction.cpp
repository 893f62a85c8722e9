#include "DUZeruvuvoz/Action/Event/NewEventAction.h"

#include "DUZeruvuvoz/Action/Event/EventSelectorRegistry.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "FXSchedule/X/Common/FXDictionary.h"

NewEventAction::NewEventAction()
    : NDSingleRequestAction(repliesTo<&NewEventAction::handleNewEvent>,
                            {71, 41, ndkey::eventNewInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

FXId NewEventAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto res = std::make_shared<NewEventRes>();
    if (auto id = reply ? reply->objectForKeyAs<std::string>(ndreply::event::eventID.name) : nullptr) res->eventID = *id;
    auto output = std::make_shared<NewEventOutput>();
    output->res = res;
    return FXWrap(output);
}
