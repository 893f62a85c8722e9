#pragma once
// Makes folders by path: one folder with the single request, several in
// batches of at most 50 entries; each batch's new folders are written to the
// folder cache, refreshed as the refresh mode says, and reported.
#include <memory>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FileNode;
class FXDictionary;
class NewCtlg;
class NDOperationSession;

class MkDirAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MkDirAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;
    using Entries = std::vector<std::shared_ptr<NewCtlg>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void createSingleCatalogWithNewCtlg(const std::shared_ptr<NDOperationSession>& session, const Entries& entries);
    void createCatalogCallback(const FXId& reply);
    void creatMultiCatalogWithNewCtlg(const std::shared_ptr<NDOperationSession>& session, const Entries& entries);
    void handleMkDir(const FXId& reply);
    void refreshDateByCallBackInfo(const std::shared_ptr<FXDictionary>& reply);
    static FileNodes saveCreatMultiCatalogDataToDB(const FXId& output);
    void getFileInfoCallback(const FXId& callback);
    void listDirCallback(const FXId& callback);

protected:
    MkDirAction();

private:
    void report(const std::shared_ptr<NDOperationSession>& session, const FileNodes& nodes, std::int64_t processed);
    void nextOrSuccess(const std::shared_ptr<NDOperationSession>& session, const Entries& remainder);
    void failWithCallback(const std::shared_ptr<NDOperationSession>& session);
    bool listParent(const std::string& path, const std::shared_ptr<FXDictionary>& context);
    void finishBatch(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context);
};
