#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"

#include "DUZeruvuvoz/Action/Event/EventSelectorRegistry.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

GetEventsAction::GetEventsAction()
    : NDSingleRequestAction(repliesTo<&GetEventsAction::handleGetEvents>,
                            {72, 42, ndkey::getEventsInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

std::shared_ptr<GetEventsOutput> GetEventsAction::convertGetEventsOutputWithDict(
    const std::shared_ptr<FXDictionary>& reply) {
    auto res = std::make_shared<GetEventsRes>();
    if (reply) {
        res->count = NDXmlCodec::int32Of(reply->objectForKey("count"));
        if (auto list = reply->objectForKeyAs<FXArray>("eventList"))
            for (const auto& entry : *list)
                if (auto event = convertEventInfoWithDict(FXDictionaryOf(entry))) res->eventList.push_back(event);
    }
    auto output = std::make_shared<GetEventsOutput>();
    output->getEventsRes = res;
    return output;
}

std::shared_ptr<EventInfo> GetEventsAction::convertEventInfoWithDict(const std::shared_ptr<FXDictionary>& event) {
    if (!event) return nullptr;
    auto text = [&](const char* key) { return NDXmlCodec::textOf(event->objectForKey(key)); };
    auto number = [&](const char* key) { return NDXmlCodec::int32Of(event->objectForKey(key)); };
    auto info = std::make_shared<EventInfo>();
    info->eventID = text("eventID");
    info->eventOwner = text("eventOwner");
    info->eventType = number("eventType");
    info->spaceContext = number("spaceContext");
    info->spaceOwner = text("spaceOwner");
    info->space = text("space");
    info->spaceName = text("spaceName");
    info->operator_ = text("operator");
    info->objectName = text("objectName");
    info->subObjects = text("subObjects");
    info->clientType = text("clientType");
    info->objectNum = number("objectNum");
    info->extInfo = text("extInfo");
    info->oprTime = text("oprTime");
    info->status = number("status");
    info->relativeEventID = text("relativeEventID");
    return info;
}

FXId GetEventsAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    return FXWrap(convertGetEventsOutputWithDict(reply));
}
