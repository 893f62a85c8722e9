#include "DUZeruvuvoz/Model/GetAppBackupListParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetAppBackupListReq::description() const {
    return FXFormat("{account:%@, os:%lld, userAgent:%@, ua:%@, state:%lld, srt:%lld, srtDr:%lld, bNum:%lld, "
                    "eNum:%lld, sync:%lld}",
                    account, os, userAgent, ua, state, srt, srtDr, bNum, eNum, sync);
}
std::string GetAppBackupListInput::description() const {
    return FXFormat("{getAppBackupListReq:%@}", getAppBackupListReq);
}
std::string GetAppBackupListRes::description() const {
    return FXFormat("{count:%lld, appLst:%@}", count, nddescription::list(appLst));
}
std::string GetAppBackupListOutput::description() const {
    return FXFormat("{getAppBackupListRes:%@}", getAppBackupListRes);
}
