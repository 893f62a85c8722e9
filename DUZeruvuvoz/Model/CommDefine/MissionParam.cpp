#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "platform/foundation/Text.h"

std::string GetMissionInfoInput::description() const {
    return FXFormat("{<%p>, account:%@}", static_cast<const void*>(this), account);
}
std::string FreeMissionInfo::description() const {
    return FXFormat("{<%p>, missionId:%@, missionName:%@, describe:%@, terminal:%@, freeSpace:%ld, activeTime:%ld, "
                    "maxTimes:%ld, finishTimes:%ld}",
                    static_cast<const void*>(this), missionId, missionName, describe, terminal, freeSpace, activeTime,
                    maxTimes, finishTimes);
}
std::string GetMissionInfoOutput::description() const {
    return FXFormat("{<%p>, inviteCode:%@, freeMissionInfos:%@}", static_cast<const void*>(this), inviteCode,
                    nddescription::list(freeMissionInfos));
}
std::string RptMissionInput::description() const {
    return FXFormat("{<%p>, account:%@, missionId:%@, finishCount:%ld}", static_cast<const void*>(this), account,
                    missionId, finishCount);
}
std::string RptMissionOutput::description() const {
    return FXFormat("{<%p>, finishedTimes:%ld}", static_cast<const void*>(this), finishedTimes);
}
std::string RptInvitationInput::description() const {
    return FXFormat("{<%p>, inviteCode:%@}", static_cast<const void*>(this), inviteCode);
}

bool RptClickMsgInput::isInputValid() const {
    return platform::Text::utf16Length(account.value_or("")) <= 64 &&
           platform::Text::utf16Length(msgInfoId.value_or("")) <= 32;
}
std::string RptClickMsgInput::description() const {
    return FXFormat("account:%@, msgInfoId:%@", account, msgInfoId);
}
