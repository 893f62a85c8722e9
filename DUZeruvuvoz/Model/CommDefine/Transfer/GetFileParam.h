#pragma once
// The input and output records of a download of a remote file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class TransNode;

class GetFileInput : public NDRequestBase {
public:
    GetFileInput() = default;

    // A file path or a content ID.
    std::optional<std::string> remotePathOrID;
    std::optional<std::string> localPath;
    // 0 new (an existing local file is refused), 1 overwrite, 2 resume, 3 address only.
    std::int32_t operType = 0;
    std::optional<std::string> sharePath;

    bool isInputValid() const;
    std::string description() const override;
};

class GetFileOutput : public FXObject {
public:
    GetFileOutput() = default;

    std::shared_ptr<TransNode> transNode;
    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;

    std::string description() const override;
};
