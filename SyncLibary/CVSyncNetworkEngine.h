#pragma once
// The base of every sync run between the address book and the contacts
// cloud: step 0 checks the user ("auth/session" and/or "contact/sync/check"
// in one batch), step 1 sends the local changes ("contact/syncn"), step 2
// acknowledges ("contact/sync/ack", quick sync only). One run at a time in
// the whole process (the running-engine slot); reports go to the delegate,
// possibly from the loading and writing threads, and as notifications.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "SyncLibary/CVHttpRequest.h"
#include "SyncLibary/CVSuperNetworkEngine.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "platform/foundation/Value.h"

class CVSyncResult;
class CVSyncNetworkEngine;

inline constexpr const char* CVNtfSyncContactDidSuccess = "CVNtfSyncContactDidSuccess";
inline constexpr const char* CVNtfSyncContactDidFailed = "CVNtfSyncContactDidFailed";
inline constexpr const char* CVNtfSyncContactDidCanceled = "CVNtfSyncContactDidCanceled";
inline constexpr const char* kSyncCancelDefault = "SyncCancelDefault";
inline constexpr const char* kSyncCancelHttpTryAgain = "SyncCancel_HttpTryAgain";
inline constexpr const char* kContactChangeCountMaxFlag = "KContactChangeCountMaxFlag";
inline constexpr const char* kCVNotJSONText = "ResponseString is not JSON Format";

class CVSyncNetworkEngineDelegate {
public:
    virtual ~CVSyncNetworkEngineDelegate() = default;
    virtual void syncContactSuccess(CVSyncNetworkEngine& engine) = 0;
    virtual void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine& engine, long long code,
                                                  const std::string& message) = 0;
    virtual void syncNetworkEngineProgress(CVSyncNetworkEngine& engine, float progress) = 0;
    virtual void syncNetworkEngineUploadProgress(CVSyncNetworkEngine& /*engine*/, double /*fraction*/) {}
    virtual void syncNetworkEngineProgressText(CVSyncNetworkEngine& /*engine*/, const std::string& /*text*/) {}
    // The three below are told apart from their fallbacks (targets), so a
    // delegate says whether it answers them.
    virtual bool respondsToSyncContactDidCanceled() const { return false; }
    virtual void syncContactDidCanceledWithObject(CVSyncNetworkEngine& /*engine*/, const std::string& /*object*/) {}
    virtual bool respondsToSyncContactWillStart() const { return false; }
    virtual void syncContactWillStart(CVSyncNetworkEngine& /*engine*/) {}
    virtual bool respondsToSyncContactDidContinued() const { return false; }
    virtual void syncContactDidContinued(CVSyncNetworkEngine& /*engine*/) {}
    virtual void syncContactDidFinished(CVSyncNetworkEngine& /*engine*/) {}
};

class CVSyncNetworkEngine : public CVSuperNetworkEngine,
                            public CVHttpRequestDelegate,
                            public CVAddrBookDelegate,
                            public std::enable_shared_from_this<CVSyncNetworkEngine> {
public:
    using Target = std::weak_ptr<void>;
    using CancelOperation = std::function<void(const std::string& object)>;
    using Operation = std::function<void()>;

    ~CVSyncNetworkEngine() override;

    virtual bool start();
    void cancel() { cancelWithObject(kSyncCancelDefault); }
    virtual void cancelWithObject(const std::string& object);
    virtual void syncContinue();
    void syncWillStartTarget(Operation operation, Target target);
    void cancellWithSelectorTarget(CancelOperation operation, Target target);
    void syncContinueWithSelectorTarget(Operation operation, Target target);
    void setUploadData(platform::Value data);
    void setSync_sign(std::string sign);
    void setTryAgainText(std::string text);
    void setSyncAction(int action) { syncAction = action; }
    void setRetryTimesRetryDelay(long long times, double delay);
    int getflowCount() const { return flowCount; }
    std::optional<std::string> getCurSyncMode() const;
    bool isSyncFinished() const { return syncFinished; }
    static std::shared_ptr<CVSyncNetworkEngine> runningSyncNetworkEngine();
    // The mode text of an action: "m", "i", "o", "d"/"di"...; nothing for 3, 9, 10 and above 12.
    static std::optional<std::string> modeForAction(int action);
    // The process-wide lock that the engines hold while they start.
    static std::recursive_mutex& startLock();

    // --- for the engines ---
    void requestWithHttp(int step);
    // The reply's result, or nothing (a failure has then been reported when
    // the reply carried one; failureReported() tells).
    std::optional<platform::Value> catchErrorResponse(const std::string& reply);
    bool checkErrorResponse(const platform::Value& reply);
    void setProgress(float progress);
    void setProgressText(const std::string& text);
    virtual void syncContactSuccess();
    virtual void syncContactFailErrorMsg(long long code, const std::string& message);
    void endInterfaceLogWithErrorCodeWithErrorMessage(long long code, const std::string& message);
    virtual bool shouldCancel();
    void performCancelSelector();
    bool hasImplementCancelSelector() const;
    void syncContactRetryCancelled() { cancelWithObject(kSyncCancelHttpTryAgain); }
    virtual void writeContactsInBackground() {}
    // A run that got neither a result nor an error ends as a failure, so
    // that nobody waits for it.
    void failUnreadReply();
    bool isCancelling() const { return syncCanceling; }

    void httpRequestFinish(const std::optional<platform::Bytes>& /*data*/) override {}
    void httpRequestFail(long long code) override;
    void httpRequestWithFlowCost(std::uint64_t bytes) override;
    void httpRequestUploadProgress(CVHttpRequest& request, double fraction) override;
    bool isSyncNetworkEngine() const override { return true; }

    int syncAction = 0;
    int curStep = 0;
    int flowCount = 0;
    platform::Value uploadDic = platform::Value::object();
    std::string _sync_sign;
    std::string _tryAgainText;
    std::shared_ptr<CVSyncResult> syncResult;
    std::shared_ptr<CVHttpRequest> request;
    std::weak_ptr<CVSyncNetworkEngineDelegate> delegate;
    long long retryTimes = 3;
    double retryDelay = 5;
    bool shouldResumeConnection = false;
    std::string cancelObject;
    std::atomic<bool> syncCanceling{false};
    std::atomic<bool> hasPerformedCancelSelector{false};
    std::atomic<bool> syncFinished{true};

protected:
    CVSyncNetworkEngine();
    void markRunning();
    void markFinished();
    void writeLog(const std::string& text);
    // Runs `body` on a new detached thread that keeps the engine alive.
    void detach(std::function<void(const std::shared_ptr<CVSyncNetworkEngine>&)> body);
    bool failureReported() const { return failureReported_; }
    template <class T>
    std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

private:
    std::recursive_mutex cancelMutex_;
    std::mutex stateMutex_;
    CancelOperation cancellSelector_;
    Target cancellTarget_;
    Operation syncContinueSelector_;
    Target syncContinueTarget_;
    Operation selectorSyncWillStart_;
    Target targetSyncWillStart_;
    std::atomic<bool> failureReported_{false};
};
