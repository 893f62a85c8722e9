#pragma once
// The action service: its own thread takes the posted actions and hands each
// to a worker of the global queue, where the handler class that the action
// table ("action" in the bundle) names for it runs; the outcome goes back to
// the poster on the main thread.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/DavedActionResponder.h"
#include "framework/DavedNotifyUIProgress.h"
#include "platform/foundation/ValueForward.h"

class DavedActionHandler;
namespace platform {
class Bundle;
}

class DavedService : public DavedActionResponder,
                     public DavedNotifyUIProgress,
                     public std::enable_shared_from_this<DavedService> {
public:
    static constexpr const char* kActionTable = "action";

    // The action table comes from `bundle`, the main bundle when null.
    explicit DavedService(std::shared_ptr<platform::Bundle> bundle = nullptr);
    ~DavedService() override;

    void startService();
    void endService();
    bool isRunning() const;

    void handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                               const std::shared_ptr<DavedActionResult>& target) override;
    void cancelAction(int actionId) override;
    // Runs one request through its handler on the calling thread; null when
    // no handler serves it or the handler returned nothing.
    std::shared_ptr<DavedActionResponse> processActionRequest(const std::shared_ptr<DavedActionRequest>& request);
    // Reports to the target of the request most recently taken. Handlers get
    // a reporter of their own action instead (see handlerReporter).
    void notifyProgressWithRespAtPercent(const std::string& actionName,
                                         const std::shared_ptr<DavedActionResponse>& response,
                                         int percent) override;

    std::shared_ptr<DavedActionResult> resultHandler() const;
    void setResultHandler(std::shared_ptr<DavedActionResult> target);

    // Actions posted and not yet taken by the service thread.
    std::size_t pendingCount() const;
    // Actions whose handler is running or whose result is on its way.
    std::size_t runningCount() const;

private:
    using Pair = std::pair<std::shared_ptr<DavedActionRequest>, std::shared_ptr<DavedActionResult>>;
    void run(unsigned generation);
    void runOnWorker(const Pair& pair);
    std::shared_ptr<DavedActionResponse> processWith(const std::shared_ptr<DavedActionRequest>& request,
                                                     DavedNotifyUIProgress& reporter);
    std::optional<std::string> handlerClassFor(const std::string& actionName);
    void removeRunning(int actionId);

    mutable std::mutex mutex_;  // the pending list, the running flag, the generation
    std::condition_variable condition_;
    std::vector<Pair> pending_;
    bool running_ = false;
    unsigned generation_ = 0;
    std::thread thread_;
    std::uint64_t stop_ = 0;  // its stop at exit (platform::Shutdown)

    std::shared_ptr<platform::Bundle> bundle_;
    std::mutex tableMutex_;
    std::unique_ptr<platform::Value> actionTable_;  // read at the first action

    mutable std::mutex handlersMutex_;  // the two tables below
    std::map<std::string, std::shared_ptr<DavedActionHandler>> handlers_;
    std::map<std::string, std::shared_ptr<DavedActionHandler>> runningTable_;

    mutable std::mutex resultMutex_;
    std::shared_ptr<DavedActionResult> resultHandler_;
};
