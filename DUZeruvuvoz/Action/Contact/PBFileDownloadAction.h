#pragma once
// Downloads the contacts backup's files one per run (the index file first
// when it is not yet local), or every index file of the backup folder for the
// backup-list query; a failed or interrupted file pauses the operation and a
// resume fetches it again as a resumed transfer.
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class GetFileOutput;
class NDManagerOperation;
class NDOperationSession;

class PBFileDownloadAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFileDownloadAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void downloadFilesCallBack(const FXId& callback);
    // A callback answered "0": progress, or the end of a file. True when it
    // already ended the session's use.
    bool transNodeisSuccessGetFileOutputSessionCallbackDicNdOperation(
        const std::shared_ptr<GetFileOutput>& output, const std::shared_ptr<NDOperationSession>& session,
        const std::shared_ptr<NDManagerOperation>& operation);
    // Adds the files of the index just downloaded to the download.
    void xmlDownloadPath(const std::shared_ptr<NDOperationSession>& session, const std::string& path);

protected:
    PBFileDownloadAction();
};
