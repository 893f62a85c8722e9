#pragma once
// The answer to an upload request: the task, the address of the bytes and the new contents.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class NewContent : public FXObject {
public:
    NewContent() = default;

    std::optional<std::string> contentID;
    std::optional<std::string> contentName;
    // "0": the service already holds these bytes.
    std::optional<std::string> isNeedUpload;
    std::uint64_t fileEtag = 0;
    std::uint64_t fileVersion = 0;

    std::string description() const override;
};

class UploadResult : public FXObject {
public:
    UploadResult() = default;

    std::optional<std::string> uploadTaskID;
    std::optional<std::string> redirectionUrl;
    std::vector<std::shared_ptr<NewContent>> newcontentIDList;
    std::vector<std::string> catalogIDList;

    std::string description() const override;
};

class PcUploadFileRequestOutput : public FXObject {
public:
    PcUploadFileRequestOutput() = default;

    std::shared_ptr<UploadResult> uploadResult;
    std::int64_t llDigestCurrentSize = 0;

    std::string description() const override;
};
