// The coach-ticket and speed-test channels, end to end against stand-ins that
// take the requests apart as those servers do.
#include <set>

#include "platform/foundation/PercentEscaping.h"
#include "app/transport/tests/ChannelTestSupport.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/TextEncoding.h"
#include "sandbox/coachticket/CoachTicketStandIn.h"
#include "sandbox/speedtest/SpeedTestStandIn.h"

using channeltest::BlockCalls;
using channeltest::Recorder;
using platform::Value;

namespace {

class CoachTicketTest : public channeltest::StandInTest<sandbox::CoachTicketStandIn> {
protected:
    CoachTicketTest() : StandInTest("transport.coach_ticket_base_url") {}
    // The status is a tag of the caller's own. It goes out with the delegate and is expected back
    // unchanged in call.status, so an answer can be matched to its request.
    void send(const std::string& msgType, const Value& content, int status) {
        PostUtil::create()->kydpMsgTypeContentDelegateWithStatus(msgType, content, recorder, status);
    }

    // GoogleTest builds a new fixture for each test, so a recorder starts empty. Within one test
    // its calls add up, and a test that sends again must clear it before it counts.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Its characters are all different, which the key test relies on when it takes the first 50 of
// them (the digits, the small letters and A to N). It also holds signs such as % + / # that cannot
// stand raw in an escaped text.
const std::string kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~-!@#$%^&*()_+[];,./{}:<>?";

TEST_F(CoachTicketTest, TheServiceOpensTheRequestAndTheClientOpensTheReply) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserCitycode("791");
    const Value content = {{"stationname", "%E4%B8%9C%E6%B9%96"}};
    send("queryterminalstations", content, 1);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));

    auto decoded = server.decoded();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].msgType, "queryterminalstations");
    EXPECT_EQ(decoded[0].content, content);
    EXPECT_EQ(decoded[0].cellphone, "13800000000");
    EXPECT_EQ(decoded[0].citycode, "791");

    // Fatal on purpose: calls[0] is read next, and a missing or doubled call should stop the test
    // here.
    ASSERT_EQ(recorder->calls.size(), 1u);
    const auto& call = recorder->calls[0];
    EXPECT_EQ(call.operation, "andStatus");
    EXPECT_EQ(call.code, 1);
    EXPECT_EQ(call.status, 1);
    EXPECT_EQ(*call.reply, sandbox::CoachTicketStandIn::fixtureReply("queryterminalstations"));
    EXPECT_EQ((*call.reply)["resultList"][0]["ename"], "东湖客运站");
}

TEST_F(CoachTicketTest, EveryRequestCarriesAFreshRandomTextEscapedInTheBody) {
    for (int i = 0; i < 3; ++i) send("queryalldepartcitys", Value::object(), 0);
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 3; }));
    // A set drops duplicates: three requests leave three entries only if no two random texts are
    // the same.
    std::set<std::string> texts;
    for (const auto& request : server.decoded()) {
        EXPECT_EQ(request.keyText.size(), 50u);
        for (char c : request.keyText) EXPECT_NE(kAlphabet.find(c), std::string::npos) << c;
        texts.insert(request.keyText);
    }
    EXPECT_EQ(texts.size(), 3u);

    // In the body the key is escaped exactly as the component set says.
    for (const auto& raw : server.requests(sandbox::CoachTicketStandIn::kPath)) {
        Value body = Value::parse(raw.body);
        std::string key = body["key"];
        auto unescaped = platform::PercentEscaping::unescape(key);
        ASSERT_TRUE(unescaped);
        // The round trip catches both mistakes. A letter escaped without need, say a as %61, would
        // come back as a plain a, and a sign left raw would come back escaped; either way the two
        // texts differ.
        EXPECT_EQ(platform::PercentEscaping::escape(*unescaped, platform::PercentEscaping::kComponentAllowed), key);
        // These signs must show up only as escapes, + as %2B for example. The percent sign cannot
        // be tested this way, since it begins each escape.
        for (char c : std::string("+/#$")) EXPECT_EQ(key.find(c), std::string::npos) << key;
    }
}

// An order's passengers and user go as escaped JSON texts: their numbers are masked in the request's dump all the same.
TEST_F(CoachTicketTest, ThePassengersNumbersInTheEscapedOrderTextsAreMaskedInTheDump) {
    const Value passenger = {{"Name", "李雷"}, {"Phone", "13812345678"}, {"IDCard", "330102199001011234"}};
    // Dumps the value to JSON and then escapes the whole text, so a quote becomes %22 and a colon
    // %3A. That is the form the masked numbers are looked for in below.
    auto escaped = [](const Value& v) { return *platform::PercentEscaping::escape(v.dump(), platform::PercentEscaping::kComponentAllowed); };
    send("addorderinfo",
         {{"userid", "13812345678"},
          {"source", "pelix"},
          {"passengers", escaped(Value::array({passenger}))},
          {"user", escaped({{"UserName", "李雷"}, {"Phone", "13812345678"}, {"IDCard", "330102199001011234"}})},
          {"shedule", escaped({{"tyId", "3601"}})}},
         0);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    const std::string text = log->str();
    // A mask keeps the first three and last four characters and puts four stars between:
    // 13812345678 gives 138****5678. The 18 characters of the IDCard also get just four stars, so
    // the length is not kept.
    ASSERT_NE(text.find("%22Phone%22%3A%22138****5678%22"), std::string::npos) << text;
    EXPECT_NE(text.find("%22IDCard%22%3A%22330****1234%22"), std::string::npos) << text;
    // One masked copy proves little, as passengers and user both carry the two numbers and userid
    // holds the phone number unescaped. Hence the search for either number anywhere in the log.
    for (const char* number : {"13812345678", "330102199001011234"})
        EXPECT_EQ(text.find(number), std::string::npos) << number << " in " << text;
}

TEST_F(CoachTicketTest, TheKeysComeFromTheSharedAffixesAndPositions) {
    std::string text(50, '.');
    // Fifty different characters, so a picked text tells exactly which positions it was taken
    // from. With repeated characters, the request and response positions could yield equal texts
    // and the comparison below would mean nothing.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = kAlphabet[i];
    auto picked = PostUtil::getTrueRequestkey(text);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->size(), 12u);
    EXPECT_EQ(*sandbox::CoachTicketStandIn::deriveKey("request", text),
              platform::Settings::shared().string("transport.coach_ticket_request_key_prefix") + *picked +
                  platform::Settings::shared().string("transport.coach_ticket_request_key_suffix"));
    EXPECT_NE(PostUtil::getTrueResponsekey(text), picked);
    // A text too short for the positions gives no key at all instead of a partial one.
    EXPECT_FALSE(PostUtil::getTrueRequestkey("short"));
    EXPECT_EQ(PostUtil::getRandomString(50).size(), 50u);
}

TEST_F(CoachTicketTest, FailuresReachTheDelegateOnceWithItsStatus) {
    struct Case {
        const char* what;
        sandbox::Reply reply;
    };
    const Case cases[] = {
        {"an HTML error page", sandbox::Reply::text(502, "<html>bad gateway</html>")},
        {"a reply without a key", sandbox::Reply::json({{"content", "AAAA"}})},
        {"a key that is no text", sandbox::Reply::json({{"key", 12345}, {"content", "AAAA"}})},
        {"content that does not decipher", sandbox::Reply::json({{"key", std::string(50, 'k')}, {"content", "bm90IGEgY2lwaGVy"}})},
        {"no answer within the wait", sandbox::Reply::silence()},
    };
    // Raised before each send, so the five cases run with 11 to 15. A status left from an earlier
    // case, or a code handed over in its place, would not match.
    int status = 10;
    for (const auto& c : cases) {
        // Only the silent case has to wait out a time-out, so only then are the time-outs
        // shortened. It is the last row, and the others run with the usual ones.
        if (c.reply.kind == sandbox::Reply::Kind::Silence) shortenTimeouts();
        server.setRawReply("querypayurl", c.reply);
        // Without this the wait below would end at once on the previous case's call, and the count
        // would come to two.
        recorder->calls.clear();
        send("querypayurl", {{"paytype", "01"}, {"source", "pelix"}, {"orderid", "KY1"}, {"userid", "1"}}, ++status);
        ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); })) << c.what;
        // waitFor returns at the first call. This gives a second, unwanted one time to arrive
        // before the count is checked.
        settle();
        ASSERT_EQ(recorder->calls.size(), 1u) << c.what;
        EXPECT_EQ(recorder->calls[0].code, 0) << c.what;
        EXPECT_FALSE(recorder->calls[0].reply.has_value()) << c.what;
        EXPECT_EQ(recorder->calls[0].status, status) << c.what;
    }
    // The channel does not try again.
    EXPECT_EQ(server.requestCount(sandbox::CoachTicketStandIn::kPath), 5u);
}

TEST_F(CoachTicketTest, ARefusalIsAReplyAndASessionEndIsNone) {
    send("queryseatinfo", {{"tyid", "3601"}}, 0);  // lacks the run's other fields
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    // Code 1 says that a reply was heard and opened, not that the service agreed. The refusal is
    // in the reply's resultCode, which the delegate has to read for itself.
    EXPECT_EQ(recorder->calls[0].code, 1);
    EXPECT_EQ((*recorder->calls[0].reply)["resultCode"], "-1");

    recorder->calls.clear();
    // A raw reply goes out as given, without key or cipher. The resultCode "2" inside content is
    // enough to end the session, so it must be noticed before the reply is rejected for lacking a
    // key.
    server.setRawReply("queryorderandticketinfo", sandbox::Reply::json({{"content", {{"resultCode", "2"}}}}));
    send("queryorderandticketinfo", {{"orderid", "KY1"}}, 0);
    // The delegate is not going to be called, so the login count is the only thing to wait on.
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    settle();
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(CoachTicketTest, TheExpiredSessionFaultEndsTheSession) {
    server.setFault(sandbox::Fault::Expired);
    send("queryorderandticketinfo", {{"orderid", "KY1"}}, 0);
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    settle();
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(CoachTicketTest, ContentThatJsonCannotCarrySendsNothingAndCallsNobody) {
    // Raw bytes have no JSON form, so the request cannot be built. On this channel the caller is
    // not told: the delegate does not even hear a failure with code 0.
    send("queryterminalstations", {{"stationname", Value::binary({0x01})}}, 1);
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(recorder->calls.empty());
}

class SpeedTestTest : public channeltest::StandInTest<sandbox::SpeedTestStandIn> {
protected:
    SpeedTestTest() : StandInTest("transport.speedtest_base_url") {}
    void SetUp() override {
        // The base set-up comes first, so that the number set after it is the one in force when
        // the test begins.
        StandInTest::SetUp();
        UserContext::getInstance()->setUserTelNumber("13800000000");
    }
    // Starts every listed key as an empty text and then fills some in, http_down among them.
    // choiceid is a number among texts, so the comparison after the round trip also shows that
    // types survive; position mixes Chinese, spaces, parentheses and a percent sign to try the
    // escaping.
    static Value uploadRecord() {
        Value record = Value::object();
        for (const char* key : {"http_down", "space", "myinfojobid", "net_type", "grouptype", "city", "latitude",
                                "longitude", "cid", "lac_id", "phonetype", "questionid", "url_time", "signal", "imsi",
                                "imei", "http_upload", "ftp_down", "ftp_upload"})
            record[key] = "";
        record["userphone"] = "13800000000";
        record["http_down"] = "10240.00";
        record["carrier_operator"] = "中国多弗拉";
        record["area"] = "南城市";
        record["position"] = "中山路 1号 (东门) 100%";
        record["choiceid"] = 71;
        return record;
    }
};

TEST_F(SpeedTestTest, PlainActionsPostIndentedJsonAndHearTheReply) {
    BlockCalls block;
    auto task = PostUtil::create()->nettestMsgTypecontentActionCallBack({{"userphone", "13800000000"}},
                                                                        "queryUserTestCountMyInfoAllOpen.action", block.block());
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(waitFor([&] { return !block.calls.empty(); }));
    ASSERT_EQ(server.decoded().size(), 1u);
    EXPECT_EQ(server.decoded()[0].content.all(), (Value{{"userphone", "13800000000"}}));
    EXPECT_EQ(server.decoded()[0].cellphone, "13800000000");
    // A line break in the body is the sign of indented JSON; the compact form has none.
    EXPECT_NE(server.requests().at(0).body.find('\n'), std::string::npos);
    EXPECT_EQ(block.calls[0].second, "1");
    EXPECT_EQ((*block.calls[0].first)["testcount"], "3");
}

TEST_F(SpeedTestTest, TheUploadIsEscapedOverGb18030AndEnciphered) {
    BlockCalls block;
    PostUtil::create()->nettestMsgTypecontentActionCallBack(uploadRecord(), kSpeedTestUploadAction, block.block());
    ASSERT_TRUE(waitFor([&] { return !block.calls.empty(); }));
    EXPECT_EQ(block.calls[0].second, "1");
    EXPECT_EQ((*block.calls[0].first)["resultMsg"], "上传成功");
    ASSERT_EQ(server.decoded().size(), 1u);
    EXPECT_EQ(server.decoded()[0].content.all(), uploadRecord());

    // Under the cipher: Chinese as two-byte GB18030 escapes, the speed-test signs as they are.
    const std::string body = server.requests().at(0).body;
    auto key = platform::Cipher::keyFromText(platform::Settings::shared().string("app.speedtest_key"), 24);
    // Undoes the client's outer steps in reverse, Base64 first and then the cipher, and stops at
    // the escaped text, whose exact spelling is checked below.
    auto plain = platform::Cipher::decrypt({}, *key, *platform::Base64::decode(body));
    ASSERT_TRUE(plain);
    std::string escaped(plain->begin(), plain->end());
    // Two characters give four escapes, two bytes each. In UTF-8 each would take three bytes, so
    // this also tells the two encodings apart.
    EXPECT_NE(escaped.find("%C4%CF%B3%C7"), std::string::npos) << escaped;  // 南城
    // From "(东门) 100%" the parentheses and the percent sign stay raw, while the space becomes %20.
    EXPECT_NE(escaped.find("(%B6%AB%C3%C5)%20100%"), std::string::npos) << escaped;
    // Quotes, braces and line breaks belong to the JSON itself. That none is left raw shows the
    // whole text was escaped, not just the values in it.
    EXPECT_EQ(escaped.find_first_of(" \"{}\n"), std::string::npos);
}

TEST_F(SpeedTestTest, TheExpiredSessionFaultEndsTheSession) {
    server.setFault(sandbox::Fault::Expired);
    BlockCalls block;
    PostUtil::create()->nettestMsgTypecontentActionCallBack({{"userphone", "13800000000"}},
                                                            "queryUserTestCountMyInfoAllOpen.action", block.block());
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    settle();
    EXPECT_TRUE(block.calls.empty());
}

TEST_F(SpeedTestTest, OnlyAReplyObjectIsAReply) {
    struct Case {
        const char* what;
        sandbox::Reply reply;
        std::string code;    // "" for no call and the login screen instead
        bool object;         // the block gets the reply
        std::size_t tries;
    };
    // JSON that is no object gives "0", but a body that is no JSON at all gives "1" with no reply.
    // A caller therefore cannot take "1" as a promise that there is a reply to read.
    const Case cases[] = {
        {"a reply object", sandbox::Reply::json({{"resultCode", "00"}}), "1", true, 1},
        {"a JSON array", sandbox::Reply::text(200, "[{\"resultCode\":\"00\"}]"), "0", false, 1},
        {"a body that is not JSON: heard, without a reply", sandbox::Reply::text(200, "<html>busy</html>"), "1", false, 1},
        {"a bare JSON text", sandbox::Reply::text(200, "\"00\""), "0", false, 1},
        {"a session end", sandbox::Reply::json({{"content", {{"resultCode", "2"}}}}), "", false, 1},
        {"no answer, tried twice", sandbox::Reply::silence(), "0", false, 2},
    };
    for (const auto& c : cases) {
        // The number of tries is checked per case, so requests of earlier cases must not be
        // counted.
        server.clearRequests();
        if (c.reply.kind == sandbox::Reply::Kind::Silence) shortenTimeouts();
        server.setRawReply("getMyinfoAllOpenTestDataList.action", c.reply);
        // Each case starts logged in, whatever the one before did to the login state.
        UserContext::getInstance()->setUserLoginState(true);
        // The login count runs on through the loop, so a session end shows as one more than
        // before, not as a fixed number.
        int before = logins;
        BlockCalls block;
        PostUtil::create()->nettestMsgTypecontentActionCallBack({{"userphone", "1"}}, "getMyinfoAllOpenTestDataList.action",
                                                                block.block());
        // Waits for either ending, so a case that ends the wrong way is caught by the precise
        // checks below and not by a time-out.
        ASSERT_TRUE(waitFor([&] { return !block.calls.empty() || logins > before; })) << c.what;
        settle();
        if (c.code.empty()) {
            EXPECT_TRUE(block.calls.empty()) << c.what;
            EXPECT_EQ(logins, before + 1) << c.what;
        } else {
            ASSERT_EQ(block.calls.size(), 1u) << c.what;
            EXPECT_EQ(block.calls[0].second, c.code) << c.what;
            EXPECT_EQ(block.calls[0].first.has_value(), c.object) << c.what;
        }
        EXPECT_EQ(server.requestCount(), c.tries) << c.what;
    }
}

TEST_F(SpeedTestTest, ContentThatIsNoJsonObjectSendsNothing) {
    bool called = false;
    auto never = [&](const Value*, const std::string&) { called = true; };
    // Unlike a failed request, content that cannot be sent yields no task and no call of the
    // block. The return value is the caller's only sign of it.
    EXPECT_EQ(PostUtil::create()->nettestMsgTypecontentActionCallBack({{"when", Value::binary({1})}},
                                                                      "getMyinfoAllOpenTestDataList.action", never),
              nullptr);
    // A bare text is valid JSON, yet it is turned down as well: the content has to be an object.
    EXPECT_EQ(PostUtil::create()->nettestMsgTypecontentActionCallBack("just a text", "myinfoAppLogin.action", never), nullptr);
    settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
