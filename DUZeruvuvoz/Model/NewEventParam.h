/*
 * Carries the request that makes a timeline event and the reply with the new event's ID. The input
 * and the output each reach their record through a shared pointer that starts null, so it has to
 * be set or checked before its fields are used.
 */
#pragma once
// The records of one cloud operation: NewEventReq, NewEventInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class NewEventReq : public FXObject {
public:
    NewEventReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> space;
    std::optional<std::string> subObjects;
    std::optional<std::string> clientType;
    std::optional<std::string> extInfo;
    // Starts at 0 like objectNum, so an unset number looks the same as a 0 set on purpose; the
    // optional texts keep the two apart.
    std::int64_t eventType = 0;
    std::int64_t objectNum = 0;
};

class NewEventInput : public NDRequestBase {
public:
    NewEventInput() = default;

    std::shared_ptr<NewEventReq> req;
};

class NewEventRes : public FXObject {
public:
    NewEventRes() = default;
    std::optional<std::string> eventID;
};

class NewEventOutput : public FXObject {
public:
    NewEventOutput() = default;
    std::shared_ptr<NewEventRes> res;
};
