#pragma once
// The retrying actions of the three transfer operations: upload
// (putFile:error:), file download (getFile:error:) and URL download
// (getFileFromURL:error:).
#include "DUZeruvuvoz/Action/Transfer/NDRetryingTransferAction.h"

class PutFileAction : public NDRetryingTransferAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PutFileAction)
    void handleInnerPutFile(const FXId& report) { handleInner(report); }
    void retryPutFile(const FXId& sequence) { retryAttempt(sequence); }

protected:
    PutFileAction();
    std::uint32_t startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                             platform::Error* error) override;
    FXId refusedOutput(const std::shared_ptr<NDOperationSession>& session) override;
    bool mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& output) override;
};

class GetFileAction : public NDRetryingTransferAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetFileAction)
    void handleInnerGetFile(const FXId& report) { handleInner(report); }
    void retryGetFile(const FXId& sequence) { retryAttempt(sequence); }

protected:
    GetFileAction();
    std::uint32_t startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                             platform::Error* error) override;
    FXId refusedOutput(const std::shared_ptr<NDOperationSession>& session) override;
    bool mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& output) override;
};

class GetFileFromURLAction : public NDRetryingTransferAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetFileFromURLAction)
    void handleInnerGetFileFromURL(const FXId& report) { handleInner(report); }
    void retryGetFileFromURL(const FXId& sequence) { retryAttempt(sequence); }

protected:
    GetFileFromURLAction();
    std::uint32_t startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                             platform::Error* error) override;
    FXId refusedOutput(const std::shared_ptr<NDOperationSession>& session) override;
    bool mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& output) override;
};
