/*
 * Builds the texts of the profile query's records. The result's text takes in those of its profile
 * and disk parts, so a change to either format shows there too.
 */
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string QueryUserInfosReq::description() const { return FXFormat("account:%@, filter:%@", account, filter); }
std::string ProfileInfo::description() const {
    // Labels and values pair by position alone, so a new field needs its place in both.
    return FXFormat("status:%lld, updatetime:%@, createtime:%@, extMsisdn:%@, extEmail:%@", status, updatetime,
                    createtime, extMsisdn, extEmail);
}
std::string NetDiskInfo::description() const {
    return FXFormat("diskTotalSize:%lld, freeDiskSize:%lld, largeThan:%lld", diskTotalSize, freeDiskSize, largeThan);
}
std::string QueryUserInfosRes::description() const {
    return FXFormat("profileInfo:%@, netDiskInfo:%@", profileInfo, netDiskInfo);
}
