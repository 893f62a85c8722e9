#pragma once
// The first step of the contacts backup's upload, download, delete and
// backup-list query: prepares the operation from the local files, lists the
// backup folder as a nested listing and turns the listing into the file list
// of the operation's second step. Its variant follows the session's kind
// (1 upload, 2 and 3 download, 4 delete, 5 query).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDContentInfo;
class NDManagerOperation;
class NDOperationSession;

class PBPreFilesListAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBPreFilesListAction)
    using Contents = std::vector<std::shared_ptr<NDContentInfo>>;
    using Session = std::shared_ptr<NDOperationSession>;
    using Operation = std::shared_ptr<NDManagerOperation>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handlePBPreFilesListCallBack(const FXId& callback);

    // The preparations: the local folder, or nothing when the step has already failed.
    std::optional<std::string> uploadStart(const Session& session);
    std::optional<std::string> deleteStart(const Session& session);
    // The variants: true when the operation goes on to its second step;
    // false after they reported, failed the step and ended the session's use.
    bool uploadCallBackDownloadArrOperation(const Session& session, const Contents& listing, const Operation& op);
    bool downloadCallBackDownloadArrOperation(const Session& session, const Contents& listing, const Operation& op);
    bool deleteCallBackDownloadArrOperation(const Session& session, const Contents& listing, const Operation& op);
    bool queryCallBackDownloadArrOperation(const Session& session, const Contents& listing, const Operation& op);

protected:
    PBPreFilesListAction();

private:
    bool stop(const Session& session, const char* domain, long code);
};
