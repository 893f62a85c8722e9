/*
 * Maps one row of the folder cache or the file cache to a FileNode by column number. A caller
 * prepares a statement from one of the two SELECT texts, steps it, and passes it to the matching
 * reader while it stands on a row. The readers neither step nor reset the statement, and each call
 * gives a fresh node that shares nothing with earlier ones. Each text and its reader form a pair,
 * held together by nothing but the column order.
 */
#pragma once
// The raw side's reading of cache rows into file nodes, column by position, as
// code written straight on SQLiteCpp would do it: the same nodes the manager's
// readers give, so both sides end with the same result.
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/FileNode.h"

namespace cloudbench {

// SQL NULL becomes nullopt, while an empty text stays an empty string, so the node keeps the two
// apart.
inline std::optional<std::string> rawText(const SQLite::Statement& s, int column) {
    auto c = s.getColumn(column);
    if (c.isNull()) return std::nullopt;
    return c.getString();
}

// Inserting or moving a name here shifts the numbers in rawFolderNode: catalogName stands fifth,
// so it is read as column 4.
inline constexpr const char* kRawFolderColumns =
    "SELECT _ID, catalogID, parentCatalogID, sysFlag, catalogName, catalogSort, catalogType, updateTime, "
    "createTime, catalogLevel, dirEtag, syncToken, localUpdateTime, dirEtagOld, remoteFullpath, shareType "
    "FROM OrlentaSdkFolderCache";

inline std::shared_ptr<FileNode> rawFolderNode(const SQLite::Statement& s) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = rawText(s, 1);
    node->parentID = rawText(s, 2);
    // Numbers need no null check, since SQLite reads NULL as 0: a NULL sysFlag gives false.
    node->isFixed = s.getColumn(3).getInt64() != 0;
    node->name = rawText(s, 4);
    node->type = s.getColumn(6).getInt();
    node->updateTime = rawText(s, 7);
    node->createTime = rawText(s, 8);
    node->dirLevel = s.getColumn(9).getInt();
    node->eTag = s.getColumn(10).getInt64();
    node->syncToken = rawText(s, 11);
    node->localUpdateTime = rawText(s, 12);
    node->dirEtagOld = rawText(s, 13);
    node->remotePath = rawText(s, 14);
    node->shareType = s.getColumn(15).getInt();
    node->isFile = false;
    return node;
}

inline constexpr const char* kRawFileColumns =
    "SELECT _ID, contentID, parentCatalogID, contentName, contentSize, contentType, thumbnailURL, bigThumbnailURL, "
    "presentURL, presentHURL, presentLURL, transferstate, shareType, proxyID, shareDoneeCount, updateTime, "
    "uploadTime, digest, fileEtag, fileVersion, remoteFullpath, safestate FROM OrlentaSdkFileCache";

inline std::shared_ptr<FileNode> rawFileNode(const SQLite::Statement& s) {
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = rawText(s, 1);
    node->parentID = rawText(s, 2);
    node->name = rawText(s, 3);
    node->size = s.getColumn(4).getInt64();
    node->type = s.getColumn(5).getInt();
    node->thumbURL = rawText(s, 6);
    node->bigThumbURL = rawText(s, 7);
    node->presentURL = rawText(s, 8);
    node->presentHURL = rawText(s, 9);
    node->presentLURL = rawText(s, 10);
    node->transferstate = s.getColumn(11).getInt();
    node->shareType = s.getColumn(12).getInt();
    node->updateTime = rawText(s, 15);
    // createTime comes from uploadTime, column 16. Columns 13 and 14, proxyID and shareDoneeCount,
    // are selected but not read.
    node->createTime = rawText(s, 16);
    node->digest = rawText(s, 17);
    node->eTag = s.getColumn(18).getInt64();
    node->version = s.getColumn(19).getInt64();
    node->remotePath = rawText(s, 20);
    node->safestate = s.getColumn(21).getInt64();
    node->isFile = true;
    return node;
}

}  // namespace cloudbench
