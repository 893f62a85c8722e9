#pragma once
// The records of one cloud operation: GetEventsReq, GetEventsInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetEventsReq : public FXObject {
public:
    GetEventsReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> eventSort;
    std::optional<std::string> spaceOwner;
    std::optional<std::string> bTime;
    std::optional<std::string> eTime;
    std::vector<std::string> eventIDs;
    std::int64_t spaceSort = 0;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
};

class GetEventsInput : public NDRequestBase {
public:
    GetEventsInput() = default;

    std::shared_ptr<GetEventsReq> getEventsReq;
};

// One event of a timeline reply.
class EventInfo : public FXObject {
public:
    EventInfo() = default;
    std::optional<std::string> eventID;
    std::optional<std::string> eventOwner;
    std::int64_t eventType = 0;
    std::int64_t spaceContext = 0;
    std::optional<std::string> spaceOwner;
    std::optional<std::string> space;
    std::optional<std::string> spaceName;
    std::optional<std::string> operator_;  // `operator` in the record's own terms
    std::optional<std::string> objectName;
    std::optional<std::string> subObjects;
    std::optional<std::string> clientType;
    std::int64_t objectNum = 0;
    std::optional<std::string> extInfo;
    std::optional<std::string> oprTime;
    std::int64_t status = 0;
    std::optional<std::string> relativeEventID;
};

class GetEventsRes : public FXObject {
public:
    GetEventsRes() = default;
    std::int64_t count = 0;
    // Never absent after a reply: empty when it held no events.
    std::vector<std::shared_ptr<EventInfo>> eventList;
};

class GetEventsOutput : public FXObject {
public:
    GetEventsOutput() = default;
    std::shared_ptr<GetEventsRes> getEventsRes;
};
