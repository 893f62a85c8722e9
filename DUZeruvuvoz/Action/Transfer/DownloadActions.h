#pragma once
// The two steps of a download: the address of a content from the service,
// and the HTTP download of an address into "<local path>.temp", resumed from
// its size and moved into place when complete.
#include <memory>

#include "DUZeruvuvoz/Action/Transfer/NDTransferRequestAction.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class DownloadRequestAction : public NDTransferRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DownloadRequestAction)
    void handleDownloadRequest(const FXId& reply) { handleReply(reply); }

protected:
    DownloadRequestAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
    // The content's address becomes the download's.
    void afterSuccess(const std::shared_ptr<NDOperationSession>& session, const FXId& output) override;
};

class HttpDownloadFileAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(HttpDownloadFileAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void requestDoneWithResult(const FXId& reply);
    void requestReceived(const FXId& progress);

protected:
    HttpDownloadFileAction();
};
