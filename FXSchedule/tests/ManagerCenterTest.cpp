/*
 * Sends events through a manager centre and compares what its managers record with the expected
 * sequence. Managers added through the fixture write to their own log and, prefixed with their
 * name, to one shared log, so a single list shows both who was called and in which order. The
 * first fan-out fixes that order, so a test registers its managers before it triggers anything.
 * Application state, reachability status and the main run loop are shared by the whole process,
 * and the main loop's clock moves only when a test advances it.
 */
#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include <thread>

#include "FXSchedule/X/Center/FXApplicationState.h"
#include "FXSchedule/X/Center/FXAudioSession.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Center/FXMessage.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"

using namespace fxtest;

namespace {

using Events = std::vector<std::string>;

// The members are destroyed in reverse order, so the managers go before the log they point at.
class CenterTest : public ::testing::Test {
protected:
    // Each test gets its own centre, so registrations and a fixed order do not carry over to the
    // next test.
    std::shared_ptr<FXManagerCenter> center = FXManagerCenter::create();
    Log order;
    std::vector<std::shared_ptr<TestManager>> managers;  // the centre does not own its managers

    // The log is attached before the registration, and the manager is kept in the list because the
    // centre would not keep it alive. Without that list, a manager whose result is dropped, as in
    // add("other", 2), would be gone before the first event.
    std::shared_ptr<TestManager> add(const std::string& name, std::int64_t priority) {
        auto manager = TestManager::solo(name);
        manager->shared = &order;
        center->registerManagerWithPriority(manager, priority);
        managers.push_back(manager);
        return manager;
    }

    // Both values belong to a process-wide object, so a test that went to the background would
    // otherwise leave the next one starting there.
    void TearDown() override {
        FXApplicationState::shared().setApplicationState(FXApplicationState::Active);
        FXApplicationState::shared().setBackgroundTimeRemaining(600.0);
    }
};

}  // namespace

// Priority 5 is registered before 3, so the expected lists cannot come from registration order.
// Login, foreground and the plain notifications go from the low number to the high one; logout and
// background go the other way. Did logout makes two full passes: every manager clears its
// resources before the first one hears didLogout.
TEST_F(CenterTest, FanOutsReachTheManagersInPriorityOrder) {
    auto five = add("five", 5);
    auto three = add("three", 3);
    int token = 0;
    // This is the address of an int, good only for passing along and comparing; it must not be
    // dereferenced as an FXObject.
    const FXObject* target = reinterpret_cast<const FXObject*>(&token);
    struct Case {
        const char* name;
        std::function<void()> trigger;
        Events expected;
    };
    const Case cases[] = {
        {"login",
         [&] { center->triggerApplicationDidLoginTask(FXId(std::string("Aas_loign_type"))); },
         {"three login Aas_loign_type", "five login Aas_loign_type"}},
        {"foreground",
         [&] { center->triggerApplicationWillEnterForegroundTask(); },
         {"three foreground", "five foreground"}},
        {"broadcast",
         [&] {
             center->sendBroadcastMessageWithSender(FXMessage::messageWithtypeWithDescWithInfo(1, "", nullptr),
                                                    nullptr);
         },
         {"three broadcast", "five broadcast"}},
        {"call",
         [&] { center->callCenterNotificationWithIDWithEvent("c1", FXCallEventIncoming); },
         {"three call c1 2", "five call c1 2"}},
        {"audio", [&] { center->deliverAudioRouteChangeEvent(1); }, {"three audio 1", "five audio 1"}},
        {"clear callbacks",
         [&] { center->triggerManagerClearCallbackWithTargetTask(target); },
         {"three clearCallback", "five clearCallback"}},
        {"cancel by target",
         [&] { center->triggerManagerCancelOperationWithCallbackTargetTaskWithContext(target, FXId{}); },
         {"three cancelByTarget", "five cancelByTarget"}},
        {"will logout", [&] { center->triggerApplicationWillLogoutTask(); }, {"five willLogout", "three willLogout"}},
        {"did logout",
         [&] { center->triggerApplicationDidLogoutTask(); },
         {"five clearResource", "three clearResource", "five didLogout", "three didLogout"}},
        {"background",
         [&] {
             // The state has to change first, because the trigger does nothing while the
             // application is active.
             FXApplicationState::shared().setApplicationState(FXApplicationState::Background);
             center->triggerApplicationDidEnterBackgroundTask();
         },
         {"five background", "three background"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        c.trigger();
        EXPECT_EQ(order.events(), c.expected);
    }
}

// One manager registered with priorities 1 and 2 holds two places and is called twice for each
// event.
TEST_F(CenterTest, TheOrderIsFixedByTheFirstEventAndEveryRegistrationCounts) {
    auto twice = add("twice", 1);
    center->registerManagerWithPriority(twice, 2);
    EXPECT_FALSE(center->isManagerOrderFixed());
    center->triggerApplicationWillEnterForegroundTask();
    EXPECT_TRUE(center->isManagerOrderFixed());
    // Priority 0 would put this manager in front, but the order was fixed by the foreground event,
    // so the login passes it by.
    auto late = add("late", 0);
    center->triggerApplicationDidLoginTask(FXId{});
    EXPECT_EQ(order.events(),
              (Events{"twice foreground", "twice foreground", "twice login (null)", "twice login (null)"}));
    EXPECT_TRUE(late->hooks.events().empty());

    // After the sign-out clean-up the executing count starts again from zero.
    center->increaseExecutingTaskCount();
    center->increaseExecutingTaskCount();
    // Two operations are counted as running here, and the sign-out takes the count from 2 to 0.
    center->triggerApplicationDidLogoutTask();
    EXPECT_EQ(center->currentTaskCount(), 0);
    center->decreaseExecutingTaskCount();  // an operation from before the sign-out ends
    // The late decrease stops at 0 instead of reaching -1, which would make the next operation
    // invisible in the count.
    EXPECT_EQ(center->currentTaskCount(), 0);
}

TEST_F(CenterTest, ABroadcastSkipsOnlyItsSender) {
    auto a = add("a", 1);
    auto b = add("b", 2);
    auto message = FXMessage::messageWithtypeWithDescWithInfo(9, "hello", nullptr);
    center->sendBroadcastMessageWithSender(message, a);
    EXPECT_EQ(order.events(), Events{"b broadcast"});
    order.clear();
    // A sender that is not registered matches nobody, so both managers get the message.
    center->sendBroadcastMessageWithSender(message, TestManager::solo("outsider"));
    EXPECT_EQ(order.events(), (Events{"a broadcast", "b broadcast"}));

    // The message keeps its own copy of what it was made with.
    auto info = FXDictionary::dictionary();
    info->setObjectForKey(FXId(std::string("v1")), "k");
    auto copied = FXMessage::messageWithtypeWithDescWithInfo(3, "desc", info);
    info->setObjectForKey(FXId(std::string("v2")), "k");
    EXPECT_EQ(FXDescription(copied->messageInfo()->objectForKey("k")), "v1");
    EXPECT_EQ(copied->messageType(), 3u);
    EXPECT_EQ(copied->messageDescrption(), "desc");
}

// The same event is tried in three settings: nobody waiting, a worker thread that blocks, and the
// main thread with a completion. The waiting is switched on by wantsToWait and ended per manager.
TEST_F(CenterTest, TheBackgroundHoldWaitsForManagersOffTheMainThreadOnly) {
    auto waiter = add("waiter", 1);
    add("other", 2);
    // Active: nothing at all happens.
    center->triggerApplicationDidEnterBackgroundTask();
    EXPECT_TRUE(order.events().empty());

    FXApplicationState::shared().setApplicationState(FXApplicationState::Background);
    // Nobody waits: the fan-out returns after the hooks.
    center->triggerApplicationDidEnterBackgroundTask();
    EXPECT_EQ(order.count("waiter background"), 1u);

    // A worker thread is held until the manager is done.
    waiter->wantsToWait = true;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        center->triggerApplicationDidEnterBackgroundTask();
        returned = true;
    });
    // The count is 2 because the call with nobody waiting already logged one entry. The second
    // condition makes sure the centre has the waiter on its books before the wait is ended.
    ASSERT_TRUE(waitFor([&] { return order.count("waiter background") == 2 && center->waitingManagerCount() == 1; }));
    EXPECT_FALSE(returned.load());
    center->endWaitingEnterBackgroundWithManager(waiter);
    ASSERT_TRUE(waitFor([&] { return returned.load(); }));
    worker.join();

    // The main thread is never blocked: the hold ends on a later turn of the main loop.
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    // Each of these is enough alone. The last one changes only the remaining time: 600 seconds
    // keep the hold, 100 end it although the manager is still waiting.
    const Ending endings[] = {
        {"the manager ends its wait", [&] { center->endWaitingEnterBackgroundWithManager(waiter); }},
        {"the application comes back", [&] { center->triggerApplicationWillEnterForegroundTask(); }},
        {"little time is left", [&] { FXApplicationState::shared().setBackgroundTimeRemaining(100.0); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Every round sets its own starting point, so it does not depend on what the ending before
        // it left behind.
        FXApplicationState::shared().setApplicationState(FXApplicationState::Background);
        FXApplicationState::shared().setBackgroundTimeRemaining(600.0);
        bool completed = false;
        // The completion writes to a local of this round, so it has to run before the round ends.
        center->triggerApplicationDidEnterBackgroundTaskWithCompletion([&] { completed = true; });
        EXPECT_FALSE(completed);
        EXPECT_EQ(center->waitingManagerCount(), 1u);
        // A turn of the loop alone does not end the hold while the manager waits and time is
        // plentiful.
        platform::RunLoop::main().advanceClock(std::chrono::seconds(1));
        EXPECT_FALSE(completed);
        ending.end();
        platform::RunLoop::main().advanceClock(std::chrono::seconds(1));
        EXPECT_TRUE(completed);
    }
}

TEST_F(CenterTest, ReachabilityOfTheWatchedServerIsMappedAndFannedOut) {
    EXPECT_EQ(FXManagerCenter::FXNetReachableStateFromNetworkStatus(2), FXNetReachableViaWWAN);
    EXPECT_EQ(FXManagerCenter::FXNetReachableStateFromNetworkStatus(1), FXNetReachableViaWiFi);
    EXPECT_EQ(FXManagerCenter::FXNetReachableStateFromNetworkStatus(0), FXNetNotReachable);
    // An unknown status such as 7 counts as not reachable.
    EXPECT_EQ(FXManagerCenter::FXNetReachableStateFromNetworkStatus(7), FXNetNotReachable);

    auto noPort = FXManagerCenter::create();
    // Port 0 starts no monitor, and asking for the state then raises an error instead of answering
    // false.
    noPort->subscribeNetReachabilityEventWithIPAndPort("127.0.0.1", 0);
    EXPECT_EQ(misuseReason([&] { noPort->isNetReachable(); }), "Not start net reachablity monitor!");

    TraceTail trace;
    auto low = add("low", 1);
    add("high", 9);
    // Set before subscribing, so the state is known at once. This first state is not fanned out:
    // the log below starts with the change to WiFi.
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::Cellular);
    center->subscribeNetReachabilityEventWithIPAndPort("127.0.0.1", 443);
    EXPECT_EQ(center->netReachableState(), FXNetReachableViaWWAN);
    EXPECT_TRUE(center->isNetReachable());
    // A second subscription is refused with a trace, and the first address stays in use.
    center->subscribeNetReachabilityEventWithIPAndPort("10.0.0.1", 80);
    EXPECT_EQ(center->monitorIP(), std::optional<std::string>("127.0.0.1"));
    EXPECT_TRUE(trace.contains("NetReachability monitor already started! ip[127.0.0.1], port[443]"));

    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
    // The manager with priority 9 is called last, so once its entry is there the other one is too.
    // WiFi is status 1 in the mapping above but appears as 2 in the log.
    ASSERT_TRUE(waitFor([&] { return order.count("high net 2") == 1; }));
    EXPECT_EQ(order.events(), (Events{"low net 2", "high net 2"}));
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::None);
    ASSERT_TRUE(waitFor([&] { return low->hooks.has("net 0"); }));
    EXPECT_FALSE(center->isNetReachable());
    // The override is process-wide and would otherwise keep later tests offline.
    platform::Reachability::setStatusOverride(std::nullopt);
}

TEST_F(CenterTest, CallEventsPassTheMaskAndAudioRoutesAreMapped) {
    add("m", 1);
    center->subscribeCallMonitorEvent(FXCallEventIncoming);
    center->callCenter().deliverCallEvent({"dial", FXCallState::Dialing});
    center->callCenter().deliverCallEvent({"ring", FXCallState::Incoming});
    // A new mask replaces the old one: the second "ring" is dropped, since incoming is no longer
    // in it. The masks are bits, which is why the log shows 2, 4 and 8.
    center->subscribeCallMonitorEvent(FXCallEventConnected | FXCallEventDisconnected);
    center->callCenter().deliverCallEvent({"ring", FXCallState::Incoming});
    center->callCenter().deliverCallEvent({"talk", FXCallState::Connected});
    center->callCenter().deliverCallEvent({"bye", FXCallState::Disconnected});
    EXPECT_EQ(order.events(), (Events{"m call ring 2", "m call talk 4", "m call bye 8"}));

    order.clear();
    center->subscribeAudioSessionRouteChangeEvent();
    auto& audio = FXAudioSession::shared();
    // Reasons 1, 2, 7 and 3 arrive as 1, 0, 2 and -1, so a reason without a mapping is still
    // delivered, as -1.
    for (int reason : {1, 2, 7, 3})
        audio.postPropertyChange(FXAudioSessionProperty::AudioRouteChange, {{kFXAudioRouteChangeReasonKey, reason}});
    // This carries a valid reason, but the property is not the route change, so it adds no entry.
    audio.postPropertyChange(FXAudioSessionProperty::Other, {{kFXAudioRouteChangeReasonKey, 1}});
    EXPECT_EQ(order.events(), (Events{"m audio 1", "m audio 0", "m audio 2", "m audio -1"}));
}

// The second call is ignored while detection is on, so the interval stays 5.0 and not 1.0. Start
// and stop are both polled for, as neither is taken to be done on return.
TEST_F(CenterTest, ThreadActivityDetectionKeepsItsFirstInterval) {
    center->enableThreadActivityDetect(5.0);
    center->enableThreadActivityDetect(1.0);
    ASSERT_TRUE(waitFor([&] { return center->isThreadActivityDetecting(); }));
    EXPECT_EQ(center->detectActivityInterval(), 5.0);
    platform::RunLoop::main().advanceClock(std::chrono::seconds(5));  // a check with every thread answering
    center->disableThreadActivityDetect();
    ASSERT_TRUE(waitFor([&] { return !center->isThreadActivityDetecting(); }));
}

namespace {

class DiskService : public FXServiceBase {
public:
    virtual std::string diskName() = 0;
};

// Deriving from the service interface is all it takes: registering the object as a manager also
// makes it available as a service.
class ServiceManager : public TestManager, public DiskService {
public:
    explicit ServiceManager(std::string disk) : disk_(std::move(disk)) {}
    std::string diskName() override { return disk_; }

private:
    std::string disk_;
};

}  // namespace

TEST_F(CenterTest, ManagersThatAreServicesAreFoundByTheirProtocol) {
    // A failed lookup is not remembered; the same question succeeds once a fitting manager is
    // registered.
    EXPECT_EQ(center->getService<DiskService>(), nullptr);
    add("plain", 1);
    auto first = std::make_shared<ServiceManager>("first");
    auto second = std::make_shared<ServiceManager>("second");
    center->registerManagerWithPriority(first, 5);
    center->registerManagerWithPriority(second, 1);
    auto service = center->getService<DiskService>();
    ASSERT_NE(service, nullptr);
    // With two candidates the earlier registration answers here, although its priority 5 comes
    // after 1 in a login fan-out.
    EXPECT_EQ(service->diskName(), "first");
    // The second service is kept as well, while the plain manager is not counted.
    EXPECT_EQ(center->serviceProvider().serviceCount(), 2u);
}
