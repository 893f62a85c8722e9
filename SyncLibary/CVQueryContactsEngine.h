#pragma once
// One page of the cloud contact list ("contact/list", gzipped); failures
// go through the error-report retries like the count, and the delegate hears
// code -1.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SyncLibary/CVSuperNetworkEngine.h"
#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVQueryContactsEngineDelegate {
public:
    virtual ~CVQueryContactsEngineDelegate() = default;
    virtual void queryContactsSuccess(const platform::Value& /*result*/) {}
    virtual void queryContactsFailErrorMsg(long long /*code*/, const std::string& /*message*/) {}
};

class CVQueryContactsEngine : public CVSuperNetworkEngine, public std::enable_shared_from_this<CVQueryContactsEngine> {
public:
    static std::shared_ptr<CVQueryContactsEngine> create();
    ~CVQueryContactsEngine() override;

    // Raises "session could not be nil" without a session.
    static platform::Value paramsWithOffsetCount(long long offset, long long count);
    void startWithOffsetCount(long long offset, long long count);
    void startDefaultWithOffsetCount(long long offset, long long count);
    void restart() { startDefaultWithOffsetCount(offset, count); }
    void cancelOperations();
    void querySucceeded(const platform::Value& result);
    void queryFailedWithCodeMessage(long long code, const std::string& message);
    bool tryUploadErrorLogWithCodeMessage(long long code, const std::string& message);
    void onRetryFinishedMessage(long long code, const std::string& message);

    bool isRunning() const { return running; }
    bool isRetrying() const { return retrying; }
    std::atomic<bool> running{false}, retrying{false};
    long long offset = 0, count = 0;
    std::weak_ptr<CVQueryContactsEngineDelegate> delegate;

private:
    CVQueryContactsEngine();
    std::recursive_mutex mutex_;
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
