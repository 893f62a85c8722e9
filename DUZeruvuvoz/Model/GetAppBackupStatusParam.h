#pragma once
// The records of one cloud operation: App, GetAppBackupStatusReq, GetAppBackupStatusInput.
#include <cstdint>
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
};

class GetAppBackupStatusReq : public FXObject {
public:
    GetAppBackupStatusReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> userAgent;
    std::optional<std::string> ua;
    std::int64_t os = 0;
    std::int64_t needMmUrl = 0;
    std::vector<std::shared_ptr<App>> apps;
};

class GetAppBackupStatusInput : public NDRequestBase {
public:
    GetAppBackupStatusInput() = default;

    std::shared_ptr<GetAppBackupStatusReq> getAppBackupStatusReq;
};
