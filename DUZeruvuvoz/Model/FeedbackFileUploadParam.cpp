/*
 * Builds the text forms of the feedback upload request, the granted slot and the answer that
 * encloses it.
 */
#include "DUZeruvuvoz/Model/FeedbackFileUploadParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

// When a field is added here, keep `token` out of both the format text and the arguments.
std::string FeedbackFileUploadInput::description() const {
    return FXFormat("{feedbackFileUploadURL:%@, product:%@, tokenType:%@, fileName:%@, fileSize:%lld, uploadType:%@}",
                    feedbackFileUploadURL, product, tokenType, fileName, fileSize, uploadType);
}
std::string Result::description() const { return FXFormat("{url:%@, fileId:%@, taskId:%@}", url, fileId, taskId); }
std::string FeedbackFileUploadOutput::description() const {
    return FXFormat("{code:%lld, msg:%@, result:%@}", code, msg, result);
}
