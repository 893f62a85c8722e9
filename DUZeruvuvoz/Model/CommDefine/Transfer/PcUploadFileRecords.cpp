#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "FXCore/X/Foundation/FXFormat.h"

bool PcUploadFileInput::isInputValid() const {
    using namespace ndtransfer;
    if (!isHttpUrl(url) || !lengthIn(contentType, 1, 256) || !lengthIn(uploadtaskID, 1, 32) ||
        !lengthIn(localFilePath, 1, 4096) || localFileOffset < 0 || longLongValue(contentLength) < 0 ||
        longLongValue(contentSize) < 0) {
        traceIllegal(description());
        return false;
    }
    return true;
}

std::string PcUploadFileInput::description() const {
    return FXFormat(
        "PcUploadFileInput<%p>{url:%@, contentType:%@, range:%@, rangeType:%@, contentSize:%@, contentLength:%@, "
        "uploadtaskID:%@, localFilePath:%@, localFileOffset:%lld}",
        static_cast<const void*>(this), url, contentType, range, rangeType, contentSize, contentLength, uploadtaskID,
        localFilePath, localFileOffset);
}

std::string PcUploadFileOutput::description() const {
    return FXFormat("PcUploadFileOutput<%p>{llCurrentSize:%lld, llTotalSize:%lld, bIsFinish:%d, isFirstStageSuccess:%d}",
                    static_cast<const void*>(this), llCurrentSize, llTotalSize, bIsFinish ? 1 : 0,
                    isFirstStageSuccess ? 1 : 0);
}
