/*
 * Builds the texts of the app backup update in three nested levels: the input, the request and its
 * apps.
 */
#include "DUZeruvuvoz/Model/UpdateAppBackupListParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string UpdateApp::description() const {
    // Eight labels pair with eight values by position: the numbers type, size and state take %lld,
    // the five texts %@.
    return FXFormat("{type:%lld, appID:%@, name:%@, ver:%@, versionName:%@, contentID:%@, size:%lld, state:%lld}", type,
                    appID, name, ver, versionName, contentID, size, state);
}
std::string UpdateAppBackupListReq::description() const {
    return FXFormat("{account:%@, os:%lld, updateApps:%@}", account, os, nddescription::list(updateApps));
}
std::string UpdateAppBackupListInput::description() const {
    return FXFormat("{updateAppBackupListReq:%@}", updateAppBackupListReq);
}
