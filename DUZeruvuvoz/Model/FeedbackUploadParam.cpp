#include "DUZeruvuvoz/Model/FeedbackUploadParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

bool FeedbackUploadInput::isInputValid() const {
    if (fileName && !fileName->empty() && localPath && !localPath->empty()) return true;
    FXTRACE(FXTraceLevelError, "DUZeruvuvoz", "IllegalInputParam! %@", description());
    return false;
}
std::string FeedbackUploadInput::description() const {
    return FXFormat("{feedbackUploadURL:%@, fileName:%@, localPath:%@}", feedbackUploadURL, fileName, localPath);
}
std::string FeedbackUploadOutput::description() const {
    return FXFormat("{llCurrentSize:%lld, llTotalSize:%lld, fileId:%@, bIsFinish:%d}", llCurrentSize, llTotalSize,
                    fileId, bIsFinish);
}
