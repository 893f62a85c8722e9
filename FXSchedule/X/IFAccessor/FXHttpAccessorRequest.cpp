#include "FXSchedule/X/IFAccessor/FXHttpAccessorRequest.h"

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"

std::string FXHttpAccessorRequest::description() const {
    return FXFormat(
        "FXHttpAccessorRequest<%p>{requestSequence:%d, url:%@, timeout:%f, header:%@, bodyString:%@, "
        "shouldCompressRequestBody:%d, isAllowCompressResponse:%d, shouldContinueWhenAppEntersBackground:%d, "
        "method:%d, requestType:%d, serviceCallbackSelector:%s}",
        static_cast<const void*>(this), requestSequence(), url_, timeout(), headerDescription(), bodyString(),
        shouldCompressRequestBody(), isAllowCompressResponse(), shouldContinueWhenAppEntersBackground(), method(),
        requestType_, serviceCallbackSelector_.empty() ? std::string("(null)") : serviceCallbackSelector_);
}

std::string FXHttpAccessorDownloadRequest::description() const {
    return FXFormat("FXHttpAccessorDownloadRequest<%p>{destFile:%@, needResume:%d, super:%@}",
                    static_cast<const void*>(this), destinationFilePath(), needResumeFromBreak(),
                    FXHttpAccessorRequest::description());
}

std::string FXHttpAccessorUploadRequest::description() const {
    return FXFormat("FXHttpAccessorUploadRequest<%p>{localFile:%@, offset:%lld, batchSize:%lld, super:%@}",
                    static_cast<const void*>(this), localFilePath(), offset(), batchSize_,
                    FXHttpAccessorRequest::description());
}

std::string FXHttpAccessorFormRequest::description() const {
    return FXFormat("FXHttpAccessorFormRequest<%p>{postFormat:%d, formData:%@, super:%@}",
                    static_cast<const void*>(this), postFormat(),
                    formData() ? formData()->description() : std::string("(null)"),
                    FXHttpAccessorRequest::description());
}
