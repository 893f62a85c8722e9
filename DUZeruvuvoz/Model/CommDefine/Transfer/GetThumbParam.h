#pragma once
// The input and output records of a thumbnail download.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class TransNode;

class GetThumbInput : public NDRequestBase {
public:
    GetThumbInput() = default;

    std::optional<std::string> remotePathOrID;
    std::optional<std::string> localPath;
    // 0 new, 1 overwrite, 2 resume.
    std::int32_t operType = 0;
    // 0 the large thumbnail, 2 the small one; 1 is not supported.
    std::int32_t thumbType = 0;

    bool isInputValid() const;
    std::string description() const override;
};

class GetThumbOutput : public FXObject {
public:
    GetThumbOutput() = default;

    std::shared_ptr<TransNode> transNode;
    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;

    std::string description() const override;
};
