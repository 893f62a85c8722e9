#pragma once
// The records of one cloud operation: App, GetAppBackupStatusReq,
// GetAppBackupStatusInput, and the reply's AppInfo, GetAppBackupStatusRes,
// GetAppBackupStatusOutput (AppInfo also serves the backup list).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class App : public FXObject {
public:
    App() = default;

    std::optional<std::string> appID;
    std::optional<std::string> ver;

    std::string description() const override;
};

class GetAppBackupStatusReq : public FXObject {
public:
    GetAppBackupStatusReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> userAgent;
    std::optional<std::string> ua;
    std::int64_t os = 0;
    std::int64_t needMmUrl = 0;
    // Absent: no "apps" element; empty: one with length 0.
    std::optional<std::vector<std::shared_ptr<App>>> apps;

    std::string description() const override;
};

class GetAppBackupStatusInput : public NDRequestBase {
public:
    GetAppBackupStatusInput() = default;

    std::shared_ptr<GetAppBackupStatusReq> getAppBackupStatusReq;

    std::string description() const override;
};

class AppInfo : public FXObject {
public:
    AppInfo() = default;

    std::optional<std::string> appID;
    std::optional<std::string> ver;
    std::optional<std::string> versionName;
    std::optional<std::string> name;
    std::optional<std::string> contentID;
    std::optional<std::string> desc;
    std::optional<std::string> iconURL;
    // As the server writes it ("12.5M").
    std::optional<std::string> size;
    std::int64_t state = 0;
    std::optional<std::string> updateTime;
    std::optional<std::string> downURL;
    std::optional<std::string> notifyURL;

    std::string description() const override;
};

class GetAppBackupStatusRes : public FXObject {
public:
    GetAppBackupStatusRes() = default;

    std::optional<std::string> errormsg;
    std::vector<std::shared_ptr<AppInfo>> apps;

    std::string description() const override;
};

class GetAppBackupStatusOutput : public FXObject {
public:
    GetAppBackupStatusOutput() = default;

    std::shared_ptr<GetAppBackupStatusRes> getAppBackupStatusRes;

    std::string description() const override;
};
