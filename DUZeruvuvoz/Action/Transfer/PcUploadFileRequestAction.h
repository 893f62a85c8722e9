#pragma once
// The first stage of a new upload: the content's MD5 (a file or a
// photo-library asset), the upload request announcing it, the second stage's
// input prepared from the answer and the resumable upload record stored.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDManagerOperation;
class NDOperationSession;

class PcUploadFileRequestAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PcUploadFileRequestAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    std::shared_ptr<FXDictionary> dicWithPcUploadFileRequestCallbackInfoForSession(
        const std::shared_ptr<NDOperationSession>& session);
    void startPcUploadFileRequestWithSessionOperation(const std::shared_ptr<NDOperationSession>& session,
                                                      const std::shared_ptr<NDManagerOperation>& operation);
    void handlePcUploadFile(const FXId& reply);
    void handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                const std::string& resultCode);
    // The continuations after the digest and the photo library, back on the session's thread.
    void sendAfterDigest(const FXId& session, const FXId& unused);
    void reportAssetFailure(const FXId& session, const FXId& code);
    void saveTransRecordInfoWithUrlContentIDContentNameFileSizeTaskID(
        const std::shared_ptr<NDOperationSession>& session, const std::optional<std::string>& url,
        const std::string& contentID, const std::string& contentName, std::int64_t fileSize,
        const std::optional<std::string>& taskID);

protected:
    PcUploadFileRequestAction();
};
