#pragma once
// The input and output records of a download from a URL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class TransNode;

class GetFileFromURLInput : public NDRequestBase {
public:
    GetFileFromURLInput() = default;

    std::optional<std::string> url;
    std::optional<std::string> localPath;
    // 0 new (an existing local file is refused), 1 overwrite, 2 resume.
    std::int32_t operType = 0;

    bool isInputValid() const;
    std::string description() const override;
};

class GetFileFromURLOutput : public FXObject {
public:
    GetFileFromURLOutput() = default;

    std::shared_ptr<TransNode> transNode;
    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;

    std::string description() const override;
};
