#pragma once
// The number of contacts in the cloud ("contact/count"); a failure is
// retried up to three times through the error-report service before the
// delegate hears it once. The after-login check asks at most once in 24
// hours and then every 86400 seconds.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SyncLibary/CVSuperNetworkEngine.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Value.h"

class CVHttpClientEngine;
class CVHttpOperation;
namespace platform {
class Timer;
}

inline constexpr const char* kCheckLastTimeKey = "CheckLastTimeKey";

class OnlineContactResult : public CVNetworkDataModel {
public:
    void parse(const platform::Value& result) override;
    int count = 0;
};

class CVOnlineContact : public CVNetworkDataRootNode {
public:
    void parse(const platform::Value& reply) override;
    std::shared_ptr<OnlineContactResult> result();

private:
    std::shared_ptr<OnlineContactResult> result_;
};

class CVOnLineContactsEngineDelegate {
public:
    virtual ~CVOnLineContactsEngineDelegate() = default;
    virtual void contactCountSuccess(const std::string& /*count*/) {}
    virtual void contactCountFailWithStr(long long /*code*/, const std::string& /*message*/) {}
};

class CVOnLineContactsEngine : public CVSuperNetworkEngine, public std::enable_shared_from_this<CVOnLineContactsEngine> {
public:
    static std::shared_ptr<CVOnLineContactsEngine> create();
    ~CVOnLineContactsEngine() override;

    // Raises "session could not be nil" without a session.
    static platform::Value cgiParameters();
    void start();
    void startDefault();
    void restart() { startDefault(); }
    void cancelOperations();
    void getContactsQuantitySucceeded(const std::string& count);
    void getContactsQuantityFailedWithCodeMessage(long long code, const std::string& message);
    bool tryUploadErrorLogWithCodeMessage(long long code, const std::string& message);
    void onRetryFinishedMessage(long long code, const std::string& message);
    void checkContactsCountAfterLogin();

    bool isRunning() const { return running; }
    bool isRetrying() const { return retrying; }
    std::atomic<bool> running{false}, retrying{false};
    std::weak_ptr<CVOnLineContactsEngineDelegate> delegate;
    // The repeating 24-hour checks this engine started.
    std::vector<std::shared_ptr<platform::Timer>> periodicTimers;

private:
    CVOnLineContactsEngine();
    std::recursive_mutex mutex_;
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
