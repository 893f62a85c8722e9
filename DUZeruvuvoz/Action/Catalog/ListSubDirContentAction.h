#pragma once
// The folders and files of one folder, read from the folder cache only, with
// a sort order, a range, a content type for the files and a switch for the
// sub-folders. It sends no request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class NDManagerOperation;
class NDOperationSession;

class ListSubDirContentAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListSubDirContentAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void readCacheFrom(const std::shared_ptr<NDOperationSession>& session,
                       const std::shared_ptr<NDManagerOperation>& operation);
    static FileNodes obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndexAndContentTypeAndContainType(
        const std::vector<std::string>& ids, std::int32_t order, std::int64_t startIndex, std::int64_t endIndex,
        std::int64_t contentType, std::int64_t containType);
    static std::int64_t queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(
        FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
        std::int64_t offset);
    static std::int64_t queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffsetAndContentType(
        FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
        std::int64_t offset, std::int64_t contentType);

protected:
    ListSubDirContentAction() = default;
};
