#pragma once
// The second stage of every upload: the content's bytes posted to the upload
// address in ranges of at most orlenta_Upload_Size_MAX, with progress, and
// the upload record removed and the folder cache refreshed once the last
// range is accepted. A content the service already holds is not sent.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "platform/foundation/Bytes.h"

class NDManagerOperation;
class NDOperationSession;

class HttpUploadFileAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(HttpUploadFileAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    bool checkIsNeedUpload(const std::shared_ptr<NDOperationSession>& session);
    void uploadFileWithSessionAndUploadLength(const std::shared_ptr<NDOperationSession>& session, std::int64_t length);
    void requestReceived(const FXId& progress);
    void requestDoneWithResult(const FXId& reply);
    void notifyUploadResultWithSession(const std::shared_ptr<NDManagerOperation>& operation,
                                       const std::shared_ptr<NDOperationSession>& session);
    void ProcesAfterUploadSuc(const std::shared_ptr<NDOperationSession>& session);
    void handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                const std::string& resultCode);
    // The continuations after the photo library, back on the session's thread.
    void postAssetRange(const FXId& session, const FXId& range);
    void reportAssetFailure(const FXId& session, const FXId& code);

protected:
    HttpUploadFileAction();

private:
    std::uint32_t post(const std::shared_ptr<NDOperationSession>& session, const std::map<std::string, std::string>& head,
                       const std::optional<platform::Bytes>& body, std::int64_t offset, std::int64_t length,
                       bool compress);
    void finishWithoutSending(const std::shared_ptr<NDOperationSession>& session);
};
