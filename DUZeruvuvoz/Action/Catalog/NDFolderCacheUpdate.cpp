/*
 * Sorts catalogs and contents by their tombstoned and moved marks into lists, which one of the two
 * apply methods then hands to the database in a single call. Folder removals do not wait for that
 * call: addCatalog carries them out at once.
 */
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
    // The tombstone is tested first, so a content with both marks is deleted rather than treated
    // as moved.
    if (content->tombstoned == 1) {
        filesToDelete_.push_back(node);
        return;
    }
    if (content->moved != 1) {
        filesToWrite_.push_back(node);
        return;
    }
    // Looked up with the writes, in their transaction.
    auto moved = std::make_shared<FileNode>();
    moved->isFile = true;
    // The proxy ID goes before the content ID when it is given, as for catalogs below.
    moved->fileNodeID = given(content->proxyID) ? content->proxyID : content->contentID;
    moved->parentID = content->parentCatalogId;
    filesMovedAway_.push_back(moved);
}

// Unmarked contents are queued as they are; marked ones go through the other overload. The small
// node made here matters just for a deletion, as the moved case builds its own.
void NDFolderCacheUpdate::addContent(const std::shared_ptr<NDContentInfo>& content) {
    if (content->tombstoned != 1 && content->moved != 1) {
        contentsToWrite_.push_back(content);
        return;
    }
    // A deletion reads only the ID.
    auto node = std::make_shared<FileNode>();
    node->isFile = true;
    node->fileNodeID = content->contentID;
    addContent(content, node);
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
    // The row goes only if it still has the parent named in the record. If the record names A and
    // the row already stands under B, the row stays; no row means nothing to do.
    if (row && row->parentID == catalog->parentCatalogId) db->deleteFolderViewFolderCacheByCatalogID(id);
}

// Differs from applyDeletesLast just in the order flag passed as true here.
bool NDFolderCacheUpdate::applyDeletesFirst() {
    return NDDatabaseManager::shareInstance()->applyFolderCacheBatches(filesToDelete_, filesMovedAway_, foldersToWrite_,
                                                                filesToWrite_, true, deletedSince_, contentsToWrite_);
}

bool NDFolderCacheUpdate::applyDeletesLast() {
    return NDDatabaseManager::shareInstance()->applyFolderCacheBatches(filesToDelete_, filesMovedAway_, foldersToWrite_,
                                                                filesToWrite_, false, deletedSince_, contentsToWrite_);
}
