#pragma once
// The changes that a page of the service's catalogs and contents makes to the
// folder and file caches: deleted items (tombstones) leave them, an item moved
// away leaves the folder the cache still has it in, anything else is written.
// Deleted folders go at once, with their files and sub-folders.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CatalogInfo;
class FileNode;
class NDContentInfo;

class NDFolderCacheUpdate {
public:
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    NDFolderCacheUpdate() = default;
    // For a refresh asked for at that deletion mark: what was deleted since is
    // not written back (NDDatabaseManager::cacheDeletionMark).
    explicit NDFolderCacheUpdate(std::uint64_t deletedSince) : deletedSince_(deletedSince) {}

    void addContent(const std::shared_ptr<NDContentInfo>& content, const std::shared_ptr<FileNode>& node);
    // A content written from the record itself, as its node would be: a
    // listing's page makes no node for each file.
    void addContent(const std::shared_ptr<NDContentInfo>& content);
    void addCatalog(const std::shared_ptr<CatalogInfo>& catalog, const std::shared_ptr<FileNode>& node);
    // The remaining writes, as the listing orders them; false when one could
    // not be written (a full disk).
    bool applyDeletesFirst();
    // The remaining writes, as the file-information lookup orders them.
    bool applyDeletesLast();

private:
    FileNodes filesToDelete_;
    FileNodes filesMovedAway_;
    FileNodes foldersToWrite_;
    FileNodes filesToWrite_;
    std::vector<std::shared_ptr<NDContentInfo>> contentsToWrite_;
    std::optional<std::uint64_t> deletedSince_;
};
