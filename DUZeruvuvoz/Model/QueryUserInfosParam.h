/*
 * Describes the profile query: the request names an account and a filter, and the result has a
 * profile part and a disk part. The request derives from NDRequestBase itself, with no input
 * record around it.
 */
#pragma once
// The records of one cloud operation: QueryUserInfosReq, ProfileInfo,
// NetDiskInfo, QueryUserInfosRes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class QueryUserInfosReq : public NDRequestBase {
public:
    QueryUserInfosReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> filter;

    std::string description() const override;
};

class ProfileInfo : public FXObject {
public:
    ProfileInfo() = default;

    std::int64_t status = 0;
    std::optional<std::string> updatetime;
    std::optional<std::string> createtime;
    std::optional<std::string> extMsisdn;
    std::optional<std::string> extEmail;

    std::string description() const override;
};

class NetDiskInfo : public FXObject {
public:
    NetDiskInfo() = default;

    std::int64_t diskTotalSize = 0;
    // A new record holds 0 here and in diskTotalSize, so 0 alone doesn't tell a full disk from
    // figures never filled in.
    std::int64_t freeDiskSize = 0;
    std::int64_t largeThan = 0;

    std::string description() const override;
};

class QueryUserInfosRes : public FXObject {
public:
    QueryUserInfosRes() = default;

    // Both parts start null independently; check each one by itself.
    std::shared_ptr<ProfileInfo> profileInfo;
    std::shared_ptr<NetDiskInfo> netDiskInfo;

    std::string description() const override;
};
