#pragma once
// The records of the free-space missions, invitation reports and click
// reports of the marketing service.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetMissionInfoInput : public NDRequestBase {
public:
    GetMissionInfoInput() = default;

    std::optional<std::string> account;

    std::string description() const override;
};

class FreeMissionInfo : public FXObject {
public:
    FreeMissionInfo() = default;

    std::optional<std::string> missionId;
    std::optional<std::string> missionName;
    std::optional<std::string> describe;
    std::optional<std::string> terminal;
    std::int64_t freeSpace = 0;
    std::int64_t activeTime = 0;
    std::int64_t maxTimes = 0;
    std::int64_t finishTimes = 0;

    std::string description() const override;
};

class GetMissionInfoOutput : public FXObject {
public:
    GetMissionInfoOutput() = default;

    std::optional<std::string> inviteCode;
    std::vector<std::shared_ptr<FreeMissionInfo>> freeMissionInfos;

    std::string description() const override;
};

class RptMissionInput : public NDRequestBase {
public:
    RptMissionInput() = default;

    std::optional<std::string> account;
    std::optional<std::string> missionId;
    std::int64_t finishCount = 0;

    std::string description() const override;
};

class RptMissionOutput : public FXObject {
public:
    RptMissionOutput() = default;

    std::int64_t finishedTimes = 0;

    std::string description() const override;
};

class RptInvitationInput : public NDRequestBase {
public:
    RptInvitationInput() = default;

    std::optional<std::string> inviteCode;

    std::string description() const override;
};

class RptClickMsgInput : public NDRequestBase {
public:
    RptClickMsgInput() = default;

    std::optional<std::string> account;
    std::optional<std::string> msgInfoId;

    // At most 64 characters of account and 32 of message ID; empty is valid.
    bool isInputValid() const;
    std::string description() const override;
};
