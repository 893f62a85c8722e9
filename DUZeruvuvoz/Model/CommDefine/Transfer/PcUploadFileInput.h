#pragma once
// The input of the ranged HTTP upload of one content.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class PcUploadFileInput : public NDRequestBase {
public:
    PcUploadFileInput() = default;

    // The address that receives the bytes.
    std::optional<std::string> url;
    // "name=" and the content name.
    std::optional<std::string> contentType;
    // Carried and described only.
    std::optional<std::string> range;
    std::optional<std::string> rangeType = std::string("0");
    // The content's size, decimal.
    std::optional<std::string> contentSize;
    // The bytes from localFileOffset to the end, decimal.
    std::optional<std::string> contentLength;
    std::optional<std::string> uploadtaskID;
    // A file path or a photo-library asset address.
    std::optional<std::string> localFilePath;
    std::int64_t localFileOffset = 0;

    bool isInputValid() const;
    std::string description() const override;
};
