#pragma once
// The input and output records of an upload of a local file or a photo-library asset.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class TransNode;

class PutFileInput : public NDRequestBase {
public:
    PutFileInput() = default;

    std::optional<std::string> remotePathOrID;
    // A file path, or a photo-library asset address.
    std::optional<std::string> localPath;
    // 0 new, 1 replace the remote file of the same name, 2 resume, 3 register only.
    std::int32_t operType = 0;
    std::optional<std::string> sharePath;

    bool isInputValid() const;
    std::string description() const override;
};

class PutFileOutput : public FXObject {
public:
    PutFileOutput() = default;

    std::shared_ptr<TransNode> transNode;
    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    std::int64_t llDigestCurrentSize = 0;

    std::string description() const override;
};
