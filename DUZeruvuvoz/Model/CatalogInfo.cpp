/*
 * Writes all the fields of a folder record into one line of text.
 */
#include "DUZeruvuvoz/Model/CatalogInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string CatalogInfo::description() const {
    // Arguments are matched to the format by position, so a new field needs its specifier and its
    // argument at the same place in both lists. The flag prints as 1 or 0.
    return FXFormat(
        "{catalogID:%@, catalogName:%@, catalogType:%lld, createTime:%@, updateTime:%@, isShared:%d, "
        "catalogLevel:%lld, shareDoneeCount:%lld, ETagOprType:%lld, openType:%lld, parentCatalogId:%@, "
        "dirEtag:%lld, tombstoned:%lld, proxyID:%@, moved:%lld, isFixedDir:%lld, isSynced:%lld, path:%@, "
        "shareType:%lld}",
        catalogID, catalogName, catalogType, createTime, updateTime, isShared ? 1 : 0, catalogLevel,
        shareDoneeCount, ETagOprType, openType, parentCatalogId, dirEtag, tombstoned, proxyID, moved, isFixedDir,
        isSynced, path, shareType);
}
