#pragma once
// The two steps of a download: the address of a content from the service,
// and the HTTP download of an address into "<local path>.temp", resumed from
// its size and moved into place when complete.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class DownloadRequestAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DownloadRequestAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleDownloadRequest(const FXId& reply);

protected:
    DownloadRequestAction();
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
