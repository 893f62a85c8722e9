#pragma once
// The records of a download link for one file: CreateFileLinkReq,
// CreateFileLinkInput, CreateFileLinkRes, CreateFileLinkOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CreateFileLinkReq : public FXObject {
public:
    CreateFileLinkReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> contentID;
    std::int64_t linkType = 0;
    std::int64_t expiration = 0;
    std::int64_t maxDownloadTimes = 0;
    std::int64_t interval = -1;
    // "key=value" entries joined by "#"; sent only when not empty.
    std::optional<std::string> expandParams;
};

class CreateFileLinkInput : public NDRequestBase {
public:
    CreateFileLinkInput() = default;

    std::shared_ptr<CreateFileLinkReq> createFileLinkReq;
};

class CreateFileLinkRes : public FXObject {
public:
    CreateFileLinkRes() = default;

    std::optional<std::string> fileLink;
    std::optional<std::string> extParam;
};

class CreateFileLinkOutput : public FXObject {
public:
    CreateFileLinkOutput() = default;

    std::shared_ptr<CreateFileLinkRes> createFileLinkRes;
};
