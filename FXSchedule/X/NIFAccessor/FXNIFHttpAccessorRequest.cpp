#include "FXSchedule/X/NIFAccessor/FXNIFHttpAccessorRequest.h"

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"

namespace {
std::string blockText(bool set) { return set ? "<block>" : "(null)"; }
}  // namespace

std::string FXNIFHttpAccessorRequest::description() const {
    return FXFormat(
        "FXNIFHttpAccessorRequest<%p>{requestSequence:%d, path:%@, fullPath:%@, timeout:%f, header:%@, bodyString:%@, "
        "shouldCompressRequestBody:%d, isAllowCompressResponse:%d, shouldContinueWhenAppEntersBackground:%d, "
        "serviceCallbackInMainThread:%d, method:%d, accessorHandler:%@, serviceResultCallback:%@, "
        "serviceProgressCallback:%@, cacheStrategy:%d, cacheContentType:%d, cacheKey:%@, cacheZone:%@, "
        "isResendRequest:%d}",
        static_cast<const void*>(this), requestSequence(), path_, fullPath_, timeout(), headerDescription(),
        bodyString(), shouldCompressRequestBody(), isAllowCompressResponse(), shouldContinueWhenAppEntersBackground(),
        serviceCallbackInMainThread_, method(), blockText(bool(accessorHandler_)),
        blockText(bool(serviceResultCallback_)), blockText(bool(serviceProgressCallback_)), cacheStrategy_,
        cacheContentType_, cacheKey_, cacheZone_, isResendRequest_);
}

std::string FXNIFHttpAccessorDownloadRequest::description() const {
    return FXFormat("FXNIFHttpAccessorDownloadRequest<%p>{destFile:%@, needResume:%d, super:%@}",
                    static_cast<const void*>(this), destinationFilePath(), needResumeFromBreak(),
                    FXNIFHttpAccessorRequest::description());
}

std::string FXNIFHttpAccessorUploadRequest::description() const {
    return FXFormat("FXNIFHttpAccessorUploadRequest<%p>{localFile:%@, offset:%lld, super:%@}",
                    static_cast<const void*>(this), localFilePath(), offset(), FXNIFHttpAccessorRequest::description());
}

std::string FXNIFHttpAccessorFormRequest::description() const {
    return FXFormat("FXNIFHttpAccessorFormRequest<%p>{postFormat:%d, formData:%@, super:%@}",
                    static_cast<const void*>(this), postFormat(),
                    formData() ? formData()->description() : std::string("(null)"),
                    FXNIFHttpAccessorRequest::description());
}
