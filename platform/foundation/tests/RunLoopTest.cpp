/*
 * Exercises the main run loop and what is built on it or works beside it: delayed calls, timers,
 * dispatch queues and notifications. Most timing tests move the loop's clock by hand with
 * advanceClock, so seconds pass without waiting; a few let real time run, with a limit. The main
 * loop and the default notification centre are shared by the tests, and many callbacks use locals
 * by reference. Observers and repeating timers are therefore removed before their test ends.
 */
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

using namespace platform;

TEST(RunLoop, DelayedCallsFireInOrderOfDueTimeAndCancelledOnesNever) {
    auto& loop = RunLoop::main();
    std::vector<int> order;
    // Scheduled out of order on purpose, so that the result shows sorting by due time and not by
    // order of the calls.
    loop.schedule(30ms, [&] { order.push_back(3); });
    loop.schedule(10ms, [&] { order.push_back(1); });
    auto cancelled = loop.schedule(20ms, [&] { order.push_back(99); });
    loop.schedule(20ms, [&] { order.push_back(2); });
    int target = 0;
    // Tied to the address of "target" and withdrawn through it below, with no token to keep.
    loop.performAfter(&target, 5ms, [&] { order.push_back(100); });
    EXPECT_TRUE(loop.cancel(cancelled));
    loop.cancelPerformRequests(&target);
    // Passes the due times of the whole set in one step, so the order has to come from the loop
    // itself.
    loop.advanceClock(1s);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The call was already withdrawn, so there is nothing left to cancel.
    EXPECT_FALSE(loop.cancel(cancelled));
}

TEST(RunLoop, RunUntilReturnsFalseAtTimeout) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 30ms));
}

TEST(RunLoop, AHeldClockStandsStillInRealTimeAndRunsOnFromThereWhenReleased) {
    auto& loop = RunLoop::main();
    int fired = 0;
    loop.holdClock();
    const auto heldAt = loop.now();
    loop.schedule(50ms, [&] { ++fired; });
    int posted = 0;
    loop.post([&] { ++posted; });
    // Three times the delay of the scheduled call, in real time, which the held clock must not
    // notice.
    loop.runFor(150ms);
    EXPECT_EQ(loop.now(), heldAt);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(posted, 1);  // work that is not delayed still runs
    // A driver's own advance moves it while held.
    loop.advanceClock(20ms);
    EXPECT_EQ(loop.now(), heldAt + 20ms);
    loop.releaseClock();
    EXPECT_FALSE(loop.isClockHeld());
    // The clock stands at 20 ms past the hold. Had the 150 ms of real time been added on release,
    // it would be well beyond 50 ms.
    EXPECT_LT(loop.now() - heldAt, 50ms);  // the held real time is not made up at once
    EXPECT_EQ(fired, 0);
    // The remaining 30 ms or so now pass in real time.
    EXPECT_TRUE(loop.runUntil([&] { return fired == 1; }, 2s));
}

TEST(RunLoop, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    std::atomic<bool> onMain{false};
    std::atomic<bool> ran{false};
    std::thread worker([&] {
        Dispatch::main().async([&] {
            onMain = RunLoop::isMainThread();
            ran = true;
        });
    });
    // The worker is gone before the loop runs, so the posted work must not depend on the thread
    // that queued it.
    worker.join();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain);
}

TEST(RunLoop, RealTimeDelayFromAWorkerWakesTheLoop) {
    bool ran = false;
    // The thread ends at once and the delayed call runs on the main thread, as does the condition
    // below, so a plain bool is enough.
    std::thread([&] { RunLoop::main().schedule(20ms, [&] { ran = true; }); }).join();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return ran; }, 2s));
}

TEST(Timer, RepeatingTimerFiresUntilInvalidatedAndOneShotOnce) {
    int repeating = 0, once = 0;
    auto t = Timer::scheduled(1s, true, [&](Timer&) { ++repeating; });
    auto o = Timer::scheduled(1s, false, [&](Timer&) { ++once; });
    // Each step covers one interval: the repeating timer fires three times, the other on the first
    // step alone.
    for (int i = 0; i < 3; ++i) RunLoop::main().advanceClock(1s);
    EXPECT_EQ(repeating, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(o->isValid());
    t->invalidate();
    // Enough for five more firings, were the timer still valid.
    RunLoop::main().advanceClock(5s);
    EXPECT_EQ(repeating, 3);
}

TEST(Timer, MovingTheFireDatePausesAndResumesACountDown) {
    int ticks = 0;
    auto t = Timer::scheduled(1s, true, [&](Timer&) { ++ticks; });
    RunLoop::main().advanceClock(1s);
    // Pauses the timer without invalidating it, so that a new fire date can set it going again.
    t->setFireDate(Timer::distantFuture());
    RunLoop::main().advanceClock(10s);
    EXPECT_EQ(ticks, 1);
    // Reckoned from the loop's own clock, which the test has moved ahead of real time.
    t->setFireDate(RunLoop::main().now() + 1s);
    RunLoop::main().advanceClock(1s);
    EXPECT_EQ(ticks, 2);
    t->invalidate();
}

TEST(Timer, DefaultModeTimerWaitsWhileTracking) {
    auto& loop = RunLoop::main();
    int fired = 0, common = 0;
    auto t = Timer::scheduled(1s, true, [&](Timer&) { ++fired; });
    // The last argument lets this timer fire in tracking mode as well.
    auto c = Timer::scheduled(1s, true, [&](Timer&) { ++common; }, true);
    loop.setMode(RunLoopMode::Tracking);
    loop.advanceClock(1s);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(common, 1);
    loop.setMode(RunLoopMode::Default);
    // The clock has not moved since: the firing that fell due while tracking was put off, not
    // lost.
    loop.runOnce();
    EXPECT_EQ(fired, 1);
    t->invalidate();
    c->invalidate();
}

TEST(Timer, HandlerMayInvalidateItsOwnTimer) {
    int fired = 0;
    std::weak_ptr<Timer> weak;
    {
        auto t = Timer::scheduled(1s, true, [&](Timer& self) {
            ++fired;
            self.invalidate();
        });
        // No strong reference is left in the test after this block, so the loop has to keep the
        // timer alive until it is invalidated.
        weak = t;
    }
    RunLoop::main().advanceClock(3s);
    EXPECT_EQ(fired, 1);
    // Invalidating must also drop the loop's reference, even from inside the handler.
    EXPECT_TRUE(weak.expired());
}

TEST(Dispatch, SerialQueueRunsInOrderAndSyncIsInlineOnItsThread) {
    auto q = Dispatch::serial("test");
    std::vector<int> order;
    for (int i = 0; i < 100; ++i) q->async([&, i] { order.push_back(i); });
    bool nested = false;
    // Queued behind the 100 blocks, so once it returns they have run and "order" can be read
    // without a lock. The inner sync is already on the queue's thread; waiting for its turn there
    // would never end.
    q->sync([&] {
        q->sync([&] { nested = q->isCurrent(); });
    });
    EXPECT_TRUE(nested);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(q->isCurrent());
}

TEST(Dispatch, GlobalQueueRunsOffTheMainThreadAndHandsBack) {
    std::atomic<bool> done{false};
    bool backOnMain = false;
    Dispatch::global().async([&] {
        EXPECT_FALSE(RunLoop::isMainThread());
        EXPECT_TRUE(Dispatch::global().isCurrent());
        Dispatch::main().async([&] {
            // Set before the atomic flag that ends the wait, so the value is there when the test
            // reads it.
            backOnMain = RunLoop::isMainThread();
            done = true;
        });
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
    EXPECT_TRUE(backOnMain);
}

TEST(NotificationCenter, DeliversOnThePostingThreadAndFiltersBySender) {
    auto& center = NotificationCenter::defaultCenter();
    int owner = 0, senderA = 0, senderB = 0;
    std::thread::id deliveredOn;
    int fromA = 0;
    center.addObserver("n", [&](const Notification& n) {
        deliveredOn = std::this_thread::get_id();
        EXPECT_EQ(n.userInfo()["k"], 1);
    }, &owner);
    // The last argument limits this observer to posts by senderA, so of the two posts below it
    // counts one. Owner and sender are told apart by address.
    center.addObserver("n", [&](const Notification&) { ++fromA; }, &owner, &senderA);
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        center.post("n", &senderB, Value{{"k", 1}});
        center.post("n", &senderA, Value{{"k", 1}});
    });
    t.join();
    EXPECT_EQ(deliveredOn, worker);
    EXPECT_EQ(fromA, 1);
    // The handlers refer to locals of this test, so they must be gone before it returns.
    center.removeObserversOwnedBy(&owner);
    EXPECT_EQ(center.observerCount("n"), 0u);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierHandlerIsNotCalled) {
    auto& center = NotificationCenter::defaultCenter();
    NotificationCenter::Token second = 0;
    int calls = 0;
    // Takes "second" by reference because that token is assigned on the next line. The test rests
    // on observers being called in the order they were added.
    auto first = center.addObserver("m", [&](const Notification&) { center.removeObserver(second); });
    second = center.addObserver("m", [&](const Notification&) { ++calls; });
    center.post("m");
    EXPECT_EQ(calls, 0);
    center.removeObserver(first);
}

// The owner of a handler goes as soon as its removal returns: a call under way
// on another thread must have ended by then, and none may start after it.
TEST(NotificationCenter, RemovalOnAnotherThreadWaitsForTheCallUnderWay) {
    auto& center = NotificationCenter::defaultCenter();
    struct Owner {
        int calls = 0;
    };
    auto owner = std::make_unique<Owner>();
    Owner* seen = owner.get();
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, letGo = false, removed = false, removedDuringTheCall = false;
    // Stays inside the call until the test lets it go. Waiting on the condition releases the
    // mutex, so the other threads can go on meanwhile.
    auto token = center.addObserver("o", [&, seen](const Notification&) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return letGo; });
        removedDuringTheCall = removed;
        ++seen->calls;  // freed memory, were the owner gone already
    });
    std::thread poster([&] { center.post("o"); });
    {
        std::unique_lock lock(mutex);
        // The removal must start while the handler is running, so the test first waits for it to
        // be entered.
        ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return entered; }));
    }
    std::thread remover([&] {
        // Called without holding the mutex: the handler needs that mutex to finish, and the
        // removal waits for the handler.
        center.removeObserver(token);
        {
            std::lock_guard lock(mutex);
            removed = true;
        }
        changed.notify_all();
        owner.reset();
    });
    {
        // A removal that did not wait would return within this.
        std::unique_lock lock(mutex);
        // Running into the time limit is the expected outcome here: the removal is still waiting.
        EXPECT_FALSE(changed.wait_for(lock, 300ms, [&] { return removed; }));
        letGo = true;
        changed.notify_all();
    }
    poster.join();
    remover.join();
    EXPECT_FALSE(removedDuringTheCall);
    EXPECT_EQ(owner, nullptr);
    center.post("o");  // nothing left to call
    EXPECT_EQ(center.observerCount("o"), 0u);
}

TEST(NotificationCenter, AHandlerMayRemoveItself) {
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    NotificationCenter::Token token = 0;
    // The handler reads the token through a reference, since it is not known until addObserver
    // returns.
    token = center.addObserver("self", [&](const Notification&) {
        ++calls;
        // Removal from within the handler must not wait for the call under way, which is this very
        // one, or it would never return.
        center.removeObserver(token);
    });
    // The first post comes from another thread and the second from this one; the second finds no
    // observer left, so the count stays at 1.
    std::thread([&] { center.post("self"); }).join();
    center.post("self");
    EXPECT_EQ(calls, 1);
}
