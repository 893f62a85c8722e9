#include "DUZeruvuvoz/Model/GetUsrTaskParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetUsrTaskReq::description() const { return FXFormat("{account:%@, type:%@}", account, type); }
std::string GetUsrTaskInput::description() const { return FXFormat("{getUsrTaskReq:%@}", getUsrTaskReq); }
std::string TaskUserInfo::description() const {
    return FXFormat("{sn:%lld, expVal:%lld, peroid:%lld, maxCount:%lld, desc:%@, compCount:%lld, type:%@}", sn, expVal,
                    peroid, maxCount, desc, compCount, type);
}
std::string GetUsrTaskRes::description() const { return FXFormat("{tasks:%@}", nddescription::list(tasks)); }
std::string GetUsrTaskOutput::description() const { return FXFormat("{getUsrTaskRes:%@}", getUsrTaskRes); }
