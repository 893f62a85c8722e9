#pragma once
// The file nodes of a list of paths or IDs: from the folder cache, or from the
// service in batches of at most 50 catalog and 50 content IDs, each batch
// written to the caches and reported before the next is sent.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class FXDictionary;
class NDManagerOperation;
class NDOperationSession;

class GetFileInfoAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetFileInfoAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void getFileInfoFromCacheOpreation(const std::shared_ptr<NDOperationSession>& session,
                                       const std::shared_ptr<NDManagerOperation>& operation);
    void getFileInfoFromServerWithDic(const std::shared_ptr<NDOperationSession>& session,
                                      const std::shared_ptr<FXDictionary>& batch);
    void handleMultiGetCatalogFileInfos(const FXId& reply);
    // Leaves out of the cache what was deleted after `deletedSince`, the mark
    // its request was sent at (every node is reported all the same).
    static FileNodes saveDataCacheToDB(const FXId& output, std::optional<std::uint64_t> deletedSince = std::nullopt);

protected:
    GetFileInfoAction();

private:
    void failBatch(const std::shared_ptr<NDOperationSession>& session);
};
