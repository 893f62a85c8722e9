#pragma once
// Renames files and folders by path, one request at a time, all folders first;
// after each rename the cache is brought up to date as the refresh mode says
// and the caller hears of the renamed item.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class FXDictionary;
class NDOperationSession;
class RenameOutput;

class RenameAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RenameAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void updateCatalogInfoWithDic(const std::shared_ptr<NDOperationSession>& session,
                                  const std::shared_ptr<FXDictionary>& parameters);
    void updateContentInfoWithDic(const std::shared_ptr<NDOperationSession>& session,
                                  const std::shared_ptr<FXDictionary>& parameters);
    void handleUpdateCatalogInfo(const FXId& reply);
    void handleUpdateContentInfo(const FXId& reply);
    void getFileInfoCallback(const FXId& callback);
    void listDirCallback(const FXId& callback);

protected:
    RenameAction();

private:
    void sendNext(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& parameters);
    bool waiting(const std::shared_ptr<NDOperationSession>& session) const;
    void renamed(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& parameters,
                 const std::shared_ptr<FXDictionary>& reply, bool folder);
    void report(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<RenameOutput>& output);
    void fail(const std::shared_ptr<NDOperationSession>& session);
};
