#include <gtest/gtest.h>

#include "platform/net/tests/HttpTestSupport.h"
#include "platform/net/HttpOperationQueue.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

TEST(HttpOperationQueue, RunsAtMostItsLimitAndACancelledOperationReportsNothing) {
    sandbox::StandInServer server;
    server.reply("GET", "/hold", sandbox::Reply::silence());
    server.reply("GET", "/quick", sandbox::Reply::text(200, "done"));
    server.start();
    auto queue = HttpOperationQueue::create();
    EXPECT_EQ(queue->maxConcurrentOperationCount(), 6u);

    std::vector<nettest::Outcome> outcomes(8);
    std::vector<std::shared_ptr<HttpOperation>> operations;
    for (int i = 0; i < 8; ++i)
        operations.push_back(queue->enqueue(nettest::requestTo(server.url(i < 6 ? "/hold" : "/quick"), outcomes[i])));
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/hold") == 6; }));
    EXPECT_EQ(queue->runningCount(), 6u);
    EXPECT_EQ(queue->waitingCount(), 2u);
    EXPECT_EQ(server.requestCount("/quick"), 0u);

    operations[7]->cancel();  // waiting: it never starts
    EXPECT_TRUE(operations[7]->isFinished());
    EXPECT_EQ(queue->waitingCount(), 1u);
    operations[0]->cancel();  // running: its slot goes to the next one
    ASSERT_TRUE(nettest::waitFor(outcomes[6]));
    EXPECT_EQ(outcomes[6].response->text(), "done");
    EXPECT_TRUE(operations[6]->isFinished());
    for (int i = 1; i < 6; ++i) operations[i]->cancel();
    EXPECT_EQ(queue->runningCount(), 0u);
    server.stop();
    nettest::waitUntilIdle();
    RunLoop::main().runFor(std::chrono::milliseconds(0));
    for (int i : {0, 1, 2, 3, 4, 5, 7}) EXPECT_FALSE(outcomes[i].done()) << i;
    EXPECT_EQ(server.requestCount("/quick"), 1u);
}
