#pragma once
// The records of one cloud operation: FeedbackUploadInput, FeedbackUploadOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class FeedbackUploadInput : public NDRequestBase {
public:
    FeedbackUploadInput() = default;

    std::optional<std::string> feedbackUploadURL;
    std::optional<std::string> fileName;
    std::optional<std::string> localPath;

    // Both the name and the path given; otherwise an Error trace and false.
    bool isInputValid() const;
    std::string description() const override;
};

class FeedbackUploadOutput : public FXObject {
public:
    FeedbackUploadOutput() = default;

    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    std::optional<std::string> fileId;
    bool bIsFinish = false;

    std::string description() const override;
};
