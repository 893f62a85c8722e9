#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string App::description() const { return FXFormat("{appID:%@, ver:%@}", appID, ver); }
std::string GetAppBackupStatusReq::description() const {
    return FXFormat("{account:%@, userAgent:%@, ua:%@, os:%lld, needMmUrl:%lld, apps:%@}", account, userAgent, ua, os,
                    needMmUrl, nddescription::list(apps));
}
std::string GetAppBackupStatusInput::description() const {
    return FXFormat("{getAppBackupStatusReq:%@}", getAppBackupStatusReq);
}
std::string AppInfo::description() const {
    return FXFormat("{appID:%@, ver:%@, versionName:%@, name:%@, contentID:%@, desc:%@, iconURL:%@, size:%@, "
                    "state:%lld, updateTime:%@, downURL:%@, notifyURL:%@}",
                    appID, ver, versionName, name, contentID, desc, iconURL, size, state, updateTime, downURL,
                    notifyURL);
}
std::string GetAppBackupStatusRes::description() const {
    return FXFormat("{errormsg:%@, apps:%@}", errormsg, nddescription::list(apps));
}
std::string GetAppBackupStatusOutput::description() const {
    return FXFormat("{getAppBackupStatusRes:%@}", getAppBackupStatusRes);
}
