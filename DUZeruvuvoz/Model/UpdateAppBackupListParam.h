/*
 * Carries an update to an account's app backup list: the input points to the request, which holds
 * the list of apps.
 */
#pragma once
// The records of one cloud operation: UpdateApp, UpdateAppBackupListReq, UpdateAppBackupListInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class UpdateApp : public FXObject {
public:
    UpdateApp() = default;

    std::int64_t type = 0;
    std::optional<std::string> appID;
    std::optional<std::string> name;
    std::optional<std::string> ver;
    // Sent only when set (an empty text included).
    std::optional<std::string> versionName;
    std::optional<std::string> contentID;
    // A number here, while the reply schema gives an app's size as a text, so a size taken from a
    // reply has to be converted.
    std::int64_t size = 0;
    std::int64_t state = 0;

    std::string description() const override;
};

class UpdateAppBackupListReq : public FXObject {
public:
    UpdateAppBackupListReq() = default;

    std::optional<std::string> account;
    std::int64_t os = 0;
    // Absent and empty are different states. The apps are held by shared pointer, so changing one
    // after adding it changes the request too.
    std::optional<std::vector<std::shared_ptr<UpdateApp>>> updateApps;

    std::string description() const override;
};

class UpdateAppBackupListInput : public NDRequestBase {
public:
    UpdateAppBackupListInput() = default;

    std::shared_ptr<UpdateAppBackupListReq> updateAppBackupListReq;

    std::string description() const override;
};
