#include "DUZeruvuvoz/Model/GetUsrRankParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetUsrRankInput::description() const { return FXFormat("{account:%@}", account); }
std::string UserRankInfo::description() const {
    return FXFormat("{exp:%lld, level:%ld, nextExp:%lld, point:%lld}", exp, level, nextExp, point);
}
std::string GetUsrRankOutput::description() const { return FXFormat("{userRankInfo:%@}", userRankInfo); }
