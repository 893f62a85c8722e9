#pragma once
// Copies files and folders into a folder by path, in batches of up to 50 IDs
// of one kind; after each batch the destination is marked stale or listed again.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;

class CopyAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CopyAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void copyContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                   const std::shared_ptr<FXDictionary>& batch);
    void handleCopyContentCatalog(const FXId& reply);
    void listDirCallback(const FXId& callback);

protected:
    CopyAction();

private:
    void nextOrSuccess(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch);
};
