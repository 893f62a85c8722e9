#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include "FXSchedule/X/Manager/FXBackgroundRequest.h"

using namespace fxtest;

TEST(FXBackgroundRequest, TheStartDelayGrowsWithTheExecutingCount) {
    const std::pair<std::int64_t, std::int64_t> table[] = {
        {0, 0},  {4, 0},  {5, 1},   {9, 1},    {10, 2},    {12, 2},    {14, 2},   {15, 4}, {19, 4},
        {20, 5}, {99, 5}, {100, 7}, {1999, 7}, {2000, 10}, {5999, 10}, {6000, 5}, {-1, 5}};
    for (auto [count, delay] : table)
        EXPECT_EQ(FXBackgroundRequest::delayIntervalForExecutingCount(count), delay) << count;
}

TEST(FXBackgroundRequest, BackgroundOperationsRunOneAfterAnotherOnTheBackgroundThread) {
    auto manager = TestManager::solo();
    auto first = manager->session({StepAction<1>::item()});
    first->behaviours[StepAction<1>::defaultInstance().get()] = [](auto&, FXGeneralActionBase&) {};
    auto canceled = manager->session({StepAction<2>::item()});
    auto second = manager->session({StepAction<3>::item()});
    auto firstSequence = manager->runActionsInBackgroundWithSession(first);
    auto canceledSequence = manager->runActionsInBackgroundWithSession(canceled);
    manager->runActionsInBackgroundWithSession(second);
    EXPECT_EQ(manager->runActionsInBackgroundWithSession(nullptr), 0u);

    ASSERT_TRUE(waitFor([&] { return first->log.has("start1"); }));
    EXPECT_EQ(first->stepThread(), FXThreadManager::shareManager()->backgroundThread());
    manager->cancelOperation(canceledSequence);  // queued: its entry finishes at once when its turn comes
    drain(FXThreadManager::shareManager()->backgroundThread());
    EXPECT_TRUE(second->log.events().empty());

    replyLater(manager, first->stepThread(), firstSequence, true);
    ASSERT_TRUE(waitFor([&] { return second->log.has("start3"); }));
    EXPECT_TRUE(canceled->log.events().empty());
    // The last operation leaves the queue when its session is released, just after its step has logged.
    EXPECT_TRUE(waitFor([] { return FXManagerBase::backgroundQueue()->operationCount() == 0u; }));
}
