#pragma once
// Shared pieces of the scheduling tests: a session that logs, step actions
// whose behaviour each session chooses, a manager that logs its hooks, a
// callback target that records what it receives, and a reader of the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"

namespace fxtest {

inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = platform::testing::kWaitTimeout) {
    return platform::RunLoop::main().runUntil(done, timeout);
}

// Runs the main loop until the manager's operation has ended, then one turn
// more. An operation posts its callbacks to this thread before it ends, and
// waitFor alone may see the end with a callback still queued.
template <class Manager>
bool waitForOperationEnd(Manager& manager, std::uint32_t sequence,
                         std::chrono::milliseconds timeout = platform::testing::kWaitTimeout) {
    const bool ended = waitFor([&] { return !manager.isOperationStillRunning(sequence); }, timeout);
    platform::RunLoop::main().runOnce();
    return ended;
}

// Runs everything already queued on `thread`.
inline void drain(const std::shared_ptr<FXThread>& thread) {
    if (thread) thread->postAndWait([] {});
}

// Runs `body` on a framework worker thread and waits for it (exceptions come back).
inline void onWorker(const std::function<void()>& body) {
    FXThreadManager::shareManager()->normalThreadWithSelectIdentifier(std::string("fxtest-worker"))->postAndWait(body);
}

// A thread-safe list of events.
class Log {
public:
    void add(const std::string& event) {
        std::lock_guard lock(lock_);
        events_.push_back(event);
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(lock_);
        return events_;
    }
    bool has(const std::string& event) const {
        std::lock_guard lock(lock_);
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }
    std::size_t count(const std::string& event) const {
        std::lock_guard lock(lock_);
        return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), event));
    }
    void clear() {
        std::lock_guard lock(lock_);
        events_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> events_;
};

class TestSession;
// What a step does when it starts, chosen per session.
using StepBehaviour = std::function<void(const std::shared_ptr<TestSession>& session, FXGeneralActionBase& action)>;

class TestSession : public FXSessionBase {
public:
    Log log;
    std::map<const FXGeneralActionBase*, StepBehaviour> behaviours;
    std::atomic<int> cleaned{0};
    std::atomic<int> disabled{0};
    // Where the latest step started.
    std::shared_ptr<FXThread> stepThread() const {
        std::lock_guard lock(threadLock_);
        return stepThread_;
    }
    void setStepThread(std::shared_ptr<FXThread> thread) {
        std::lock_guard lock(threadLock_);
        stepThread_ = std::move(thread);
    }

    void cleanCustomSession() override { ++cleaned; }
    void disableCustomSession() override { ++disabled; }

private:
    mutable std::mutex threadLock_;
    std::shared_ptr<FXThread> stepThread_;
};

// A step that succeeds at once unless its session says otherwise. Each N is
// a separate action class with its own shared instance.
template <int N>
class StepAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(StepAction)
    static std::shared_ptr<FXActionExecutingItem> item() {
        return FXActionExecutingItem::itemWithAction(
            defaultInstance()->setNameAndReturn("StepAction" + std::to_string(N)));
    }

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& base) override {
        auto session = std::static_pointer_cast<TestSession>(base);
        session->log.add("start" + std::to_string(N));
        session->setStepThread(FXThread::current());
        auto it = session->behaviours.find(this);
        if (it != session->behaviours.end()) {
            it->second(session, *this);
            return;
        }
        session->performCallback(FXId(std::string("result" + std::to_string(N))));
        hostManager()->actionExecuteSuccess(session);
    }

    void resumeActionWithSession(const std::shared_ptr<FXSessionBase>& base) override {
        std::static_pointer_cast<TestSession>(base)->log.add("resume" + std::to_string(N));
        FXGeneralActionBase::resumeActionWithSession(base);
    }

protected:
    StepAction() = default;
};

// A reply for the step in flight of operation `sequence`, as an accessor hands
// it back on the step's thread: take the session, call back, report, end use.
inline void replyLater(const std::shared_ptr<FXManagerBase>& manager, const std::shared_ptr<FXThread>& thread,
                       std::uint32_t sequence, bool success, Log* log = nullptr) {
    thread->post([manager, sequence, success, log] {
        auto session = manager->usingOperationSession(sequence);
        if (!session) {
            if (log) log->add("reply dropped");
            return;
        }
        session->performCallback(FXId(std::string(success ? "reply ok" : "reply failed")));
        if (success)
            manager->actionExecuteSuccess(session);
        else
            manager->actionExecuteFailWithError(session, platform::Error{"TestAction", 7, "failed"});
        manager->endUsingOperationSession(session);
    });
}

class TestManager : public FXManagerBase {
public:
    Log hooks;
    Log* shared = nullptr;  // also gets "name event", to see the order across managers
    std::string name;
    std::atomic<bool> wantsToWait{false};

    void note(const std::string& event) {
        hooks.add(event);
        if (shared) shared->add(name + " " + event);
    }

    static std::shared_ptr<TestManager> solo(const std::string& name = "m") {
        auto manager = std::make_shared<TestManager>(name);
        manager->markSolo();
        return manager;
    }
    explicit TestManager(std::string managerName = "m") : name(std::move(managerName)) {
        registerSessionClass<TestSession>();
    }

    std::shared_ptr<TestSession> session(const FXSessionBase::ActionList& items, const FXSelector& source = "test:") {
        return std::static_pointer_cast<TestSession>(requestOperationSessionWithActions(items, source));
    }

    void managerDidRegistered() override { note("registered"); }
    void netReachableNotification(std::int32_t state) override { note("net " + std::to_string(state)); }
    void callMonitorNotificationWithIDWithEvent(const FXId& id, std::uint64_t event) override {
        note("call " + FXDescription(id) + " " + std::to_string(event));
    }
    void audioRouteChangeNotification(std::int32_t event) override { note("audio " + std::to_string(event)); }
    void applicationDidLogin(const FXId& info) override { note("login " + FXDescription(info)); }
    void applicationWillLogout() override { note("willLogout"); }
    void applicationDidLogout() override { note("didLogout"); }
    void clearResource() override { note("clearResource"); }
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }
    void receiveBroadcastMessageFrom(const std::shared_ptr<FXMessage>&,
                                     const std::shared_ptr<FXManagerBase>&) override {
        note("broadcast");
    }
    void operationGroupExecuteSuccess(const std::string& group) override { note("group " + group); }
    void clearCallbackWithTarget(const FXObject* target) override {
        note("clearCallback");
        FXManagerBase::clearCallbackWithTarget(target);
    }
    void cancelOperationWithCallbackTargetWithContext(const FXObject* target, FXId context) override {
        note("cancelByTarget");
        FXManagerBase::cancelOperationWithCallbackTargetWithContext(target, std::move(context));
    }
    bool isNeedWaitWhenEnterBackground() override { return wantsToWait.load(); }
};

// A callback target recording the objects it receives under "didFinish:".
struct Receiver {
    Log received;
    std::shared_ptr<FXBlockTarget> target;
    Receiver() {
        target = FXBlockTarget::targetWithSelector("didFinish:",
                                                   [this](const FXId& object) { received.add(FXDescription(object)); });
    }
};

// The framework's trace lines written from now on.
class TraceTail {
public:
    TraceTail() {
        FXTraceConfig::config()->setTraceLevelForCategory(4, kFXTraceCategoryFramework);
        drain(FXThreadManager::shareManager()->backgroundThread());
        start_ = size();
        switchedBefore_ = FXTraceConfig::config()->switchedFileList();
    }
    // What was traced since: when the trace file grew past its size and was
    // switched meanwhile, the switched files' part of it comes first.
    std::string text() const {
        drain(FXThreadManager::shareManager()->backgroundThread());
        std::string all;
        std::size_t from = start_;
        for (const auto& path : FXTraceConfig::config()->switchedFileList()) {
            if (std::find(switchedBefore_.begin(), switchedBefore_.end(), path) != switchedBefore_.end()) continue;
            all += contents(path, from);
            from = 0;
        }
        return all + contents(FXTraceConfig::config()->currentFilePath(), from);
    }
    bool contains(const std::string& piece) const { return text().find(piece) != std::string::npos; }

private:
    static std::size_t size() {
        std::error_code ec;
        auto n = std::filesystem::file_size(FXTraceConfig::config()->currentFilePath(), ec);
        return ec ? 0 : static_cast<std::size_t>(n);
    }
    static std::string contents(const std::string& path, std::size_t from) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        auto all = s.str();
        return all.size() > from ? all.substr(from) : std::string();
    }
    std::size_t start_ = 0;
    std::vector<std::string> switchedBefore_;
};

// The reason of the misuse exception `body` raises ("" when none is raised).
inline std::string misuseReason(const std::function<void()>& body) {
    try {
        body();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), "Misuse Framework");
        return e.reason();
    }
    return "";
}

}  // namespace fxtest
