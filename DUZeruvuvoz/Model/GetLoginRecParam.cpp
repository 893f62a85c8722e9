#include "DUZeruvuvoz/Model/GetLoginRecParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetLoginRecReq::description() const {
    return FXFormat("{account:%@, bNum:%lld, eNum:%lld, bTime:%@, eTime:%@}", account, bNum, eNum, bTime, eTime);
}
std::string GetLoginRecInput::description() const { return FXFormat("{getLoginRecReq:%@}", getLoginRecReq); }
std::string LoginRec::description() const {
    return FXFormat("{loginID:%@, loginTime:%@, clientIP:%@, clienType:%@, devType:%@, clientVer:%@, os:%@, mac:%@, "
                    "status:%lld, statusTxt:%@}",
                    loginID, loginTime, clientIP, clienType, devType, clientVer, os, mac, status, statusTxt);
}
std::string GetLoginRecRes::description() const {
    return FXFormat("{count:%lld, loginRecs:%@}", count, nddescription::list(loginRecs));
}
std::string GetLoginRecOutput::description() const { return FXFormat("{getLoginRecRes:%@}", getLoginRecRes); }
