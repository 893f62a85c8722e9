#pragma once
// The input of the upload request: the contents to upload into one folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class NDExif;

// One content of an upload request.
class UploadContentInfo : public FXObject {
public:
    UploadContentInfo() = default;

    std::optional<std::string> contentName;
    std::int64_t contentSize = 0;
    std::optional<std::string> contentDesc;
    std::optional<std::string> contentTAGList;
    // 1: comlexCID and resCID are sent.
    std::int64_t comlexFlag = 0;
    std::optional<std::string> comlexCID;
    std::vector<std::string> resCID;
    // MD5 of the content, 32 lower-case hex digits.
    std::optional<std::string> digest;
    std::optional<std::string> updateContentID;
    std::uint64_t fileEtag = 0;
    std::uint64_t fileVersion = 0;
    std::int64_t needEncrypt = 0;
    std::shared_ptr<NDExif> exif;

    bool isInputValid() const;
    std::string description() const override;
};

class PcUploadFileRequestInput : public NDRequestBase {
public:
    PcUploadFileRequestInput() = default;

    std::optional<std::string> ownerMSISDN;
    std::int64_t fileCount = 0;
    std::int64_t totalSize = 0;
    std::vector<std::shared_ptr<UploadContentInfo>> uploadContentList;
    std::optional<std::string> newcatalogName;
    std::optional<std::string> parentCatalogID;
    std::optional<std::string> deviceID;
    std::int64_t operation = 0;
    std::optional<std::string> path;
    std::int64_t manualRename = 0;

    bool isInputValid() const;
    std::string description() const override;
};
