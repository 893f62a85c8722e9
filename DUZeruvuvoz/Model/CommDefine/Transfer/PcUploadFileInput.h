#pragma once
// The input of the ranged HTTP upload of one file.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class PcUploadFileInput : public NDRequestBase {
public:
    PcUploadFileInput() = default;

    std::optional<std::string> url;
    std::optional<std::string> uploadtaskID;
    std::optional<std::string> contentType;
    std::optional<std::string> contentSize;
    std::optional<std::string> contentLength;
    std::int64_t localFileOffset = 0;
    std::optional<std::string> localFilePath;
};
