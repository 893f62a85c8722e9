/*
 * Schedules real timers of a few milliseconds through FXTimerSuite and its core, and checks which
 * thread fires them, what they pass on and when they stop. Firings land in a Ticker, whose count
 * the tests poll through fxWaitFor before they look at what was recorded. Timers start and stop on
 * their own thread, so the tests drain or block that thread wherever the order of steps matters.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "FXCore/X/Foundation/FXTimerSuite.h"
#include "FXCore/tests/FXTestSupport.h"
#include "platform/foundation/Exception.h"

namespace {

class Ticker : public FXObject {
public:
    Ticker() { exposeSelector("tick:", &Ticker::tick); }
    void tick(FXId info) {
        std::lock_guard lock(mutex);
        threads.push_back(FXThread::current());
        infos.push_back(FXDescription(info));
        // Raised last: a test that sees the count reach n finds the entries of those n firings
        // already in both lists.
        ++count;
    }
    std::mutex mutex;
    std::vector<std::shared_ptr<FXThread>> threads;
    std::vector<std::string> infos;
    // Atomic because the tests poll it from their own thread without taking the mutex.
    std::atomic<int> count{0};
};

constexpr double kShort = 0.005;

}  // namespace

TEST(FXTimerSuite, FiresOnAPermanentThreadWithItsUserInfo) {
    auto manager = FXThreadManager::shareManager();
    FXTimerSuite suite;
    auto ticker = std::make_shared<Ticker>();
    // scheduled from the main thread: fires on a normal thread
    EXPECT_EQ(suite.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
                  kShort, ticker, "tick:", std::string("hello"), false),
              1u);
    ASSERT_TRUE(fxWaitFor([&] { return ticker->count == 1; }));
    EXPECT_TRUE(manager->isPermanentThread(ticker->threads[0]));
    EXPECT_EQ(ticker->infos[0], "hello");
    suite.killTimerWithSequence(1);  // already fired: nothing happens

    // scheduled from a permanent thread: fires on that thread
    FXTimerSuite other;
    auto thread = manager->normalThreadWithSelectIdentifier(std::string("timer-owner"));
    std::uint32_t sequence = 0;
    thread->postAndWait([&] {
        sequence = other.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
            kShort, ticker, "tick:", {}, false);
    });
    EXPECT_EQ(sequence, 1u) << "numbers of two suites are independent";
    ASSERT_TRUE(fxWaitFor([&] { return ticker->count == 2; }));
    EXPECT_EQ(ticker->threads[1], thread);
    // A one-shot leaves the active set by itself once it has fired; no kill is needed.
    EXPECT_EQ(other.core()->activeCount(), 0u);
}

TEST(FXTimerSuite, RepeatsUntilKilledAndNeverAfter) {
    FXTimerSuite suite;
    auto ticker = std::make_shared<Ticker>();
    auto seq = suite.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(kShort, ticker, "tick:",
                                                                                               {}, true);
    ASSERT_TRUE(fxWaitFor([&] { return ticker->count >= 3; }));
    auto thread = ticker->threads[0];
    suite.killTimerWithSequence(seq);
    fxDrain(thread);  // the stop has run on the timer's thread
    // Read only after the drain, since a firing already under way when the kill was asked for may
    // still raise the count.
    int after = ticker->count;
    EXPECT_EQ(suite.core()->activeCount(), 0u);

    // a later one-shot on the same thread proves time went by without firings
    auto late = std::make_shared<Ticker>();
    // The witness waits six intervals, 0.03 s against 0.005 s, so a timer still alive would have
    // had time for several firings before the counts are compared.
    FXTimerSuite witness;
    thread->postAndWait([&] {
        witness.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(kShort * 6, late, "tick:",
                                                                                           {}, false);
    });
    ASSERT_TRUE(fxWaitFor([&] { return late->count == 1; }));
    EXPECT_EQ(ticker->count, after);
}

TEST(FXTimerSuite, KillBeforeStartMeansNoFiringButKillAllSparesPendingStarts) {
    auto thread = FXThreadManager::shareManager()->normalThreadWithSelectIdentifier(std::string("busy"));
    auto ticker = std::make_shared<Ticker>();
    auto core = FXTimerSuiteCore::create();
    {
        // Until this scope ends the thread is held, so both timers stay pending. Killing by number
        // takes the first out of the pending set, which is why schedulingCount is 1 and not 2 at
        // the end.
        FXThreadBlocker blocker(thread);  // the thread cannot start timers yet
        auto killed = core->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeatsOnThread(
            kShort, ticker, "tick:", std::string("killed"), false, thread);
        core->killTimerWithSequence(killed);
        core->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeatsOnThread(
            kShort, ticker, "tick:", std::string("survivor"), false, thread);
        core->killAllTimers();  // only started timers are killed
        EXPECT_EQ(core->schedulingCount(), 1u);
    }
    ASSERT_TRUE(fxWaitFor([&] { return ticker->count == 1; }));
    // The tick is counted before the firing has returned, so the thread is drained before both
    // counts are expected to be zero.
    fxDrain(thread);
    EXPECT_EQ(ticker->infos, std::vector<std::string>{"survivor"});
    EXPECT_EQ(core->schedulingCount() + core->activeCount(), 0u);
}

TEST(FXTimerSuite, ATargetWithoutTheSelectorIsMisuse) {
    FXTimerSuite suite;
    auto ticker = std::make_shared<Ticker>();
    try {
        // The selector is checked in the schedule call itself: the exception reaches the caller,
        // and no timer is left pending or active.
        suite.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(1, ticker, "tock:", {}, false);
        FAIL() << "nothing raised";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), "Misuse Framework");
        EXPECT_EQ(e.reason(), "Callback NOT exactly set when schedule new timer! selector:tock:");
    }
    EXPECT_THROW(suite.scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(1, nullptr, "tick:",
                                                                                                {}, false),
                 platform::Exception);
    EXPECT_EQ(suite.core()->schedulingCount() + suite.core()->activeCount(), 0u);
}
