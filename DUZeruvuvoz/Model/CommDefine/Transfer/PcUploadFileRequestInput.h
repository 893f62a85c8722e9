#pragma once
// The input of the upload request: the contents to upload into one folder.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class PcUploadFileRequestInput : public NDRequestBase {
public:
    PcUploadFileRequestInput() = default;

    std::optional<std::string> ownerMSISDN;
    std::int64_t fileCount = 0;
    std::int64_t totalSize = 0;
    // `UploadContentInfo` entries.
    FXArray uploadContentList;
    std::optional<std::string> newcatalogName;
    std::optional<std::string> parentCatalogID;
    std::optional<std::string> deviceID;
    std::int64_t operation = 0;
    std::optional<std::string> path;
    std::int64_t manualRename = 0;
};
