#include "DUZeruvuvoz/Action/Catalog/NDFolderCacheUpdate.h"

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"

namespace {
using ndtext::given;
}  // namespace

void NDFolderCacheUpdate::addContent(const std::shared_ptr<NDContentInfo>& content,
                                     const std::shared_ptr<FileNode>& node) {
    if (content->tombstoned == 1) {
        filesToDelete_.push_back(node);
        return;
    }
    if (content->moved != 1) {
        filesToWrite_.push_back(node);
        return;
    }
    auto id = given(content->proxyID) ? content->proxyID : content->contentID;
    auto row = NDDatabaseManager::shareInstance()->queryFolderViewFileCacheByContentID(id);
    if (row && row->parentID == content->parentCatalogId) {
        // Only the ID counts for a deletion.
        auto gone = std::make_shared<FileNode>();
        gone->isFile = true;
        gone->fileNodeID = id;
        filesToDelete_.push_back(gone);
    }
}

void NDFolderCacheUpdate::addCatalog(const std::shared_ptr<CatalogInfo>& catalog,
                                     const std::shared_ptr<FileNode>& node) {
    auto db = NDDatabaseManager::shareInstance();
    if (catalog->tombstoned == 1) {
        db->deleteFolderViewFolderCacheByCatalogID(catalog->catalogID);
        return;
    }
    if (catalog->moved != 1) {
        foldersToWrite_.push_back(node);
        return;
    }
    auto id = given(catalog->proxyID) ? catalog->proxyID : catalog->catalogID;
    auto row = db->queryFolderViewFolderCacheByCatalogID(id);
    if (row && row->parentID == catalog->parentCatalogId) db->deleteFolderViewFolderCacheByCatalogID(id);
}

void NDFolderCacheUpdate::applyDeletesFirst() {
    auto db = NDDatabaseManager::shareInstance();
    if (!filesToDelete_.empty()) db->deleteFolderViewFileCacheByFileNodes(filesToDelete_);
    if (!foldersToWrite_.empty()) db->insertFolderViewFolderCacheWithArray(foldersToWrite_);
    if (!filesToWrite_.empty()) db->insertFolderViewFileCacheWithArray(filesToWrite_);
}

void NDFolderCacheUpdate::applyDeletesLast() {
    auto db = NDDatabaseManager::shareInstance();
    if (!filesToWrite_.empty()) db->insertFolderViewFileCacheWithArray(filesToWrite_);
    if (!foldersToWrite_.empty()) db->insertFolderViewFolderCacheWithArray(foldersToWrite_);
    if (!filesToDelete_.empty()) db->deleteFolderViewFileCacheByFileNodes(filesToDelete_);
}
