// The gateway's reply entry: routing, received flags, the count of awaited
// replies and the notifications, token errors, actions, and the hand-over
// to the main thread.
#include <atomic>
#include <thread>

#include "PXGrowUp/GrowupRequests.h"
#include "PXGrowUp/ReplyHolder.h"
#include "app/UserContext.h"
#include "PXGrowUp/tests/GameTestSupport.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

using gametest::AppEars;
using gametest::GameEars;
using gametest::GameTest;

using CallToJavaTest = GameTest;

// Two replies are awaited, so the first takes the count from 2 to 1 in silence and the second, at
// 0, sends the notifications. With m_MsgType 204 the friend table is told after the general
// getResult.
TEST_F(CallToJavaTest, TheLastCountedReplyTellsTheWaitingLayer) {
    GameEars ears({"getResult", "FriendTableView", "LoadingScene"});
    auto gateway = CallToJava::getInstance();
    data->m_MsgType = 204;
    data->addCallToJavaNum(2);
    gateway->parseData(R"({"msgType":"getMyFriendsRsp","content":{"resultCode":"0"}})");
    EXPECT_TRUE(ears.heard.empty());
    EXPECT_EQ(data->getCallToJavaNum(), 1);
    // An empty text still counts as a reply, so a failed request can't leave the layer waiting; it
    // puts resultCode back to 999.
    gateway->parseData("");
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"getResult", "FriendTableView"}));
    EXPECT_TRUE(data->getMyFriendsRsp);
    EXPECT_EQ(data->resultCode, 999);  // the empty text

    // A reply nobody counted leaves the count at 0 and still tells.
    ears.heard.clear();
    data->m_MsgType = 201;
    gateway->parseData(R"({"msgType":"somethingElse"})");
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"getResult"}));
    ears.heard.clear();
    data->m_MsgType = 203;
    // Valid JSON that is not an object is handled like a reply of unknown type: no parser runs
    // into it and getResult is still sent.
    gateway->parseData("[1,2]");
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"getResult"}));
}

TEST_F(CallToJavaTest, TokenErrorsLeadToTheLoginAndAreNotCounted) {
    AppEars app({"gotoLogin"});
    GameEars ears({"getResult"});
    auto gateway = CallToJava::getInstance();
    data->addCallToJavaNum(1);
    // The text "2" is the token error. It is caught before the received flag is set and before the
    // count goes down, so both stay as they were while the application is told to open the login.
    gateway->parseData(R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":"2"}})");
    EXPECT_EQ(app.heard.size(), 1u);
    EXPECT_FALSE(data->careByAsynchSendPrizeRsp);
    EXPECT_EQ(data->getCallToJavaNum(), 1);
    // The same code as a JSON number is not taken for a token error: the reply is counted, 1 to 0,
    // and no second gotoLogin is sent.
    gateway->parseData(R"({"msgType":"careByAsynchSendPrizeRsp","content":{"resultCode":2}})");
    EXPECT_EQ(app.heard.size(), 1u);
    EXPECT_TRUE(data->careByAsynchSendPrizeRsp);
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    EXPECT_EQ(ears.heard.size(), 1u);
}

// These two kinds must leave both counters alone, the general one (1) and the refresh's own (3),
// or a layer waiting for other replies would be told too early. The share prize has a notification
// of its own instead.
TEST_F(CallToJavaTest, ContactsAndSharePrizesAreNeverCounted) {
    auto gateway = CallToJava::getInstance();
    GameEars ears({"getResult", "shareBackgetAward", "MainScene"});
    data->addCallToJavaNum(1);
    gateway->parseData(R"({"msgType":"getLocalContactRsp","itemList":[{"id":1,"name":"A","phoneNumber":"1"}]})");
    gateway->parseData(R"({"msgType":"getGrowupPrizeByshareRsp","content":{"resultCode":"0"}})");
    data->isUpdateInfoing = true;
    data->updateInfoNum = 3;
    gateway->parseData(R"({"msgType":"getLocalContactRsp","itemList":[]})");
    EXPECT_EQ(data->updateInfoNum, 3);
    EXPECT_EQ(data->getCallToJavaNum(), 1);
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"shareBackgetAward"}));
    EXPECT_EQ(data->getGrowupPrizeByshareCode, 0);
}

TEST_F(CallToJavaTest, ARefreshCountsItsOwnReplies) {
    auto gateway = CallToJava::getInstance();
    GameEars ears({"getResult", "MainScene"});
    data->isUpdateInfoing = true;
    data->updateInfoNum = 3;
    data->addCallToJavaNum(1);
    // While isUpdateInfoing is set, replies are taken off updateInfoNum: 3, 2, 1, and at the third
    // MainScene is told. The general count stays at 1 and getResult is not sent.
    gateway->parseData(R"({"msgType":"queryGrowupStatusRsp","content":{"resultCode":"0"}})");
    gateway->parseData(R"({"msgType":"getMyNoticesRsp","content":{"resultCode":"0"}})");
    EXPECT_TRUE(ears.heard.empty());
    gateway->parseData(R"({"msgType":"getWeatherInfoRsp","content":{"resultCode":"0"}})");
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"MainScene"}));
    EXPECT_TRUE(data->updateInfoDone);
    EXPECT_EQ(data->getCallToJavaNum(), 1);
}

TEST_F(CallToJavaTest, ThePhoneReplyTellsAVisitOnly) {
    auto gateway = CallToJava::getInstance();
    GameEars ears({"getTelephoneToken"});
    const char* reply = R"({"telephone":"13800002222","token":"abc","msgType":"getTelephoneTokenRsp"})";
    gateway->parseData(reply);
    EXPECT_TRUE(ears.heard.empty());
    EXPECT_EQ(data->telephone, "13800002222");
    // The number is stored in either case; the notification depends on isOther being "1", which is
    // a visit to a friend's garden.
    data->isOther = "1";
    gateway->parseData(reply);
    EXPECT_EQ(ears.heard.size(), 1u);
}

TEST_F(CallToJavaTest, ActionsBecomeApplicationNotifications) {
    AppEars app({"openWebViewWithURL", "share", "sendsms", "openIMActivity", "popBack"});
    GameEars ears({"shareBack"});
    auto gateway = CallToJava::getInstance();
    gateway->openBigWheel();
    gateway->share("/tmp/shot.png");
    gateway->sendSms("13800001111");
    gateway->openIMActivity("13800003333");
    gateway->popBack();
    gateway->shareBack();
    // The notifications are heard in the order of the calls, so the indices below follow it. The
    // sixth call, shareBack, goes to the game's own listeners and is not among these five.
    ASSERT_EQ(app.heard.size(), 5u);
    const auto& wheel = app.heard[0].userInfo();
    EXPECT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel["title"], "天天大转盘");
    EXPECT_NE(wheel["url"].get<std::string>().find("/qianwan/Qwgn"), std::string::npos);
    EXPECT_EQ(app.heard[1].userInfo()["path"], "/tmp/shot.png");
    EXPECT_EQ(app.heard[2].userInfo()["tel"], "13800001111");
    EXPECT_EQ(app.heard[3].userInfo()["tel"], "13800003333");
    EXPECT_EQ(app.heard[4].name, "popBack");
    EXPECT_EQ(ears.heard.size(), 1u);
    EXPECT_EQ(gateway->isGameInstalled(), 0);
}

// The part in front depends on the code: the one ending in 160427 gets n_ios_, the other plain
// ios_.
TEST_F(CallToJavaTest, GoodsIdsCarryThePlatformPrefix) {
    EXPECT_EQ(CallToJava::serverGoodsId("p_i_160111"), "ios_p_i_160111");
    EXPECT_EQ(CallToJava::serverGoodsId("a_b_160427"), "n_ios_a_b_160427");
}

TEST_F(CallToJavaTest, RepliesFromOtherThreadsAreParsedOnTheMainThreadInOrder) {
    data->addCallToJavaNum(2);
    std::thread([] {
        auto gateway = CallToJava::getInstance();
        gateway->parseData(R"({"msgType":"getLocalContactRsp","itemList":[{"id":1,"phoneNumber":"1"}]})");
        gateway->parseData(R"({"msgType":"getLocalContactRsp","itemList":[{"id":1},{"id":2},{"id":3}]})");
        gateway->parseData("");
    }).join();
    EXPECT_TRUE(data->contactList.empty());  // nothing touched off the main thread
    // The contact replies are not counted, so only the empty text, sent last, brings 2 down to 1.
    // If order is kept, both contact replies have been parsed by then, and the later one's three
    // contacts have replaced the first one's single contact.
    ASSERT_TRUE(platform::testing::waitFor([&] { return data->getCallToJavaNum() == 1; }));
    EXPECT_EQ(data->contactList.size(), 3u);
}

TEST_F(CallToJavaTest, RepliesAskedBeforeAReleaseAreDropped) {
    // Taken before the release, so it names the released game. A reply delivered with this older
    // generation is dropped: it neither sets the number nor lowers the count of the fresh record.
    unsigned asked = CallToJava::generation();
    CallToJava::destroyInstance();
    GameData::destroyInstance();
    auto fresh = GameData::getInstance();
    fresh->addCallToJavaNum(1);
    ReplyHolder::deliver(ReplyHolder::getInstance(), std::string(R"({"telephone":"1","msgType":"getTelephoneTokenRsp"})"),
                         asked);
    EXPECT_EQ(fresh->getCallToJavaNum(), 1);
    EXPECT_NE(fresh->telephone, "1");
    // With the current generation even a reply without text is counted, which takes 1 to 0.
    ReplyHolder::deliver(ReplyHolder::getInstance(), std::nullopt, CallToJava::generation());
    EXPECT_EQ(fresh->getCallToJavaNum(), 0);
}

// A worker thread the game started runs on after the game is released (the
// user signed out meanwhile, or a test ended): what it asks is asked for the
// released game, and its reply, parsed into the next game, would set that
// game's number and take one of its awaited replies off the count.
TEST_F(CallToJavaTest, AWorkersRequestAfterAReleaseIsForTheReleasedGame) {
    UserContext::getInstance()->setUserTelNumber("13800007777");
    // The flags are shared by both threads and captured by reference, so the test must not return
    // before done is set.
    std::atomic<bool> began{false}, go{false}, done{false};
    CallToJava::onWorker([&] {
        // Holds the worker until the release below is over, so that its request is certain to come
        // after it.
        began = true;
        while (!go) std::this_thread::yield();
        GrowupRequests::getUserTelphone();
        done = true;
    });
    ASSERT_TRUE(platform::testing::waitFor([&] { return began.load(); }));
    CallToJava::destroyInstance();
    GameData::destroyInstance();
    auto fresh = GameData::getInstance();
    fresh->addCallToJavaNum(1);
    go = true;
    ASSERT_TRUE(platform::testing::waitFor([&] { return done.load(); }));
    // Gives a stray reply time to reach the main thread; without it the checks could pass just
    // because nothing had arrived yet.
    platform::RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_NE(fresh->telephone, "13800007777");
    EXPECT_EQ(fresh->getCallToJavaNum(), 1);
    // The user context is shared by the whole process, so the number is taken out again for the
    // tests that follow.
    UserContext::getInstance()->setUserTelNumber("");
}

TEST_F(CallToJavaTest, TheLogHidesTokensAndNumbers) {
    std::string line = ReplyHolder::masked(R"({"telephone":"13800002222","token":"d8e1b5c0a7f3926e4b0c8d1f5a3e7926"})");
    EXPECT_EQ(line.find("13800002222"), std::string::npos);
    EXPECT_EQ(line.find("d8e1b5c0a7f3926e4b0c8d1f5a3e7926"), std::string::npos);
    // A masked number keeps its first three and last four digits, enough to recognise it in the
    // log.
    EXPECT_NE(line.find("138****2222"), std::string::npos);
}
