#include "DUZeruvuvoz/Model/GetLevelParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetLevelReq::description() const { return FXFormat("{level:%lld}", level); }
std::string GetLevelInput::description() const { return FXFormat("{getLevelReq:%@}", getLevelReq); }
std::string UsrLev::description() const { return FXFormat("{level:%lld, exp:%lld}", level, exp); }
std::string GetLevelRes::description() const { return FXFormat("{levLst:%@}", nddescription::list(levLst)); }
std::string GetLevelOutput::description() const { return FXFormat("{getLevelRes:%@}", getLevelRes); }
