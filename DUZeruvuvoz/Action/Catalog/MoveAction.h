#pragma once
// Moves files and folders into a folder by path, in batches of up to 200 IDs
// (catalogs first); the moved items' cache rows take their new parent, and the
// old parents and the destination are marked stale.
#include <memory>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class FXDictionary;
class MoveContentCatalogOutput;
class NDConfigInfo;
class NDManagerOperation;
class NDOperationSession;

class MoveAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MoveAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void moveContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                   const std::shared_ptr<FXDictionary>& batch);
    void handleMoveContentCatalog(const FXId& reply);
    // Whether the batch succeeded; otherwise the failure is handled here.
    bool handleMoveContentCatalogFailisAccessorSuccessNdManagerOperationSessionParamDic(
        bool isAccessorSuccess, const std::shared_ptr<NDManagerOperation>& operation,
        const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch);
    // The moved folders: rewritten when known (`updated`), bare otherwise (`unknown`).
    static void makeNewDatamoveContentCatalogOutputSessionConfigInfo(
        const std::shared_ptr<MoveContentCatalogOutput>& output, const std::shared_ptr<NDOperationSession>& session,
        const std::shared_ptr<NDConfigInfo>& config, FileNodes& updated, FileNodes& unknown);
    static void updatemoveContentCatalogOutputSessionConfigInfo(
        const std::shared_ptr<MoveContentCatalogOutput>& output, const std::shared_ptr<NDOperationSession>& session,
        const std::shared_ptr<NDConfigInfo>& config, FileNodes& updated, FileNodes& unknown);

protected:
    MoveAction();
};
