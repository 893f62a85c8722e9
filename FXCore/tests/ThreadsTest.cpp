/*
 * Covers the threading base: calling methods by selector, the pool of permanent threads, block
 * dispatch by thread type and the read/write lock. Work is posted to another thread or a later run
 * loop pass, and the test then waits with fxWaitFor or drains the thread before it looks at the
 * result. The thread manager is one shared instance, so tests that change its thread count set it
 * back to 4.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXReadWriteLock.h"
#include "FXCore/X/Foundation/FXStyxRiver.h"
#include "FXCore/X/Foundation/FXThreadDispatcher.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/tests/FXTestSupport.h"
#include "platform/foundation/Exception.h"

namespace {

class Probe : public FXObject {
public:
    Probe() {
        exposeSelector("ping", &Probe::ping);
        exposeSelector("join:with:", &Probe::join);
        exposeSelector("note:", &Probe::note);
        exposeSelector("three:b:c:", &Probe::three);
    }
    FXId ping() { return FXId(std::string("pong")); }
    FXId join(FXId a, FXId b) { return FXId(FXDescription(a) + "+" + FXDescription(b)); }
    void note(FXId a) {
        // The method can be called by selector from whichever thread the caller picks, so the list
        // is guarded.
        std::lock_guard lock(mutex);
        notes.push_back(FXDescription(a));
    }
    FXId three(FXId a, FXId b, FXId c) { return FXId(FXDescription(a) + FXDescription(b) + FXDescription(c)); }

    std::mutex mutex;
    std::vector<std::string> notes;
};

// Runs f and returns the reason of the exception it raises, checking its name on the way. If
// nothing is raised, the marker text makes the caller's comparison fail.
std::string misuseReason(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), "Misuse Framework");
        return e.reason();
    }
    return "<nothing raised>";
}

}  // namespace

TEST(FXObject, CountsArgumentsAndPerformsBySelector) {
    auto probe = std::make_shared<Probe>();
    EXPECT_EQ(probe->argumentsCountForSelector("ping"), 0);
    EXPECT_EQ(probe->argumentsCountForSelector("join:with:"), 2);
    // An unknown selector gives -1, which keeps it apart from a known one that takes 0 arguments.
    EXPECT_EQ(probe->argumentsCountForSelector("missing:"), -1);

    // Arguments of different types can be mixed: the integer 1 is turned into text by
    // FXDescription, hence "x1z".
    auto joined = probe->performSelectorWithObjectWithObjectWithObject("three:b:c:", std::string("x"), 1, std::string("z"));
    EXPECT_EQ(std::any_cast<std::string>(joined), "x1z");
    // a method without a result yields nil
    EXPECT_FALSE(probe->performSelectorWithObjectWithObjectWithObjectWithObject("note:", std::string("n"), {}, {}, {})
                     .has_value());
    EXPECT_EQ(probe->notes, std::vector<std::string>{"n"});
    EXPECT_EQ(misuseReason([&] { probe->performSelectorWithObjectWithObjectWithObject("missing:", {}, {}, {}); }),
              "unrecognized selector to perform:missing:");
}

TEST(FXObject, QueuingRunsOnALaterPassOfTheCallingThread) {
    auto probe = std::make_shared<Probe>();
    probe->queuingInCurrentThreadToExecuteWithObject("note:", std::string("later"));
    // Nothing has run yet, because the call only queues; the wait below turns the run loop that
    // delivers it.
    EXPECT_TRUE(probe->notes.empty());
    ASSERT_TRUE(fxWaitFor([&] { return probe->notes.size() == 1; }));

    // The river is shared by the process, so the test compares with an earlier count and not with
    // a fixed number.
    auto before = FXStyxRiver::unique()->count();
    EXPECT_EQ(probe->immortalize(), probe);
    EXPECT_EQ(FXStyxRiver::unique()->count(), before + 1);
}

TEST(FXThreadManager, NormalThreadCountAcceptsOnlyOneToEight) {
    auto manager = FXThreadManager::shareManager();
    ASSERT_EQ(manager->getNormalThreadCount(), 4);
    // Values outside 1 to 8 are ignored rather than clamped: 9 leaves the count at 4 and does not
    // make it 8.
    for (long long bad : {0LL, 9LL, -1LL}) {
        manager->configNormalThreadCount(bad);
        EXPECT_EQ(manager->getNormalThreadCount(), 4) << bad;
    }
    manager->configNormalThreadCount(8);
    EXPECT_EQ(manager->getNormalThreadCount(), 8);
    manager->configNormalThreadCount(4);
}

TEST(FXThreadManager, PinsIdentifiersAndKnowsItsPermanentThreads) {
    auto manager = FXThreadManager::shareManager();
    auto pinned = manager->normalThreadWithSelectIdentifier(std::string("session-a"));
    EXPECT_EQ(manager->normalThreadWithSelectIdentifier(std::string("session-a")), pinned);
    EXPECT_TRUE(manager->isPermanentThread(pinned));
    EXPECT_TRUE(manager->isPermanentThread(manager->backgroundThread()));
    EXPECT_FALSE(manager->isPermanentThread(FXThread::mainThread()));
    EXPECT_FALSE(manager->isPermanentThread(nullptr));
    EXPECT_EQ(manager->threadIdForObject(FXThread::mainThread()), 0u);
    // Once the drain returns, the thread has run and its system id can be looked up. The main
    // thread is not one of the manager's, so its answer above is 0.
    fxDrain(pinned);
    EXPECT_NE(manager->threadIdForObject(pinned), 0u);
    EXPECT_EQ(manager->threadIdForObject(pinned), pinned->osThreadId());

    // A thread in a slot at or above a lowered count is no longer permanent.
    manager->configNormalThreadCount(8);
    std::shared_ptr<FXThread> high;
    // normalThread chooses the slot itself, so the loop asks repeatedly until it is given a thread
    // above slot 0. The count then drops to 1, which leaves just slot 0 permanent, and goes back
    // to 8 for the next try.
    for (int i = 0; i < 2000 && !high; ++i) {
        auto t = manager->normalThread();
        auto slots = manager->threadsInSlots();
        for (std::size_t s = 1; s < slots.size(); ++s)
            if (slots[s] == t && manager->isPermanentThread(t)) {
                manager->configNormalThreadCount(1);
                if (!manager->isPermanentThread(t)) high = t;
                manager->configNormalThreadCount(8);
            }
    }
    manager->configNormalThreadCount(4);
    EXPECT_TRUE(high) << "no thread above slot 0 was found";
}

TEST(FXDispatch, RunsBlocksOnTheRightThreadAfterReturning) {
    auto manager = FXThreadManager::shareManager();
    struct Seen {
        std::atomic<bool> ran{false};
        std::shared_ptr<FXThread> thread;
    };
    auto seen = std::make_shared<Seen>();
    auto record = [seen] {
        seen->thread = FXThread::current();
        // The flag is set after the thread is stored. A waiter that sees ran as true can therefore
        // read thread without a lock.
        seen->ran = true;
    };

    FXDispatchBlockToThreadType(2, record);
    // Even when the target is the calling thread, the block is queued and runs only after the call
    // has returned.
    EXPECT_FALSE(seen->ran) << "type 2 ran inside the call";
    ASSERT_TRUE(fxWaitFor([&] { return seen->ran.load(); }));
    EXPECT_EQ(seen->thread, FXThread::mainThread());

    seen->ran = false;
    FXDispatchBlockToThreadType(0, record);
    ASSERT_TRUE(fxWaitFor([&] { return seen->ran.load(); }));
    // Type 0 picks one of the manager's permanent threads. Type 1, tested next, uses a thread that
    // is neither permanent nor the main one.
    EXPECT_TRUE(manager->isPermanentThread(seen->thread));

    seen->ran = false;
    FXDispatchBlockToThreadType(1, record);
    ASSERT_TRUE(fxWaitFor([&] { return seen->ran.load(); }));
    EXPECT_NE(seen->thread, FXThread::mainThread());
    EXPECT_FALSE(manager->isPermanentThread(seen->thread));
    EXPECT_NE(seen->thread, manager->backgroundThread());

    EXPECT_EQ(misuseReason([] { FXDispatchBlockToThreadType(3, [] {}); }), "I don't know the dispatch thread type!");

    // The main thread and null are not permanent threads, so the call answers false.
    EXPECT_FALSE(FXDispatchBlockToPermanentThread(FXThread::mainThread(), record));
    EXPECT_FALSE(FXDispatchBlockToPermanentThread(nullptr, record));
    auto target = manager->backgroundThread();
    seen->ran = false;
    EXPECT_TRUE(FXDispatchBlockToPermanentThread(target, record));
    ASSERT_TRUE(fxWaitFor([&] { return seen->ran.load(); }));
    EXPECT_EQ(seen->thread, target);
}

TEST(FXThreadManager, ItemsPostedToOneThreadRunInOrder) {
    auto thread = FXThreadManager::shareManager()->normalThreadWithSelectIdentifier(std::string("ordered"));
    auto order = std::make_shared<std::vector<int>>();
    // The vector needs no lock: only this one thread appends, and the test reads it after the
    // drain.
    for (int i = 0; i < 50; ++i) thread->post([order, i] { order->push_back(i); });
    fxDrain(thread);
    ASSERT_EQ(order->size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ((*order)[static_cast<std::size_t>(i)], i);
}

TEST(FXThreadManager, LivenessCheckReportsABlockedThreadAndRepinsItsIdentifiers) {
    auto manager = FXThreadManager::shareManager();
    // Lets each thread in a slot work off its queue, so that it has answered the last ping before
    // the next check looks.
    auto settle = [&] {
        for (auto& t : manager->threadsInSlots()) fxDrain(t);
    };
    manager->checkThreadsActivityWithRectify(true);  // forget earlier state
    settle();
    EXPECT_TRUE(manager->checkThreadsActivityWithRectify(true).empty());
    settle();
    EXPECT_TRUE(manager->checkThreadsActivityWithRectify(true).empty());
    settle();

    auto stuck = manager->normalThreadWithSelectIdentifier(std::string("stuck-session"));
    FXThreadBlocker blocker(stuck);
    // A check reports threads that have not answered the ping of the check before, so a blocked
    // thread shows up on the second call, not on this one.
    manager->checkThreadsActivityWithRectify(true);  // pings everyone; the stuck one cannot answer
    for (auto& t : manager->threadsInSlots())
        if (t != stuck) fxDrain(t);
    auto sick = manager->checkThreadsActivityWithRectify(true);
    ASSERT_EQ(sick.size(), 1u);
    EXPECT_EQ(sick[0], stuck);
    // Rectifying takes the blocked thread out of its slot, so its identifier now leads to another
    // thread.
    EXPECT_FALSE(manager->isPermanentThread(stuck));
    EXPECT_NE(manager->normalThreadWithSelectIdentifier(std::string("stuck-session")), stuck);
    blocker.release();
    settle();
}

TEST(FXReadWriteLock, AWaitingWriterHoldsBackNewReaders) {
    FXReadWriteLock lock;
    std::mutex eventsMutex;
    std::vector<std::string> events;
    auto note = [&](const char* e) {
        std::lock_guard g(eventsMutex);
        events.push_back(e);
    };
    lock.acquireReadLock();
    lock.acquireReadLock();  // readers share
    // One of the two read locks is still held, which is what makes the writer wait.
    lock.releaseReadLock();

    std::thread writer([&] {
        lock.acquireWriteLock();
        note("writer in");
        note("writer out");
        lock.releaseWriteLock();
    });
    // The reader must start only after the writer is queued; otherwise it could share the lock and
    // come first.
    ASSERT_TRUE(fxWaitFor([&] { return lock.waitingWriters() == 1; }));
    std::atomic<bool> trying{false};
    std::thread reader([&] {
        trying = true;
        lock.acquireReadLock();
        note("reader in");
        lock.releaseReadLock();
    });
    ASSERT_TRUE(fxWaitFor([&] { return trying.load(); }));
    // Noted before the release, because the writer may enter the moment the lock is free.
    note("first reader out");
    lock.releaseReadLock();
    writer.join();
    reader.join();
    // Both threads are joined by now, so the list can be read without its mutex. The reader comes
    // last although it asked while only a read lock was held, because a writer was already
    // waiting.
    EXPECT_EQ(events, (std::vector<std::string>{"first reader out", "writer in", "writer out", "reader in"}));
}
