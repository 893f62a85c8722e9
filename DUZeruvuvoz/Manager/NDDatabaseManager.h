#pragma once
// The signed-in user's local database "sdk.db": the folder, file and by-type
// caches, the preset folders, the resumable-upload records, the transfer
// queue and a small key-value store. The file lives in the framework's
// database operator under one fixed identifier, which runs every statement and
// transaction of it serially; every value is bound. Its only state of its own
// is the record of recent deletes that cache refreshes consult (below).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CatalogInfo;
class CatalogNode;
class FileNode;
class FileTypeOperationRecord;
class NDContentInfo;
class FXDBTransactionHandle;
class TaskInfo;
class TransNode;

inline constexpr std::int32_t kNDDatabaseFileID = 2081;
inline constexpr const char* kNDDatabaseFileName = "sdk.db";
inline constexpr const char* kNDDatabaseVersion = "1.8";
inline constexpr const char* kNDPinyinCollation = "CHINESE_SUPPORT_COLLATION";
inline constexpr const char* kNDSdkCacheClear4SyncTypeChanged = "SdkCacheClear4SyncTypeChanged";
inline constexpr const char* kNDSdkConfigInhDelItem = "inhDelItem";
inline constexpr const char* kNDSdkConfigSnapshotToken = "snapshotToken";
inline constexpr const char* kNDSdkConfigListDirSyncUpdateTime = "listDirSyncUpdateTime";

class NDDatabaseManager {
public:
    using Text = std::optional<std::string>;
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;
    using Contents = std::vector<std::shared_ptr<NDContentInfo>>;
    using TaskInfos = std::vector<std::shared_ptr<TaskInfo>>;
    using TransNodes = std::vector<std::shared_ptr<TransNode>>;

    static std::shared_ptr<NDDatabaseManager> shareInstance();

    // The schema description handed to the table creator.
    static const std::string& databaseDescription();
    // The user's network-disk ID (for the normal-folder query), supplied by the
    // client configuration once it exists.
    static void setVirIDProvider(std::function<Text()> provider);

    // --- the file, the key-value store, shared helpers
    void openDatabase(const std::string& userSysId);
    void closeDatabase();
    void removeDatabase(const std::string& userSysId);
    Text querySdkConfigValueForKey(const std::string& key);
    bool setSdkConfigValueForKey(const Text& value, const std::string& key);
    bool updateCacheShareTypeWithFileNodeID(std::int64_t shareType, const Text& nodeID);
    std::shared_ptr<FileNode> getFileNodeByDic(const platform::Value& row);

    // --- by-type view cache and its request records
    bool insertFileTypeViewCache(const std::shared_ptr<FileNode>& node);
    bool insertFileTypeViewCacheList(const FileNodes& nodes);
    bool updateFileTypeViewCache(const std::shared_ptr<FileNode>& node);
    bool updateFileTypeViewCacheArray(const FileNodes& nodes);
    bool updateFolderViewFileCacheForRename(const std::shared_ptr<FileNode>& node);
    FileNodes queryFileTypeViewCacheByType(std::int32_t listType);
    FileNodes queryFileTypeViewCacheUploadDESCByTypeAndOffsetAndLimit(std::int32_t contentType, std::int64_t offset,
                                                                      std::int64_t limit);
    FileNodes queryAllFileTypeViewCacheUploadTypeOrderBy(std::int32_t contentType, std::int32_t orderBy);
    FileNodes queryFileTypeViewCacheUploadTypeOrderByAndOffsetAndLimit(std::int32_t contentType, std::int32_t orderBy,
                                                                       std::int64_t offset, std::int64_t limit);
    bool deleteFileTypeViewCacheByType(std::int32_t listType);
    bool deleteFileTypeViewCacheByContentID(const Text& contentID);
    bool deleteFileTypeViewCacheByContentIDArray(const std::vector<std::string>& contentIDs);
    bool deleteAllFileTypeViewCache();
    bool insertFileTypeRequestCache(const std::shared_ptr<FileTypeOperationRecord>& record);
    bool updateFileTypeRequestCache(const std::shared_ptr<FileTypeOperationRecord>& record);
    std::shared_ptr<FileTypeOperationRecord> queryFileTypeRequestCacheByContentType(std::int32_t contentType);
    bool deleteFileTypeRequestCacheByContentType(std::int32_t contentType);
    bool deleteAllFileTypeRequestCache();

    // --- preset folders
    bool insertFolderPresetCatalogInfo(const Text& presetID, const std::shared_ptr<CatalogInfo>& catalog);
    Text queryFolderPresetCatalogID(const Text& presetID);
    bool deleteFolderPreset(const Text& presetID);
    bool deleteAllFolderPreset();

    // --- folder cache
    bool insertFolderViewFolderCache(const std::shared_ptr<FileNode>& node);
    bool insertFolderViewFolderCacheWithArray(const FileNodes& nodes);
    bool updateFolderViewFolderCache(const std::shared_ptr<FileNode>& node);
    bool updateFolderViewFolderCacheWithFullFileNode(const std::shared_ptr<FileNode>& node);
    bool updateFolderViewFolderCacheWithFullFileNodeArray(const FileNodes& nodes);
    bool updateFolderViewFolderCacheWithFileNode(const std::shared_ptr<FileNode>& node);
    bool updateFolderViewFolderCacheWithCatalogModelArray(const FileNodes& nodes);
    bool updateFolderViewFolderCacheLocalUpdateTime(const Text& catalogID);
    bool updateFolderViewFolderCacheNeedSync(const Text& catalogID);
    bool updateFolderViewFileCacheSyncTokenWithCatalogID(const Text& syncToken, const Text& catalogID);
    bool updateFolderViewFolderCacheWithCatalogNode(const std::shared_ptr<CatalogNode>& root);
    bool updateFolderViewFolderCacheWithCatalogNodeNoTransactionTransaction(const std::shared_ptr<CatalogNode>& node,
                                                                           FXDBTransactionHandle& handle);
    bool updateFolderViewFolderCacheCatalogNameCatalogIDParentCatalogIDTransaction(const Text& name,
                                                                                  const Text& catalogID,
                                                                                  const Text& parentCatalogID,
                                                                                  FXDBTransactionHandle& handle);
    std::shared_ptr<FileNode> queryFolderViewFolderCacheByCatalogID(const Text& catalogID);
    std::shared_ptr<FileNode> queryFolderViewFolderCacheByParentCatalogIDName(const Text& parentCatalogID,
                                                                              const Text& name);
    FileNodes queryFolderViewFolderCacheByParentCatalogID(const Text& parentCatalogID);
    FileNodes queryFolderViewFolderCacheByParentCatalogIDWithFMDatabase(const Text& parentCatalogID,
                                                                        FXDBTransactionHandle& handle);
    FileNodes queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset(const Text& parentCatalogID,
                                                                                    std::int32_t orderBy,
                                                                                    std::int64_t limit,
                                                                                    std::int64_t offset);
    std::int64_t queryFolderViewFolderCacheCountByParentCatalogID(const Text& parentCatalogID);
    FileNodes queryFolderViewFolderCacheNormalFoldersStartCatalogName(const Text& parentCatalogID,
                                                                      const Text& startName);
    FileNodes queryFolderViewFolderCacheSystemFolders(const Text& parentCatalogID);
    bool deleteFolderViewFolderCacheByCatalogID(const Text& catalogID);
    bool deleteFolderViewFolderCacheByCatalogIDs(const std::vector<std::string>& catalogIDs);
    bool deleteFolderViewFolderCacheByCatalogIDWithFMDatabase(const Text& catalogID, FXDBTransactionHandle& handle);
    bool deleteFolderViewFolderCacheByParentCatalogID(const Text& parentCatalogID);
    bool deleteAllFolderViewFolderCache();

    // --- folder file cache
    std::shared_ptr<FileNode> queryFolderViewFileCacheByContentID(const Text& contentID);
    FileNodes queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset(const Text& parentCatalogID,
                                                                                  std::int32_t orderBy,
                                                                                  std::int64_t limit,
                                                                                  std::int64_t offset);
    FileNodes queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffsetAndContentType(
        const Text& parentCatalogID, std::int32_t orderBy, std::int64_t limit, std::int64_t offset,
        std::uint64_t contentType);
    std::int64_t queryFolderViewFileCacheCountByParentCatalogID(const Text& parentCatalogID);
    std::int64_t queryFolderViewFileCacheCountByParentCatalogIDAndContentType(const Text& parentCatalogID,
                                                                              std::int64_t contentType);
    std::shared_ptr<FileNode> queryFolderViewFileCacheByParentCatalogIDName(const Text& parentCatalogID,
                                                                            const Text& name);
    FileNodes queryFolderViewFileCacheByParentCatalogIDStartContentNamePageSize(const Text& parentCatalogID,
                                                                                const Text& startName,
                                                                                std::int32_t pageSize);
    FileNodes queryFolderViewFileCacheByParentCatalogID(const Text& parentCatalogID);
    std::vector<std::string> queryFolderViewFileCacheThumbnailURLsByParentCatalogID(const Text& parentCatalogID);
    bool insertFolderViewFileCache(const std::shared_ptr<FileNode>& node);
    bool insertFolderViewFileCacheWithArray(const FileNodes& nodes);
    bool saveFolderViewFileCacheWithArray(const FileNodes& nodes);
    bool updateFolderViewFileCache(const std::shared_ptr<FileNode>& node);
    bool updateFolderViewFileCacheWithContentArray(const FileNodes& nodes);
    bool updateFolderViewFileCacheWithContentModel(const std::shared_ptr<FileNode>& node);
    bool updateFolderViewFileCacheWithContentModelArray(const FileNodes& nodes);
    bool updateFolderViewFileCacheForRenamefile(const std::shared_ptr<FileNode>& node);
    bool deleteFolderViewFileCacheByParentCatalogID(const Text& parentCatalogID);
    bool deleteFolderViewFileCacheByParentCatalogIDWithFMDatabase(const Text& parentCatalogID,
                                                                  FXDBTransactionHandle& handle);
    bool deleteFolderViewFileCacheByContentID(const Text& contentID);
    bool deleteFolderViewFileCacheByFileNodes(const FileNodes& nodes);
    // --- deletes that a refresh must not undo
    // Files and folders deleted by ID (deleteFolderViewFileCacheByFileNodeIDs,
    // deleteFolderViewFolderCacheByCatalogIDs) are remembered. A cache refresh
    // takes a mark before it asks the service; its writes then leave out what
    // was deleted after the mark, since the service may have answered before
    // the delete reached it. Both sides act inside their transactions.
    // A mark also stands for the database open when it was taken: once that
    // one is closed (a sign-out, another user's sign-on), everything counts as
    // deleted since the mark and the batches below write nothing under it, so
    // that work started for one user never writes into another's cache.
    using DeletionMark = std::uint64_t;
    DeletionMark cacheDeletionMark();
    // False once the database open when `mark` was taken has been closed.
    bool isCurrentMark(DeletionMark mark);
    // A deletion mark taken now, when the database open at `tenureOf` still
    // is; nothing once it has been closed. A mark taken after a sign-out
    // would admit writes into the next user's cache.
    std::optional<DeletionMark> cacheDeletionMarkWithin(DeletionMark tenureOf);

    // Work begun for one user keeps to that user's database while a hold of
    // its mark lives on the thread: each statement and transaction of this
    // database made on the thread checks, in the same transaction, that the
    // database open at the mark still is. Once it is not, a read finds
    // nothing and a write writes nothing (false), and refused() says so.
    // Operation sessions made on the thread meanwhile begin under the mark.
    class TenureHold {
    public:
        explicit TenureHold(DeletionMark mark);
        ~TenureHold();
        TenureHold(const TenureHold&) = delete;
        TenureHold& operator=(const TenureHold&) = delete;
        DeletionMark mark() const { return mark_; }
        bool refused() const { return refused_; }
        // Called inside the transaction: whether the mark's database is still open.
        bool admits();
        // The hold on this thread, if any.
        static TenureHold* current();

    private:
        DeletionMark mark_;
        bool refused_ = false;
        TenureHold* outer_;
    };
    // insertFolderViewFileCache, except that a node deleted after `mark` is
    // left out (true, nothing written).
    bool insertFolderViewFileCacheUnlessDeletedSince(const std::shared_ptr<FileNode>& node, DeletionMark mark);
    // A page's batches in one transaction: file deletions, folder writes and file
    // writes, the deletions first or last. A file moved away (its ID and the parent
    // the reply names) joins the deletions when the cache has it under that parent,
    // as read before any write. Each batch is kept or undone as a whole, as with the
    // calls above; false when any was undone. With `deletedSince`, the writes
    // leave out the files and folders deleted after that mark. Listed contents
    // are written as the file nodes made of them would be, after `filesToWrite`.
    // Under a stale mark nothing at all is written, the deletions neither (true).
    bool applyFolderCacheBatches(const FileNodes& filesToDelete, const FileNodes& filesMovedAway,
                                 const FileNodes& foldersToWrite, const FileNodes& filesToWrite, bool deletesFirst,
                                 std::optional<DeletionMark> deletedSince = std::nullopt,
                                 const Contents& contentsToWrite = {});
    bool deleteFolderViewFileCacheByFileNodeIDs(const std::vector<std::string>& contentIDs);
    bool deleteAllFolderViewFileCache();

    // --- resumable-upload records
    bool saveTransNodeInfo(const std::shared_ptr<TransNode>& node);
    bool getTransNodeInfoWithLocalPathToTransNode(const Text& remotePath, const Text& localPath,
                                                  const std::shared_ptr<TransNode>& node);
    bool getTransNodeInfoToTransNode(const Text& taskID, const std::shared_ptr<TransNode>& node);
    bool updateTransferStateWithState(const Text& taskID, std::int64_t state);
    // Appends; refused for a null array.
    bool getFailedTransList(TransNodes* failedTransArray);
    bool deleteTransNodeInfoWithLocalPath(const Text& remotePath, const Text& localPath);
    bool deleteTransNodeInfo(const Text& taskID);
    bool deleteTransBeforeTime(const Text& time);
    bool updateTransTimeWithTime(const Text& taskID, const Text& time);

    // --- transfer queue
    std::shared_ptr<TaskInfo> getTaskInfoByDictionary(const platform::Value& row);
    TaskInfos queryAllTransferTask();
    TaskInfos queryAllUnFinishTransferTask();
    TaskInfos queryAllFinishTransferTask();
    std::int64_t queryAllFinishUploadNum();
    std::int64_t queryAllFinishDownloadNum();
    std::shared_ptr<TaskInfo> queryTransferTaskByContentID(const Text& contentID);
    std::shared_ptr<TaskInfo> queryTransferTaskByTaskID(const Text& taskID);
    bool insertTransferTask(const std::shared_ptr<TaskInfo>& task);
    bool insertTransferTasks(const TaskInfos& tasks);
    bool updateTransferTaskByTransID(const std::shared_ptr<TaskInfo>& task);
    bool updateTransferTasks(const TaskInfos& tasks);
    bool updateTransferTaskByContentID(const std::shared_ptr<TaskInfo>& task);
    bool updateTransferTaskByContentName(const std::shared_ptr<TaskInfo>& task);
    bool updateTransferTaskByTaskID(const std::shared_ptr<TaskInfo>& task);
    bool updateAllUnfinishedTasksToWaitWithFileType(std::int32_t taskKind, std::int32_t contentType);
    bool updateAllUnfinishedTasksToUserPausedWithFileType(std::int32_t taskKind, std::int32_t contentType);
    bool updateAllRunningTasksToAutoPaused();
    bool updateAllAutoPausedTasksToWait();
    bool deleteTasksWithTransIDs(const std::vector<std::string>& transIDs);
    bool deleteTransferTaskByTransID(const Text& transID);
    bool deleteTransferTaskByContentID(const Text& contentID);
    bool deleteTransferTaskByContentName(const Text& contentName);
    bool deleteTransferTaskByTaskID(const Text& taskID);
    bool delAllFinishTask(std::int32_t taskKind);
    bool delAllUnFinishTask(std::int32_t taskKind);
};
