// The records of the file upload, download and thumbnail operations.
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetThumbParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {

std::string nodeText(const std::shared_ptr<TransNode>& node) {
    return node ? node->description() : std::string("(null)");
}

// A download names a file: a path of kind 1 or 3 is a folder.
bool namesAFile(const std::optional<std::string>& path) {
    auto kind = NDUtils::getNDPathType(path);
    if (kind == 1 || kind == 3) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "pathType invalid! %d", kind);
        return false;
    }
    return true;
}

}  // namespace

bool PutFileInput::isInputValid() const {
    if (ndtransfer::isEmpty(remotePathOrID) || ndtransfer::isEmpty(localPath) ||
        static_cast<std::uint32_t>(operType) > 3) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return true;
}

std::string PutFileInput::description() const {
    return FXFormat("PutFileInput<%p>{remotePathOrID:%@, localPath:%@, operType:%d, sharePath:%@}",
                    static_cast<const void*>(this), remotePathOrID, localPath, operType, sharePath);
}

std::string PutFileOutput::description() const {
    return FXFormat("PutFileOutput<%p>{transNode:%@, llCurrentSize:%lld, llTotalSize:%lld, llDigestCurrentSize:%lld}",
                    static_cast<const void*>(this), nodeText(transNode), llCurrentSize, llTotalSize,
                    llDigestCurrentSize);
}

bool GetFileInput::isInputValid() const {
    if (ndtransfer::isEmpty(remotePathOrID) || ndtransfer::isEmpty(localPath) ||
        static_cast<std::uint32_t>(operType) > 3) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return namesAFile(remotePathOrID);
}

std::string GetFileInput::description() const {
    return FXFormat("GetFileInput<%p>{remotePathOrID:%@, localPath:%@, operTye:%d, sharePath:%@}",
                    static_cast<const void*>(this), remotePathOrID, localPath, operType, sharePath);
}

std::string GetFileOutput::description() const {
    return FXFormat("GetFileOutput<%p>{transNode:%@, llCurrentSize:%lld, llTotalSize:%lld}",
                    static_cast<const void*>(this), nodeText(transNode), llCurrentSize, llTotalSize);
}

bool GetThumbInput::isInputValid() const {
    if (ndtransfer::isEmpty(remotePathOrID) || ndtransfer::isEmpty(localPath) ||
        static_cast<std::uint32_t>(operType) > 2 || static_cast<std::uint32_t>(thumbType) > 2) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return namesAFile(remotePathOrID);
}

std::string GetThumbInput::description() const {
    return FXFormat("GetThumbInput<%p>{remotePathOrID:%@, localPath:%@, operType:%d, thumbType:%d}",
                    static_cast<const void*>(this), remotePathOrID, localPath, operType, thumbType);
}

std::string GetThumbOutput::description() const {
    return FXFormat("GetThumbOutput<%p>{transNode:%@, llCurrentSize:%lld, llTotalSize:%lld}",
                    static_cast<const void*>(this), nodeText(transNode), llCurrentSize, llTotalSize);
}
