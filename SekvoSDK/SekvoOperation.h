#pragma once
// The base of every queued job of the component. The queue calls start() on
// its own thread; the work body (operationDidStart) runs on the component's one
// worker thread, "SEKVOThread", one body at a time in the order started. A job
// ends by calling customcompletionBlock once; that posts the caller's blocks to
// the main thread and then marks the operation finished.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "SekvoSDK/SekvoTypes.h"
#include "platform/foundation/Error.h"

class SekvoOperation;

// The worker thread: a thread of its own with a queue of bodies to run.
class SekvoThread {
public:
    void perform(std::function<void()> body);
    std::thread::id id() const { return id_; }
    bool isCurrent() const { return std::this_thread::get_id() == id_; }
    const std::string& name() const { return name_; }

private:
    friend class SekvoOperation;
    SekvoThread();
    void run();

    struct State;
    std::shared_ptr<State> state_;
    std::thread::id id_;
    std::string name_ = "SEKVOThread";
};

class SekvoOperation : public std::enable_shared_from_this<SekvoOperation> {
public:
    using SuccessBlock = std::function<void(const std::shared_ptr<SekvoOperation>&)>;
    using FailureBlock = std::function<void(const std::shared_ptr<SekvoOperation>&, sekvo::ResultCode)>;

    SekvoOperation();
    virtual ~SekvoOperation() = default;

    // The one worker thread of the process, made on first use.
    static SekvoThread& networkRequestThread();
    static void networkRequestThreadEntryPoint(SekvoThread& thread);

    // Called by the queue: marks the operation executing and schedules its body.
    // A cancelled operation is marked finished instead, so that it leaves the queue.
    void start();
    // The work body; runs on the worker thread.
    virtual void operationDidStart();

    bool isExecuting() const { return excute_; }
    bool isFinished() const { return finish_; }
    bool isConcurrent() const { return true; }
    bool isReady() const { return true; }
    bool isCancelled() const { return cancelled_; }
    void finishOperation();
    void cancel();

    std::recursive_mutex& lock() { return lock_; }
    const std::string& lockName() const { return lockName_; }
    const std::set<std::string>& runLoopModes() const { return runLoopModes_; }
    void setRunLoopModes(std::set<std::string> modes) { runLoopModes_ = std::move(modes); }

    std::function<void()> customcompletionBlock() const;
    void setCustomcompletionBlock(std::function<void()> block);

    std::optional<platform::Error> error() const;
    void setError(std::optional<platform::Error> error);

    bool finish() const { return finish_; }
    void setFinish(bool v) { finish_ = v; }
    bool excute() const { return excute_; }
    void setExcute(bool v) { excute_ = v; }

    sekvo::ResultCode resultCode() const { return resultCode_; }
    void setResultCode(sekvo::ResultCode code) { resultCode_ = code; }

    // The completion of the stream jobs: on the main thread, the failure block
    // (when given) with a non-zero resultCode, else the success block.
    void setCompletionBlockWithsuccessFailure(SuccessBlock success, FailureBlock failure);

    // Told once, after the operation is finished (the queue's hook).
    void setFinishedHandler(std::function<void()> handler);

protected:
    // Runs the installed completion once; later calls do nothing.
    void complete();
    // Stores a completion that runs `onMain` on the main thread, then finishOperation.
    void installMainThreadCompletion(std::function<void(const std::shared_ptr<SekvoOperation>&)> onMain);

private:
    void runBody();

    std::recursive_mutex lock_;
    std::string lockName_ = "com.corvane.ca.sekvo.operation.lock";
    std::set<std::string> runLoopModes_{"kCFRunLoopCommonModes"};
    mutable std::mutex slotMutex_;
    std::function<void()> customcompletionBlock_;
    std::optional<platform::Error> error_;
    std::function<void()> finishedHandler_;
    std::atomic<bool> finish_{false};
    std::atomic<bool> excute_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> completed_{false};
    std::atomic<sekvo::ResultCode> resultCode_{0};
};
