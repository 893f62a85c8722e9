#pragma once
// The records of one cloud operation: FeedbackFileUploadInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class FeedbackFileUploadInput : public NDRequestBase {
public:
    FeedbackFileUploadInput() = default;

    std::optional<std::string> feedbackFileUploadURL;
    std::optional<std::string> product;
    std::optional<std::string> tokenType;
    std::optional<std::string> token;
    std::optional<std::string> fileName;
    std::int64_t fileSize = 0;
    std::optional<std::string> uploadType;
};
