#include "DUZeruvuvoz/Model/NDContentInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string NDExif::description() const { return FXFormat("{createTime:%@}", createTime); }

std::string NDContentInfo::description() const {
    std::string ext = "(null)";
    if (extInfo) {
        ext = "{";
        for (const auto& [key, value] : *extInfo) ext += (ext.size() > 1 ? ", " : "") + key + ":" + value;
        ext += "}";
    }
    return FXFormat(
        "{contentID:%@, contentName:%@, contentSuffix:%@, contentSize:%lld, contentDesc:%@, isShared:%d, "
        "contentType:%lld, contentOrigin:%lld, updateTime:%@, commentCount:%lld, thumbnailURL:%@, "
        "bigthumbnailURL:%@, presentURL:%@, shareDoneeCount:%lld, safestate:%lld, transferstate:%lld, "
        "uploadTime:%@, ETagOprType:%lld, openType:%lld, auditResult:%lld, parentCatalogId:%@, channel:%@, "
        "digest:%@, version:%@, fileEtag:%lld, fileVersion:%lld, tombstoned:%lld, moved:%lld, proxyID:%@, "
        "owner:%@, modifier:%@, shareType:%lld, extInfo:%@, exif:%@}",
        contentID, contentName, contentSuffix, contentSize, contentDesc, isShared ? 1 : 0, contentType, contentOrigin,
        updateTime, commentCount, thumbnailURL, bigthumbnailURL, presentURL, shareDoneeCount, safestate,
        transferstate, uploadTime, ETagOprType, openType, auditResult, parentCatalogId, channel, digest, version,
        fileEtag, fileVersion, tombstoned, moved, proxyID, owner, modifier, shareType, ext,
        exif ? exif->description() : std::string("(null)"));
}
