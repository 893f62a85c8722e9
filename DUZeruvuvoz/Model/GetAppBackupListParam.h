#pragma once
// The records of one cloud operation: GetAppBackupListReq, GetAppBackupListInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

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
};

class GetAppBackupListInput : public NDRequestBase {
public:
    GetAppBackupListInput() = default;

    std::shared_ptr<GetAppBackupListReq> getAppBackupListReq;
};
