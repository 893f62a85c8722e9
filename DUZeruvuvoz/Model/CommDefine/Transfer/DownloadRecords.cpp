#include "DUZeruvuvoz/Model/CommDefine/Transfer/DownloadRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "FXCore/X/Foundation/FXFormat.h"

bool DownloadRequestInput::isInputValid() const {
    using namespace ndtransfer;
    if (length(appName) > 64 || !lengthIn(msisdn, 1, 128) || !lengthIn(contentID, 1, 1650) ||
        length(ownerMsisdn) > 128 || length(entryShareCatalogID) > 32) {
        traceIllegal(description());
        return false;
    }
    return true;
}

std::string DownloadRequestInput::description() const {
    return FXFormat(
        "DownloadRequestInput<%p>{appName:%@, MSISDN:%@, contentID:%@, OwnerMSISDN:%@, entryShareCatalogID:%@, "
        "operation:%ld, fileVersion:%lld, path:%@}",
        static_cast<const void*>(this), appName, msisdn, contentID, ownerMsisdn, entryShareCatalogID, operation,
        static_cast<std::int64_t>(fileVersion), path);
}

std::string DownloadRequestOutput::description() const {
    return FXFormat("DownloadRequestOutput<%p>{downloadURL:%@}", static_cast<const void*>(this), downloadURL);
}

bool PcDownloadFileInput::isInputValid() const {
    if (!ndtransfer::isHttpUrl(url) || ndtransfer::isEmpty(localFilePath)) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return true;
}

std::string PcDownloadFileInput::description() const {
    return FXFormat("PcDownloadFileInput<%p>{url:%@, range:%@, filePath:%@, localFileOffset:%lld}",
                    static_cast<const void*>(this), url, range, localFilePath, localFileOffset);
}

std::string PcDownloadFileOutput::description() const {
    return FXFormat("PcDownloadFileOutput<%p>{llCurrentSize:%lld, llTotalSize:%lld, bIsFinish:%d}",
                    static_cast<const void*>(this), llCurrentSize, llTotalSize, bIsFinish ? 1 : 0);
}

bool GetFileFromURLInput::isInputValid() const {
    if (ndtransfer::isEmpty(localPath) || !ndtransfer::isHttpUrl(url) || static_cast<std::uint32_t>(operType) >= 3) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return true;
}

std::string GetFileFromURLInput::description() const {
    return FXFormat("GetFileFromURLInput<%p>{url:%@, localPath:%@, operType:%d}", static_cast<const void*>(this), url,
                    localPath, operType);
}

std::string GetFileFromURLOutput::description() const {
    return FXFormat("GetFileFromURLOutput<%p>{transNode:%@, llCurrentSize:%lld, llTotalSize:%lld}",
                    static_cast<const void*>(this), transNode, llCurrentSize, llTotalSize);
}
