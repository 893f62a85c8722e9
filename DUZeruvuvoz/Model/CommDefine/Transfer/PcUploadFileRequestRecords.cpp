#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

bool UploadContentInfo::isInputValid() const {
    if (ndtransfer::isEmpty(contentName) || contentSize < 1) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return true;
}

std::string UploadContentInfo::description() const {
    return FXFormat(
        "UploadContentInfo<%p>{contentName:%@, contentSize:%lld, contentDesc:%@, contentTAGList:%@, comlexFlag:%ld, "
        "comlexCID:%@, resCID:%@, digest:%@, updateContentID:%@, fileEtag:%lld, fileVersion:%lld, needEncrypt:%ld}",
        static_cast<const void*>(this), contentName, contentSize, contentDesc, contentTAGList, comlexFlag, comlexCID,
        ndtransfer::listDescription(resCID), digest, updateContentID, static_cast<std::int64_t>(fileEtag),
        static_cast<std::int64_t>(fileVersion), needEncrypt);
}

bool PcUploadFileRequestInput::isInputValid() const {
    using namespace ndtransfer;
    if (!lengthIn(ownerMSISDN, 1, 128) || fileCount <= 0 || totalSize <= 0 || length(newcatalogName) > 256 ||
        length(parentCatalogID) > 32 || length(deviceID) > 32 || length(path) > 1024) {
        traceIllegal(description());
        return false;
    }
    if (NDUtils::isContainsIllegalChar(newcatalogName)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "newcatalogName can not contains illeagal char! newcatalogName:%@",
                newcatalogName);
        return false;
    }
    if (uploadContentList.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "uploadContentList nil!");
        return false;
    }
    for (const auto& item : uploadContentList) {
        if (!item || !item->isInputValid()) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "uploadItem IllegalInputParam!");
            return false;
        }
    }
    return true;
}

std::string PcUploadFileRequestInput::description() const {
    return FXFormat(
        "PcUploadFileRequestInput<%p>{ownerMSISDN:%@, fileCount:%ld, totalSize:%lld, uploadContentList:%@, "
        "newcatalogName:%@, parentCatalogID:%@, deviceID:%@, operation:%ld, path:%@}",
        static_cast<const void*>(this), ownerMSISDN, fileCount, totalSize,
        ndtransfer::listDescription(uploadContentList), newcatalogName, parentCatalogID, deviceID, operation, path);
}

std::string NewContent::description() const {
    return FXFormat("NewContent<%p>{contentID:%@, contentName:%@, isNeedUpload:%@, fileEtag:%lld, fileVersion:%lld}",
                    static_cast<const void*>(this), contentID, contentName, isNeedUpload,
                    static_cast<std::int64_t>(fileEtag), static_cast<std::int64_t>(fileVersion));
}

std::string UploadResult::description() const {
    return FXFormat("UploadResult<%p>{uploadTaskID:%@, redirectionUrl:%@, newcontentIDList:%@ ,catalogIDList:%@}",
                    static_cast<const void*>(this), uploadTaskID, redirectionUrl,
                    ndtransfer::listDescription(newcontentIDList), ndtransfer::listDescription(catalogIDList));
}

std::string PcUploadFileRequestOutput::description() const {
    return FXFormat("PcUploadFileRequestOutput<%p>{uploadResult:%@, llDigestCurrentSize:%lld}",
                    static_cast<const void*>(this), uploadResult, llDigestCurrentSize);
}
