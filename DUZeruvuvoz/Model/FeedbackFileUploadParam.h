/*
 * Carries the request for uploading a feedback file and the answer to it. The input describes the
 * file and names the service address; the output holds a code, a message and, when set, the Result
 * with the target of the upload.
 */
#pragma once
// The records of one cloud operation: FeedbackFileUploadInput, Result,
// FeedbackFileUploadOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class FeedbackFileUploadInput : public NDRequestBase {
public:
    FeedbackFileUploadInput() = default;

    std::optional<std::string> feedbackFileUploadURL;
    // This and tokenType are filled in from the start, so a caller sets them only to send
    // something else.
    std::optional<std::string> product = std::string("nimbra");
    std::optional<std::string> tokenType = std::string("chatra");
    std::optional<std::string> token;
    std::optional<std::string> fileName;
    std::int64_t fileSize = 0;
    std::optional<std::string> uploadType;

    // The token never shows.
    std::string description() const override;
};

// The upload slot the feedback service grants.
class Result : public FXObject {
public:
    Result() = default;

    std::optional<std::string> url;
    std::optional<std::string> fileId;
    std::optional<std::string> taskId;

    std::string description() const override;
};

class FeedbackFileUploadOutput : public NDRequestBase {
public:
    FeedbackFileUploadOutput() = default;

    std::int64_t code = 0;
    std::optional<std::string> msg;
    // Null by default, so test it before reading the URL or the IDs, whatever the code says.
    std::shared_ptr<Result> result;

    std::string description() const override;
};
