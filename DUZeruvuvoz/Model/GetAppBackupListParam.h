#pragma once
// The records of one cloud operation: GetAppBackupListReq,
// GetAppBackupListInput, GetAppBackupListRes, GetAppBackupListOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/GetAppBackupStatusParam.h"

class GetAppBackupListReq : public FXObject {
public:
    GetAppBackupListReq() = default;

    std::optional<std::string> account;
    std::int64_t os = 0;
    std::optional<std::string> userAgent;
    std::optional<std::string> ua;
    std::int64_t state = 0;
    std::int64_t srt = 0;
    std::int64_t srtDr = 0;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
    std::int64_t sync = 0;

    std::string description() const override;
};

class GetAppBackupListInput : public NDRequestBase {
public:
    GetAppBackupListInput() = default;

    std::shared_ptr<GetAppBackupListReq> getAppBackupListReq;

    std::string description() const override;
};

class GetAppBackupListRes : public FXObject {
public:
    GetAppBackupListRes() = default;

    std::int64_t count = 0;
    std::vector<std::shared_ptr<AppInfo>> appLst;

    std::string description() const override;
};

class GetAppBackupListOutput : public FXObject {
public:
    GetAppBackupListOutput() = default;

    std::shared_ptr<GetAppBackupListRes> getAppBackupListRes;

    std::string description() const override;
};
