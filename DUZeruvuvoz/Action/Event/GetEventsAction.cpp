#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"

#include "DUZeruvuvoz/Action/Event/EventSelectorRegistry.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace ef = ndreply::event;

GetEventsAction::GetEventsAction()
    : NDSingleRequestAction(repliesTo<&GetEventsAction::handleGetEvents>,
                            {72, 42, ndkey::getEventsInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

std::shared_ptr<GetEventsOutput> GetEventsAction::convertGetEventsOutputWithDict(
    const std::shared_ptr<FXDictionary>& reply) {
    auto res = std::make_shared<GetEventsRes>();
    if (reply) {
        res->count = NDXmlCodec::int32Of(reply->objectForKey(ef::count.name));
        if (auto list = reply->objectForKeyAs<FXArray>(ef::eventList.name))
            for (const auto& entry : *list)
                if (auto event = convertEventInfoWithDict(FXDictionaryOf(entry))) res->eventList.push_back(event);
    }
    auto output = std::make_shared<GetEventsOutput>();
    output->getEventsRes = res;
    return output;
}

std::shared_ptr<EventInfo> GetEventsAction::convertEventInfoWithDict(const std::shared_ptr<FXDictionary>& event) {
    if (!event) return nullptr;
    auto text = [&](ndreply::TextChild field) { return NDXmlCodec::textOf(event->objectForKey(field.name)); };
    auto number = [&](ndreply::NumberChild field) { return NDXmlCodec::int32Of(event->objectForKey(field.name)); };
    auto info = std::make_shared<EventInfo>();
    info->eventID = text(ef::eventID);
    info->eventOwner = text(ef::eventOwner);
    info->eventType = number(ef::eventType);
    info->spaceContext = number(ef::spaceContext);
    info->spaceOwner = text(ef::spaceOwner);
    info->space = text(ef::space);
    info->spaceName = text(ef::spaceName);
    info->operator_ = text(ef::operator_);
    info->objectName = text(ef::objectName);
    info->subObjects = text(ef::subObjects);
    info->clientType = text(ef::clientType);
    info->objectNum = number(ef::objectNum);
    info->extInfo = text(ef::extInfo);
    info->oprTime = text(ef::oprTime);
    info->status = number(ef::status);
    info->relativeEventID = text(ef::relativeEventID);
    return info;
}

FXId GetEventsAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    return FXWrap(convertGetEventsOutputWithDict(reply));
}
