// The game's requests end to end against the message-port stand-in: the
// login sequence, the refresh, what each request carries, and what the
// replies change.
#include <cmath>
#include <sstream>

#include <spdlog/sinks/ostream_sink.h>

#include "PXGrowUp/ReplyHolder.h"
#include "PXGrowUp/tests/GameTestSupport.h"
#include "app/UserContext.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;
using platform::testing::waitFor;

namespace {

// Drives the gateway against a local server and checks both ends: the fields that arrived there,
// and what the replies left in GameData and UserContext. A test fills in the user, calls a
// CallToJava request and waits with waitFor until the login state or the count of awaited replies
// settles, since replies land later on the main run loop. Settings, logger and UserContext are
// shared by the whole process, so SetUp points them at this test's server and TearDown empties the
// user fields again.
class GrowupRequestsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        server.start();
        auto& settings = platform::Settings::shared();
        settings.set("transport.server_base_url", server.baseUrl());
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        settings.set("transport.timeout_scale", 0.2);
        // The stream outlives the test: later tests still write into the logger.
        static auto stream = std::make_shared<std::ostringstream>();
        log = stream;
        // One stream serves every test, so it is emptied here: a search of the log then sees only
        // what was written from this point on.
        log->str("");
        auto logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(*log));
        logger->set_pattern("%v");
        // Trace is the lowest level, so the logger drops nothing. The check that no token or
        // number is logged depends on this.
        logger->set_level(spdlog::level::trace);
        platform::Log::setSystem(logger);
        auto context = UserContext::getInstance();
        context->setUserLoginState(true);
        context->setUserTelNumber(kPhone);
        context->setUserToken(kToken);
        context->setUserCitycode("571");
    }
    void TearDown() override {
        // Replies still on their way land before the next test's record is made.
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        auto context = UserContext::getInstance();
        context->setUserTelNumber("");
        context->setUserToken("");
        context->setUserCitycode("");
        // SetUp does not fill in the level and the care count; a good status reply writes them,
        // and they would otherwise carry over into the next test.
        context->setUserLevel("");
        context->setCareNum("");
        UserContext::hooks() = {};
        GameTest::TearDown();
    }
    // The fields of the one request of a message type.
    Value sent(const std::string& msgType) {
        // A second match would overwrite the first, but the count check reports it. With no match
        // the empty Value is returned and the caller's field checks fail too. EXPECT is used
        // because ASSERT needs a function that returns void.
        Value found;
        int count = 0;
        for (const auto& m : server.decoded())
            if (m.msgType == msgType) found = m.fields.all(), ++count;
        EXPECT_EQ(count, 1) << msgType;
        return found;
    }
    // Unlike sent(), this reports no failure on zero, so it can be polled inside waitFor. Weather
    // requests are not counted: they are in plainJsonDecoded().
    int countOf(const std::string& msgType) {
        int count = 0;
        for (const auto& m : server.decoded()) count += m.msgType == msgType;
        return count;
    }
    // Signs the game in and answers with these codes.
    void login() {
        // Nothing is sent here. The two fields are set directly, so tests of single requests start
        // without the login sequence's own requests in the server's record.
        data->telephone = kPhone;
        data->token = kToken;
    }

    // A sample subscriber with a garden of their own at the message port.
    static constexpr const char* kPhone = "13800000000";
    static constexpr const char* kToken = "f00dfeedf00dfeedf00dfeedf00dfeed";
    sandbox::MsgPortStandIn server;
    std::shared_ptr<std::ostringstream> log;
};

// Wraps the content in the shape the game's replies have: type getMyGoodsRsp with resultCode 10
// becomes {"msgType":"getMyGoodsRsp","content":{"resultCode":"10"}}.
Value reply(const std::string& type, Value content) { return Value{{"msgType", type}, {"content", std::move(content)}}; }

}  // namespace

TEST_F(GrowupRequestsTest, ALoginWithGoodRepliesSucceeds) {
    // Goods code 10 counts as good and lets the login succeed; code 12 in the next test makes it
    // fail.
    server.setReply("7.7.1", reply("getMyGoodsRsp", {{"resultCode", "10"}}));
    CallToJava::getInstance()->getLoginInfo();
    // Either outcome ends the wait, so a failed login shows up in the next check and not as a
    // timeout.
    ASSERT_TRUE(waitFor([&] { return data->loginState == LOGIN_SUCCESS || data->loginState == LOGIN_FAIL; }));
    EXPECT_EQ(data->loginState, LOGIN_SUCCESS);
    EXPECT_TRUE(data->isNewLogin);
    // Both codes read 999 once the login has been judged, no longer the 10 that came for the
    // goods.
    EXPECT_EQ(data->queryGrowupStatusCode, 999);
    EXPECT_EQ(data->getMyGoodsCode, 999);
    // login() was not called in this test, so getLoginInfo itself took the number over from
    // UserContext.
    EXPECT_EQ(data->telephone, kPhone);
    EXPECT_EQ(data->selfStatus.level, 12);
    EXPECT_EQ(sent("7.12.1")["isOther"], "0");
    EXPECT_EQ(sent("7.7.1")["isOther"], "0");
    EXPECT_EQ(sent("7.4.1")["accessToken"], kToken);
    auto weather = server.plainJsonDecoded();
    ASSERT_EQ(weather.size(), 1u);
    EXPECT_EQ(weather[0].msgType, "getWeatherInfo");
    EXPECT_EQ(weather[0].content["area"], "维莫");
    EXPECT_EQ(weather[0].content["county"], "");
    EXPECT_EQ(data->m_weatherinfo1.Wendu, "12°C / 20°C");
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    // The log shows neither the token nor the number.
    EXPECT_EQ(log->str().find(kToken), std::string::npos);
    EXPECT_EQ(log->str().find(kPhone), std::string::npos) << log->str().substr(log->str().find(kPhone) - 200, 300);
}

TEST_F(GrowupRequestsTest, ALoginFailsOnABadGoodsOrStatusReply) {
    server.setReply("7.7.1", reply("getMyGoodsRsp", {{"resultCode", "12"}}));
    CallToJava::getInstance()->getLoginInfo();
    ASSERT_TRUE(waitFor([&] { return data->loginState == LOGIN_FAIL || data->loginState == LOGIN_SUCCESS; }));
    EXPECT_EQ(data->loginState, LOGIN_FAIL);

    // A status request that fails ends the sequence after six replies.
    server.clearReplies();
    // The goods reply with code 12 has been cleared, so only the status request can make this
    // second login fail.
    server.setRawReply("7.12.1", {500, {}, "broken", "text/plain"});
    // The first login left LOGIN_FAIL behind. Without this reset the wait below could be met
    // before the second login had ended.
    data->loginState = LOGIN_IDLE;
    CallToJava::getInstance()->getLoginInfo();
    ASSERT_TRUE(waitFor([&] { return data->loginState == LOGIN_FAIL; }));
    // A failed request still takes its step off the count; otherwise the sequence would never come
    // to its end.
    EXPECT_EQ(data->loginStepsLeft, 0);
    EXPECT_EQ(data->loginState, LOGIN_FAIL);
    EXPECT_EQ(server.plainJsonDecoded().size(), 2u);  // one weather request per login
}

TEST_F(GrowupRequestsTest, RequestsCarryWhatTheServerKnows) {
    login();
    auto gateway = CallToJava::getInstance();
    data->addCallToJavaNum(5);  // the share prize's reply is never counted
    gateway->killInsect(kPhone, kToken, "1", "p_i_160111", "13800003333");
    gateway->buyGoods(kPhone, kToken, "a_b_160427", "1");
    gateway->careByAsynchSendPrize(kPhone, kToken, "0", "1", kPhone);
    gateway->getNonFriendState(kPhone, kToken, "13800001111|13800003333");
    gateway->getGrowupPrizeByshare(kPhone, kToken);
    gateway->useGoods(kPhone, kToken, "b_t_160111", "1", "2");
    // The count covers five of the six requests. Reaching 0 says nothing about the share prize, so
    // its arrival at the server is waited for separately.
    ASSERT_TRUE(waitFor([&] { return data->getCallToJavaNum() == 0 && countOf("7.16.1") == 1; }));
    Value kill = sent("7.14.1");
    // The game uses bare goods ids and the gateway adds the prefix: ios_ for killing an insect and
    // for using goods, n_ios_ for buying. So a_b_160427 is bought as n_ios_a_b_160427.
    EXPECT_EQ(kill["goodsId"], "ios_p_i_160111");
    EXPECT_EQ(kill["otherCellphone"], "13800003333");
    EXPECT_EQ(kill["isOther"], "1");
    EXPECT_EQ(sent("7.8.1")["goodsId"], "n_ios_a_b_160427");
    EXPECT_EQ(sent("7.9.1")["goodsId"], "ios_b_t_160111");
    EXPECT_EQ(sent("7.15.1")["caretype"], "0");
    Value state = sent("7.3.1");
    // The numbers were passed as one text joined by "|" and go out as a list with one object each,
    // in the same order. The size is asserted first because the next lines index into the list.
    ASSERT_EQ(state["itemList"].size(), 2u);
    EXPECT_EQ(state["itemList"][0]["cellphone"], "13800001111");
    EXPECT_EQ(state["itemList"][1]["cellphone"], "13800003333");
    Value prize = sent("7.16.1");
    EXPECT_EQ(prize["ext1"], "");
    EXPECT_EQ(prize["ext2"], "");
    EXPECT_TRUE(data->killInsectRsp && data->buyGoodsRsp && data->useGoodsRsp && data->careByAsynchSendPrizeRsp);
}

TEST_F(GrowupRequestsTest, AGoodStatusReachesTheUserContextToo) {
    login();
    // The caller announces the reply it awaits before sending. The reply takes the count down
    // again, so 0 means it has been dealt with.
    data->addCallToJavaNum(1);
    CallToJava::getInstance()->queryGrowupStatus(kPhone, kToken, "0", kPhone);
    ASSERT_TRUE(waitFor([&] { return data->getCallToJavaNum() == 0; }));
    EXPECT_EQ(UserContext::getInstance()->userLevel(), "12");
    EXPECT_EQ(UserContext::getInstance()->careNum(), "340");
    EXPECT_TRUE(data->queryGrowupStatusRsp);

    // A bad code must keep the rest of the reply out: level 40 comes with code 5, and the context
    // stays at the 12 of the first reply.
    server.setReply("7.12.1", reply("queryGrowupStatusRsp", {{"resultCode", "5"}, {"level", "40"}}));
    data->addCallToJavaNum(1);
    CallToJava::getInstance()->queryGrowupStatus(kPhone, kToken, "0", kPhone);
    ASSERT_TRUE(waitFor([&] { return data->getCallToJavaNum() == 0 && data->queryGrowupStatusCode == 999; }));
    EXPECT_EQ(UserContext::getInstance()->userLevel(), "12");
}

TEST_F(GrowupRequestsTest, NothingGoesOutUnderThePlaceholderNumber) {
    gametest::GameEars ears({"getResult"});
    data->addCallToJavaNum(1);
    // login() was not called, so data->telephone still holds the placeholder.
    CallToJava::getInstance()->getMyFriends(data->telephone, data->token);
    EXPECT_TRUE(ears.heard.empty());  // the empty reply comes later, as a reply would
    ASSERT_TRUE(waitFor([&] { return !ears.heard.empty(); }));
    EXPECT_EQ(data->resultCode, 999);
    // Nor under no number at all.
    data->addCallToJavaNum(1);
    CallToJava::getInstance()->getMyFriends("", data->token);
    // The list of heard notifications is not cleared in between, so 2 means one for each of the
    // two calls.
    ASSERT_TRUE(waitFor([&] { return ears.heard.size() == 2; }));
    EXPECT_TRUE(server.decoded().empty());
}

// The placeholder is a number no subscriber has: the sandbox's other
// subscriber (13900000000, once the placeholder) plays like any other.
TEST_F(GrowupRequestsTest, EverySubscriberPlaysAndThePlaceholderIsNoMobileNumber) {
    const std::string placeholder = platform::Settings::shared().string("game.placeholder_telephone");
    ASSERT_EQ(placeholder.size(), 11u);
    // Rejects a 1 followed by 3 to 9: 13800000000 would fail here, while a number starting with 12
    // or 0 passes. The size check above keeps both indexes in range.
    EXPECT_FALSE(placeholder[0] == '1' && placeholder[1] >= '3') << placeholder;
    // This has to come before getLoginInfo, which takes the number from the context.
    UserContext::getInstance()->setUserTelNumber("13900000000");
    CallToJava::getInstance()->getLoginInfo();
    ASSERT_TRUE(waitFor([&] { return data->loginState == LOGIN_SUCCESS || data->loginState == LOGIN_FAIL; }));
    EXPECT_EQ(data->loginState, LOGIN_SUCCESS);
    EXPECT_EQ(data->telephone, "13900000000");
    EXPECT_EQ(sent("7.12.1")["cellphone"], "13900000000");
}

// The sample goods run out a month after the phone's today, whatever day the
// sandbox runs on: a fixed date would have them all expired one day.
TEST_F(GrowupRequestsTest, TheSampleGoodsRunOutAMonthFromToday) {
    CallToJava::getInstance()->getLoginInfo();
    ASSERT_TRUE(waitFor([&] { return data->loginState == LOGIN_SUCCESS || data->loginState == LOGIN_FAIL; }));
    ASSERT_EQ(data->loginState, LOGIN_SUCCESS);
    // With an empty list the loop below would pass without checking a thing.
    ASSERT_FALSE(data->myGoodsList.empty());
    for (const auto& goods : data->myGoodsList) {
        const auto left = GameData::secondsFromToday(goods.invalidTime);
        ASSERT_TRUE(left) << goods.id << " " << goods.invalidTime;
        // A day has 86400 seconds, so 31 days are 2678400. Rounding to the nearest day means that
        // 30.96 would still count as 31.
        EXPECT_EQ(std::lround(*left / 86400), 31) << goods.id << " " << goods.invalidTime;
    }
}

TEST_F(GrowupRequestsTest, AFailedWeatherRequestDeliversTheEmptyReply) {
    login();
    server.setRawReply("getWeatherInfo", {500, {}, "down", "text/plain"});
    data->addCallToJavaNum(1);
    // A marker text: it survives only if the failed reply leaves the stored weather alone.
    data->m_weatherinfo1.Wendu = "kept";
    CallToJava::getInstance()->getWeatherInfo(kPhone, "维莫");
    ASSERT_TRUE(waitFor([&] { return data->getCallToJavaNum() == 0; }));
    EXPECT_EQ(data->m_weatherinfo1.Wendu, "kept");
    // The error body "down" is not passed on. The game gets an empty reply, which still takes the
    // count down, so nobody waits forever.
    EXPECT_EQ(ReplyHolder::getInstance()->latest(), "");
}

TEST_F(GrowupRequestsTest, ARefreshAsksStatusNoticesAndWeatherOnce) {
    login();
    gametest::GameEars ears({"MainScene", "getResult"});
    data->cityName = "维莫";
    data->canUpdateInfo = true;
    auto gateway = CallToJava::getInstance();
    gateway->UpdateInfo(1);
    gateway->UpdateInfo(1);  // already running
    ASSERT_TRUE(waitFor([&] { return data->updateInfoDone; }));
    // Three requests lead to a single "MainScene" and no "getResult": a refresh is reported once,
    // at its end, and not as the reply to a button.
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"MainScene"}));
    EXPECT_EQ(countOf("7.12.1"), 1);
    EXPECT_EQ(countOf("7.4.1"), 1);
    EXPECT_EQ(server.plainJsonDecoded().size(), 1u);
    EXPECT_NE(log->str().find("UpdateInfoing now"), std::string::npos);

    // A refresh while the garden is not up does nothing.
    data->isUpdateInfoing = false;
    // No garden listens in this test to lower the running flag, so it was lowered by hand above.
    // Left up, it would turn the call away by itself and hide the effect of canUpdateInfo.
    data->canUpdateInfo = false;
    gateway->UpdateInfo(1);
    EXPECT_FALSE(data->isUpdateInfoing);
}
