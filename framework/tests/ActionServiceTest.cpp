/*
 * Drives a real DavedService with handlers that the tests can hold still, and checks when, on
 * which thread and to which target outcomes are delivered. The fixture writes an action table to
 * disk, builds the service over that folder and starts it; post then sends one named action with a
 * target. GateHandler notes the call in the process-wide Gates and picks its outcome from the
 * action name, while the Recorder keeps what the service delivers. Because the work happens on
 * other threads, a test waits for a condition before it asserts on the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "framework/DavedActionHandler.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedActionResult.h"
#include "framework/DavedClassRegistry.h"
#include "framework/DavedNotifyUIProgress.h"
#include "framework/DavedService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// Actions named "gate*" wait until the test opens their gate; every handler
// call is recorded with its thread and handler instance.
struct Gates {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> open;
    std::map<std::string, std::thread::id> threads;
    std::map<std::string, const void*> instances;
    std::atomic<int> started{0};
    std::atomic<int> cancels{0};

    // Runs on the handler's thread. Thread and instance are written under the same lock that
    // raises started, so a test that has seen the count can look both up by name. A repeated name
    // overwrites its earlier entry.
    void enter(const std::string& name, const void* instance) {
        std::unique_lock lock(mutex);
        threads[name] = std::this_thread::get_id();
        instances[name] = instance;
        ++started;
        changed.notify_all();
        // Waiting gives up the mutex, which lets a second handler enter and lets release take the
        // lock. The predicate looks at open itself, so a gate released before its handler arrives
        // does not block, and opening gateB leaves gateA waiting although notify_all wakes both.
        if (name.rfind("gate", 0) == 0) changed.wait(lock, [&] { return open.count(name) > 0; });
    }
    void release(const std::string& name) {
        std::lock_guard lock(mutex);
        open.insert(name);
        changed.notify_all();
    }
    // A released gate stays open until this runs; without it, gateA opened by one test would no
    // longer hold the handler in the next test of the same process.
    void reset() {
        std::lock_guard lock(mutex);
        open.clear();
        threads.clear();
        instances.clear();
        started = 0;
        cancels = 0;
    }
    static Gates& shared() {
        static Gates gates;
        return gates;
    }
};

class GateHandler : public DavedObject, public DavedActionHandler {
public:
    // The action name picks the outcome: boom throws, nothing returns null, and the others return
    // a response whose data is "done " plus the name, such as "done gateA".
    std::shared_ptr<DavedActionResponse> handleDavedActionWithNotifyProgress(
        const std::shared_ptr<DavedActionRequest>& request, DavedNotifyUIProgress& progress) override {
        const std::string& name = request->actionName();
        Gates::shared().enter(name, this);
        if (name == "boom") throw std::runtime_error("handler failed");
        if (name == "nothing") return nullptr;
        auto response = std::make_shared<DavedActionResponse>();
        response->setActionName(name);
        // Reported before the data is set, with the same response object that is returned at the
        // end.
        if (name == "gateProgress") progress.notifyProgressWithRespAtPercent(name, response, 50);
        response->setResponseData(std::string("done ") + name);
        return response;
    }
    bool respondsToOnActionCancel() const override { return true; }
    // Counted but not acted on: a gated handler stays inside until its gate opens, cancelled or
    // not.
    void onActionCancel() override { ++Gates::shared().cancels; }
};

// Registered under a name but without the handler interface, so the class can be found and still
// cannot serve as a handler.
class NotAHandler : public DavedObject {};

const RegisterDavedClass<GateHandler> gateHandler("GateHandler");
const RegisterDavedClass<NotAHandler> notAHandler("NotAHandler");

struct Delivery {
    std::string name;
    int result;
    std::shared_ptr<DavedActionResponse> response;
    std::exception_ptr error;
    int progress;
    bool onMainThread;
};

// Keeps deliveries in arrival order. The vector has no lock: it relies on being filled and read on
// the main thread, which the first test checks through onMainThread.
class Recorder : public DavedActionResult {
public:
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error,
                                                                  int progress) override {
        // Recorded before the throw, so a screen that raises still shows how many deliveries
        // reached it.
        deliveries.push_back({name, result, response, error, progress, Dispatch::main().isCurrent()});
        if (raise) throw std::runtime_error("screen failed");
    }
    std::vector<Delivery> deliveries;
    bool raise = false;
};

class ActionService : public ::testing::Test {
protected:
    void SetUp() override {
        Gates::shared().reset();
        auto folder = platform::testing::testHome() / "action-bundle";
        std::filesystem::create_directories(folder);
        // ghost points to a class that is not registered, and notHandler to one that is no
        // handler. The failure test also posts a name that is absent from this table.
        Value table = {{"gateA", "GateHandler"},   {"gateB", "GateHandler"},     {"gateProgress", "GateHandler"},
                       {"plain", "GateHandler"},   {"boom", "GateHandler"},      {"nothing", "GateHandler"},
                       {"ghost", "NoSuchHandler"}, {"notHandler", "NotAHandler"}};
        ASSERT_TRUE(PropertyList::save(table, folder / "action.plist"));
        service = std::make_shared<DavedService>(Bundle::atPath(folder));
        service->startService();
    }
    void TearDown() override { service->endService(); }

    std::shared_ptr<DavedActionRequest> post(const std::string& name, const std::shared_ptr<DavedActionResult>& to) {
        auto request = std::make_shared<DavedActionRequest>();
        request->setActionName(name);
        service->handleActionRefreshUI(request, to);
        return request;
    }

    std::shared_ptr<DavedService> service;
};

TEST_F(ActionService, TwoActionsRunOnTwoWorkersAndReturnInCompletionOrder) {
    if (!platform::testing::inAProcessOfItsOwn()) return;  // the numbering starts with the process
    auto first = std::make_shared<DavedActionRequest>();
    auto second = std::make_shared<DavedActionRequest>();
    EXPECT_EQ(first->actionId(), 1);  // the first requests of the process
    EXPECT_EQ(second->actionId(), 2);
    first->setActionName("gateA");
    second->setActionName("gateB");
    auto screen = std::make_shared<Recorder>();
    service->handleActionRefreshUI(first, screen);
    service->handleActionRefreshUI(second, screen);

    auto& gates = Gates::shared();
    // Both handlers are inside at once: each has a worker of its own.
    ASSERT_TRUE(platform::testing::waitFor([&] { return gates.started == 2; }));
    {
        // The handlers write these maps under the same mutex. The block has to end before release
        // is called, since that locks the mutex again on this thread.
        std::lock_guard lock(gates.mutex);
        EXPECT_NE(gates.threads["gateA"], gates.threads["gateB"]);
        EXPECT_NE(gates.threads["gateA"], std::this_thread::get_id());
        EXPECT_EQ(gates.instances["gateA"], gates.instances["gateB"]);  // one instance per class
    }
    EXPECT_EQ(service->runningCount(), 2u);
    // gateA was posted first but is opened last, after gateB has been delivered. The order checked
    // below therefore comes from completion and not from posting.
    gates.release("gateB");
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 1; }));
    gates.release("gateA");
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 2; }));
    ASSERT_EQ(screen->deliveries[0].name, "gateB");
    ASSERT_EQ(screen->deliveries[1].name, "gateA");
    for (auto& d : screen->deliveries) {
        EXPECT_EQ(d.result, 0);
        EXPECT_EQ(d.progress, 100);
        EXPECT_FALSE(d.error);
        EXPECT_TRUE(d.onMainThread);
        ASSERT_TRUE(d.response);
        EXPECT_EQ(std::any_cast<std::string>(d.response->responseData()), "done " + d.name);
    }
    // Waited for separately, since a delivery may be seen before its entry has left the running
    // table.
    ASSERT_TRUE(platform::testing::waitFor([&] { return service->runningCount() == 0; }));
}

TEST_F(ActionService, ActionsWithoutAHandlerFailWithoutResponseOrError) {
    auto screen = std::make_shared<Recorder>();
    // Four ways to end without a response: an unregistered class, a class that is no handler, a
    // name without a table entry, and a handler that returns null. The target sees the same
    // outcome for each.
    for (const char* name : {"ghost", "notHandler", "not-in-the-table", "nothing"}) post(name, screen);
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 4; }));
    for (auto& d : screen->deliveries) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.result, -1);
        EXPECT_FALSE(d.response);
        EXPECT_FALSE(d.error);
        EXPECT_EQ(d.progress, 100);
    }
}

TEST_F(ActionService, AHandlerThatRaisesGivesTheExceptionAndAScreenThatRaisesIsSurvived) {
    auto screen = std::make_shared<Recorder>();
    screen->raise = true;
    post("boom", screen);
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 1; }));
    EXPECT_EQ(screen->deliveries[0].result, -1);
    // A raised exception is delivered with progress 0, whereas the missing response in the test
    // above gives 100; both have result -1.
    EXPECT_EQ(screen->deliveries[0].progress, 0);
    EXPECT_FALSE(screen->deliveries[0].response);
    ASSERT_TRUE(screen->deliveries[0].error);
    EXPECT_THROW(std::rethrow_exception(screen->deliveries[0].error), std::runtime_error);
    // The screen raised inside both deliveries; the service goes on.
    post("plain", screen);
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 2; }));
    EXPECT_EQ(screen->deliveries[1].result, 0);
    ASSERT_TRUE(platform::testing::waitFor([&] { return service->runningCount() == 0; }));
}

TEST_F(ActionService, WithoutATargetTheActionRunsAndLeavesTheRunningTable) {
    int before = Gates::shared().started;
    post("plain", nullptr);
    // Both conditions are needed, as the running table may also be empty before the action has
    // started.
    ASSERT_TRUE(platform::testing::waitFor(
        [&] { return Gates::shared().started == before + 1 && service->runningCount() == 0; }));
}

TEST_F(ActionService, ProgressReachesThePosterOfTheActionThatReportedIt) {
    auto reporter = std::make_shared<Recorder>();
    auto later = std::make_shared<Recorder>();
    post("gateProgress", reporter);
    ASSERT_TRUE(platform::testing::waitFor([&] { return Gates::shared().started == 1; }));
    // A later action is taken while the first is still running.
    post("plain", later);
    ASSERT_TRUE(platform::testing::waitFor([&] { return later->deliveries.size() == 1; }));
    // The service's current handler is now the later screen, so progress sent through it would
    // reach the wrong poster.
    EXPECT_EQ(service->resultHandler(), later);
    Gates::shared().release("gateProgress");
    ASSERT_TRUE(platform::testing::waitFor([&] { return reporter->deliveries.size() == 2; }));
    // A progress report carries result 1 and its percentage; the final outcome follows as a second
    // delivery with result 0.
    EXPECT_EQ(reporter->deliveries[0].result, 1);
    EXPECT_EQ(reporter->deliveries[0].progress, 50);
    EXPECT_EQ(reporter->deliveries[1].result, 0);
    EXPECT_EQ(later->deliveries.size(), 1u);
}

TEST_F(ActionService, CancelReachesOnlyARunningHandler) {
    auto screen = std::make_shared<Recorder>();
    auto request = post("gateA", screen);
    ASSERT_TRUE(platform::testing::waitFor([&] { return Gates::shared().started == 1; }));
    service->cancelAction(request->actionId());
    // Checked without waiting, so onActionCancel has to have run by the time cancelAction returns.
    EXPECT_EQ(Gates::shared().cancels, 1);
    Gates::shared().release("gateA");
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 1; }));
    // The entry has to be gone before the second cancel, which could otherwise still find the
    // action running.
    ASSERT_TRUE(platform::testing::waitFor([&] { return service->runningCount() == 0; }));
    service->cancelAction(request->actionId());  // delivered: nothing to cancel
    service->cancelAction(9999);
    EXPECT_EQ(Gates::shared().cancels, 1);
}

TEST_F(ActionService, AStoppedServiceKeepsWhatIsPostedForItsNextStart) {
    service->endService();
    EXPECT_FALSE(service->isRunning());
    auto screen = std::make_shared<Recorder>();
    post("plain", screen);
    post("plain", screen);
    // Exact without a wait, because a stopped service takes nothing from the queue.
    EXPECT_EQ(service->pendingCount(), 2u);
    service->startService();
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 2; }));
    EXPECT_EQ(service->pendingCount(), 0u);
    // Many posts, each possibly made while the thread is about to wait: none is left behind.
    for (int i = 0; i < 200; ++i) post("plain", screen);
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->deliveries.size() == 202; }));
}

}  // namespace
