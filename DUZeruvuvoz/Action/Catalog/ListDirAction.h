#pragma once
// Lists a cloud folder from the folder and file caches, synchronising them
// first page by page when the session asks the server: each page of changes
// is applied to the caches, progress is reported between pages, and the final
// answer is the caller's window read from the caches.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class ListDirOutput;
class NDOperationSession;

class ListDirAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListDirAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void listDirCacheForUI(const std::shared_ptr<NDOperationSession>& session);
    void startToListDirBySyncDirFileInfo(const std::shared_ptr<NDOperationSession>& session);
    // Sends one page request; false when nothing could be sent.
    bool listDirBySyncDirFileInfoInputDepthToken(const std::shared_ptr<NDOperationSession>& session,
                                                 std::int64_t depth, std::int64_t token,
                                                 const std::shared_ptr<ListDirOutput>& output);
    void handleListDirBySyncDir(const FXId& reply);
    // Applies a synchronisation page or a listing page to the caches; anything
    // else is ignored. False when the caches could not take it (a full disk).
    static bool saveDataToDBCache(const FXId& page);
    static void updateCatalogLocalUpdateTimeWithToken(const std::shared_ptr<NDOperationSession>& session,
                                                      std::int64_t token);
    void uncompletedProgressWithOutput(const std::shared_ptr<NDOperationSession>& session,
                                       const std::shared_ptr<ListDirOutput>& output);
    void listDirFromCacheWithOutput(const std::shared_ptr<NDOperationSession>& session,
                                    const std::shared_ptr<ListDirOutput>& output);
    // The window over the listed folders: their folders, then their files.
    static FileNodes obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
        const std::vector<std::string>& ids, std::int32_t order, std::int64_t startIndex, std::int64_t endIndex);
    // Reads into `nodes` and returns the number of rows under all the parents.
    static std::int64_t queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(
        FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
        std::int64_t offset);
    static std::int64_t queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffset(
        FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
        std::int64_t offset);
    bool isSyncing();
    void syncFinalLogic(const FXId& session);

protected:
    ListDirAction();
    // 46 for the listing; the paged variant lists as 47.
    virtual std::int32_t operationType() const { return 46; }
    void setSyncing(bool syncing);
    // The listed folders of a cache answer.
    static std::vector<std::string> listedIDs(const std::shared_ptr<NDOperationSession>& session);
    void fail(const std::shared_ptr<NDOperationSession>& session);
    void notSent(const std::shared_ptr<NDOperationSession>& session);
    // A page asked for (at `mark`, or by an operation begun) under a database
    // closed since is neither written nor answered from the cache open now:
    // the listing ends as failed, and true tells the caller to stop there.
    bool droppedAfterASignOut(const std::shared_ptr<NDOperationSession>& session, const std::uint64_t* mark);

private:
    std::mutex syncingLock_;
    bool syncing_ = false;
};
