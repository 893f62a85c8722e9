#pragma once
// Deletes files and folders by path: their IDs go to the user's virtual
// folder in batches of at most 200 (catalogs first), each batch's cache rows
// are removed or its parent folders listed again, and each batch is reported.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class DeleteOutput;
class FileNode;
class FXDictionary;
class NDConfigInfo;
class NDOperationSession;

class DeleteAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DeleteAction)
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void deleteContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                     const std::shared_ptr<FXDictionary>& batch);
    void handleMgtVirDirInfo(const FXId& reply);
    // The batch's cache rows by ID; in refresh modes 0 and 1 they are deleted.
    static std::shared_ptr<FXDictionary> deleteLocalWithAndConfigInfo(const std::shared_ptr<FXDictionary>& batch,
                                                                      const std::shared_ptr<NDConfigInfo>& config);
    // The batch's nodes into the output; returns the parent folders to list again.
    static std::vector<std::string> deleteWithArrayAndConfigInfoAndSessionAndDictionary(
        const std::shared_ptr<DeleteOutput>& output, const std::shared_ptr<FXDictionary>& rows,
        const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch);
    void deleteRepeatAndDeleteOutputAndSessionAndDictionary(const std::vector<std::string>& parents,
                                                            const std::shared_ptr<DeleteOutput>& output,
                                                            const std::shared_ptr<NDOperationSession>& session,
                                                            const std::shared_ptr<FXDictionary>& batch);
    void listDirCallback(const FXId& callback);

protected:
    DeleteAction();

private:
    void nextOrSuccess(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch);
    bool listParent(const std::string& path, const std::shared_ptr<FXDictionary>& context);
    void report(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<DeleteOutput>& output);
};
