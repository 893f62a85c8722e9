#include "DUZeruvuvoz/Model/FileNode.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string FileNode::description() const {
    return FXFormat(
        "{isFile:%d, shareType:%lld, isFixed:%d, isNeedUpdate:%d, isNeedUpload:%d, isSuccess:%d, uploadSize:%lld, "
        "type:%d, dirLevel:%d, eTag:%lld, name:%@, updatedName:%@, suffix:%@, safestate:%lld, updatedRemotePath:%@, "
        "createTime:%@, updateTime:%@, size:%lld, digest:%@, remotePath:%@, localPath:%@, parentPath:%@, thumbURL:%@, "
        "localThumbPath:%@, bigThumbURL:%@, localBigThumbPath:%@, version:%lld, fileNodeID:%@, parentID:%@, "
        "nameSort:%@, syncToken:%@, localUpdateTime:%@, dirEtagOld:%@, description:%@, origin:%@, openType:%d, "
        "eTagOprType:%d, presentURL:%@, presentLURL:%@, presentHURL:%@, transferstate:%lld, proxyID:%@, "
        "shareDoneeCount:%lld}",
        isFile ? 1 : 0, shareType, isFixed ? 1 : 0, isNeedUpdate ? 1 : 0, isNeedUpload ? 1 : 0, isSuccess ? 1 : 0,
        uploadSize, type, dirLevel, eTag, name, updatedName, suffix, safestate, updatedRemotePath, createTime,
        updateTime, size, digest, remotePath, localPath, parentPath, thumbURL, localThumbPath, bigThumbURL,
        localBigThumbPath, version, fileNodeID, parentID, nameSort, syncToken, localUpdateTime, dirEtagOld,
        fileDescription, origin, openType, eTagOprType, presentURL, presentLURL, presentHURL, transferstate, proxyID,
        shareDoneeCount);
}
