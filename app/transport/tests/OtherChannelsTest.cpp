// The plain-JSON path, the portal query, the trace-record upload and the image
// downloads, end to end against their stand-ins.
#include <algorithm>
#include <limits>
#include <map>

#include "app/transport/TestUtil.h"
#include "app/transport/tests/ChannelTestSupport.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/Image.h"
#include "sandbox/StandInServer.h"
#include "sandbox/msgport/MsgPortStandIn.h"
#include "sandbox/portal/PortalStandIn.h"
#include "sandbox/tracelog/TraceLogStandIn.h"

using channeltest::BlockCalls;
using channeltest::Recorder;
using platform::Value;

namespace {

class PlainJsonTest : public channeltest::StandInTest<sandbox::MsgPortStandIn> {
protected:
    PlainJsonTest() : StandInTest("transport.server_base_url") {}

    static Value carContent() {
        return {{"cellphone", "13800000000"}, {"accessToken", "tok-123456"}, {"engineNum", "B7X390"},
                {"carType", "02"}, {"carNum", "A12345"}};
    }
};

TEST_F(PlainJsonTest, TheObjectTravelsUnencipheredAndEachFormHearsTheReply) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    // With an empty city code the request must carry the default from the settings, which is
    // checked on the decoded request.
    context->setUserCitycode("");
    auto recorder = std::make_shared<Recorder>();
    BlockCalls block;
    // The three ways to send: a delegate with a name, a delegate without one, and a block. The
    // second uses another message type, so that the two calls on the shared recorder can be told
    // apart by their replies.
    PostUtil::create()->msgTypeContentDelegateWithName("addCarinfo", carContent(), recorder, "bind");
    PostUtil::create()->msgTypeContentDelegate("deleteCarinfo", {{"cellphone", "1"}, {"accessToken", "t"}, {"carNum", "A1"}},
                                               recorder);
    PostUtil::create()->msgTypeContentCallBack("addCarinfo", carContent(), block.block());
    ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 2 && block.calls.size() == 1; }));

    auto requests = server.plainJsonDecoded();
    ASSERT_EQ(requests.size(), 3u);
    // The requests may arrive in any order. Only one of the three is a deleteCarinfo, so at least
    // one of the first two is an addCarinfo, and both of those carry the same content.
    const auto& sent = requests[0].msgType == "addCarinfo" ? requests[0] : requests[1];
    EXPECT_EQ(sent.content.all(), carContent());
    EXPECT_EQ(sent.cellphone, "13800000000");
    EXPECT_EQ(sent.citycode, platform::Settings::shared().string("transport.default_city_code"));
    EXPECT_TRUE(server.decoded().empty());  // nothing went through the envelope

    // The body is indented JSON with its three keys in order.
    auto raw = server.requests(sandbox::MsgPortStandIn::kPath).at(0).body;
    Value body = Value::parse(raw);
    ASSERT_EQ(body.size(), 3u);
    // Walks the keys in the order the body has them. Sorted by name, content would come first, so
    // msgType in front shows that the order was kept.
    auto key = body.begin();
    EXPECT_EQ(key.key(), "msgType");
    EXPECT_EQ((++key).key(), "createTime");
    EXPECT_EQ((++key).key(), "content");
    EXPECT_NE(raw.find('\n'), std::string::npos);

    for (const auto& call : recorder->calls) {
        EXPECT_EQ(call.code, 1);
        // The name given at the send comes back only through the named form; it is how a delegate
        // with several requests under way knows which one is answered.
        if (call.operation == "withName") {
            EXPECT_EQ(call.name, "bind");
            EXPECT_EQ((*call.reply)["msgType"], "addCarinfoRsp");
        } else {
            EXPECT_EQ(call.operation, "plain");
            EXPECT_EQ((*call.reply)["msgType"], "deleteCarinfoRsp");
        }
    }
    EXPECT_EQ(block.calls[0].second, "1");
    EXPECT_EQ((*block.calls[0].first)["content"]["resultCode"], "0");
    // Credentials and the phone number stay out of the log.
    EXPECT_EQ(log->str().find("tok-123456"), std::string::npos) << log->str();
    EXPECT_EQ(log->str().find("13800000000"), std::string::npos) << log->str();
    // Shows that the request did reach the log. Without it, the two searches above would also
    // succeed on an empty log.
    EXPECT_NE(log->str().find("addCarinfo post: "), std::string::npos);
}

TEST_F(PlainJsonTest, TheDevelopersCheckSendsTheUsersNumberAndToken) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserToken("tok-9");
    // Takes no arguments: the number and token must come from the user context, so both are set
    // before the call.
    TestUtil::testRequest();
    // The stand-in counts a request as it arrives and records it once it has checked it.
    ASSERT_TRUE(waitFor([&] { return !server.plainJsonDecoded().empty(); })) << "the stand-in takes it";
    auto requests = server.plainJsonDecoded();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msgType, "queryHotSearchCountries");
    // Compares the whole object, so an additional field would fail as surely as a missing one.
    EXPECT_EQ(requests[0].content.all(), (Value{{"cellphone", "13800000000"}, {"accessToken", "tok-9"}}));
}

TEST_F(PlainJsonTest, TheStandInRefusesWhatTheServerWouldNotTake) {
    struct Case {
        const char* what;
        std::string msgType;
        Value content;
    };
    const Case cases[] = {
        {"a type the server does not know", "noSuchOperation", {{"cellphone", "1"}}},
        {"a required field left out", "addCarinfo", {{"cellphone", "1"}, {"accessToken", "t"}, {"carNum", "A1"}}},
        {"a required field that is no text", "deleteCarinfo", {{"cellphone", "1"}, {"accessToken", "t"}, {"carNum", 7}}},
    };
    for (const auto& c : cases) {
        BlockCalls block;
        PostUtil::create()->msgTypeContentCallBack(c.msgType, c.content, block.block());
        ASSERT_TRUE(waitFor([&] { return !block.calls.empty(); })) << c.what;
        // A refusal arrives as an ordinary reply, so there must be a value here before its
        // resultCode can be read.
        ASSERT_TRUE(block.calls[0].first.has_value()) << c.what;
        EXPECT_EQ((*block.calls[0].first)["content"]["resultCode"], "-1") << c.what;
    }
    EXPECT_TRUE(server.plainJsonDecoded().empty());
}

TEST_F(PlainJsonTest, TheAliasTheSpaceTheWeatherAndTheCheckAreReadByTheirSchemas) {
    // Each body whole but for one key: the stand-in names the key that lacks.
    const Value account{{"cellphone", "1"}, {"accessToken", "t"}, {"type", "water"}, {"account", "W1"},
                        {"pubsysId", "p"}, {"company", "c"},   {"name", "n"},     {"city", "571"}};
    struct Case {
        std::string msgType;
        Value content;
        std::string lacking;
    };
    const Case cases[] = {
        {"3.44.1", account, "tag"},
        {"enlargeSpace", {{"cellphone", "1"}}, "accessToken"},
        {"getWeatherInfo", {{"cellphone", "1"}, {"area", "维莫"}}, "county"},
        {"queryHotSearchCountries", {{"accessToken", "t"}}, "cellphone"},
    };
    for (const auto& c : cases) {
        BlockCalls block;
        PostUtil::create()->msgTypeContentCallBack(c.msgType, c.content, block.block());
        ASSERT_TRUE(waitFor([&] { return !block.calls.empty(); })) << c.msgType;
        ASSERT_TRUE(block.calls[0].first.has_value()) << c.msgType;
        const Value& answer = (*block.calls[0].first)["content"];
        EXPECT_EQ(answer["resultCode"], "-1") << c.msgType;
        // A reply without resultMsg counts as an empty text, which cannot end as required and so
        // fails the check.
        EXPECT_TRUE(answer.value("resultMsg", "").ends_with("lacks the text " + c.lacking)) << answer.dump();
    }
    EXPECT_TRUE(server.plainJsonDecoded().empty());
}

TEST_F(PlainJsonTest, ContentThatJsonCannotCarryIsAnImmediateFailureWithNoRequest) {
    const Value unwritable[] = {
        Value{{"photo", Value::binary({1, 2, 3})}},                     // raw bytes, like a date object
        Value{{"name", std::string("\xff\xfe", 2)}},                     // no UTF-8 text
        Value{{"amount", std::numeric_limits<double>::infinity()}},      // no JSON number
    };
    for (const auto& content : unwritable) {
        auto recorder = std::make_shared<Recorder>();
        BlockCalls block;
        // All three forms return no task, yet each still reports the failure to its listener: code
        // 0 to the delegate, "0" to the block. A caller that ignores the return value is told all
        // the same.
        EXPECT_EQ(PostUtil::create()->msgTypeContentDelegateWithName("addCarinfo", content, recorder, "n"), nullptr);
        EXPECT_EQ(PostUtil::create()->msgTypeContentDelegate("addCarinfo", content, recorder), nullptr);
        EXPECT_EQ(PostUtil::create()->msgTypeContentCallBack("addCarinfo", content, block.block()), nullptr);
        // Waits for all three failures, so the test holds whether they are reported during the
        // send or on a later turn of the run loop.
        ASSERT_TRUE(waitFor([&] { return recorder->calls.size() == 2 && block.calls.size() == 1; }));
        for (const auto& call : recorder->calls) {
            EXPECT_EQ(call.code, 0);
            EXPECT_FALSE(call.reply.has_value());
        }
        EXPECT_EQ(block.calls[0].second, "0");
    }
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(PlainJsonTest, ASessionEndReachesNobody) {
    // In this reply resultCode "1" inside content ends the session. The login count rises, and the
    // delegate hears neither a reply nor a failure.
    server.setReply("addCarinfo", {{"content", {{"resultCode", "1"}}}});
    auto recorder = std::make_shared<Recorder>();
    PostUtil::create()->msgTypeContentDelegateWithName("addCarinfo", carContent(), recorder, "n");
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    settle();
    EXPECT_TRUE(recorder->calls.empty());
}

// One test per time-out exception: sent the way its row names, the request
// waits out the time that the other way gives up on (or the other way round),
// and is sent again only where the row says.
class PlainJsonWaitTest : public PlainJsonTest, public ::testing::WithParamInterface<PostUtil::PlainJsonWait> {};

// Each row is tried both ways, and the two ways have different time-outs. The more patient one
// gets its answer after the other's time has passed and must still take it; the less patient one
// gets silence and must give up. Together they show that the row's own time applies to its way of
// sending and to no other.
TEST_P(PlainJsonWaitTest, OnlyTheKeyedWayWaitsOtherwise) {
    const PostUtil::PlainJsonWait& row = GetParam();
    // Time-outs at two fifths: short waits, and room enough between the two
    // time-outs for a loaded machine's answer.
    constexpr double kScale = 0.4;
    // Set before anything is sent. The scaled waits computed below use the same factor and have to
    // match what the client does.
    platform::Settings::shared().set("transport.timeout_scale", kScale);
    // Content the stand-in takes (a refused one is answered at once).
    const std::map<std::string, Value> contents = {
        {"startPageImageAndPopWindowInfo", {{"cellphone", "1"}, {"x", "640"}, {"y", "1136"}, {"system", "ios"}}},
        {"3.15.1",
         {{"cellphone", "1"}, {"accessToken", "t"}, {"type", "water"}, {"account", "3300021"}, {"pubsysId", "7"},
          {"sequenceId", "9"}, {"payment", "72.00"}}},
    };
    // Names the row that has no content, where at() further down would only throw.
    ASSERT_TRUE(contents.count(row.key)) << "no content for " << row.key;
    // Turns unscaled seconds into the real wait: 10 seconds give 10 * 0.4 * 1000 = 4000
    // milliseconds. The cast drops any fraction.
    const auto scaled = [](double seconds) {
        return std::chrono::milliseconds(static_cast<long long>(seconds * kScale * 1000));
    };
    // The time after which the less patient way gives up, whichever of the two that is for this
    // row.
    const auto shorter = scaled(std::min(row.idleSeconds, PostUtil::kPlainJsonIdleSeconds));
    const bool rowWaitsLonger = row.idleSeconds > PostUtil::kPlainJsonIdleSeconds;
    for (const bool keyedWay : {true, false}) {
        SCOPED_TRACE(keyedWay ? "sent the keyed way" : "sent the other way");
        server.clearRequests();
        // True for exactly one of the two rounds. If the row waits longer, the keyed round is
        // answered; if it waits less, the other round is.
        const bool answered = keyedWay == rowWaitsLonger;
        // The way that waits longer is answered once the other way's time has
        // passed since it was sent; the other way hears nothing and gives up.
        std::shared_ptr<sandbox::HeldReply> hold;
        if (answered) {
            server.setRawReply(row.key, sandbox::Reply::json(sandbox::MsgPortStandIn::fixtureReply(row.key)));
            hold = server.holdNext([](const httplib::Request& r) { return r.path == sandbox::MsgPortStandIn::kPath; });
        } else {
            server.setRawReply(row.key, sandbox::Reply::silence());
        }
        auto recorder = std::make_shared<Recorder>();
        // Picks the form of sending. In the keyed round it is the one the row names; in the other
        // round it is the opposite one, so a row for the plain form is then sent with a name.
        const bool named = (row.sent == PostUtil::PlainJsonWait::Sent::WithName) == keyedWay;
        // Taken before the send, so the time measured below cannot come out shorter than the
        // client's own wait.
        const auto sent = std::chrono::steady_clock::now();
        if (named)
            PostUtil::create()->msgTypeContentDelegateWithName(row.key, contents.at(row.key), recorder, row.key);
        else
            PostUtil::create()->msgTypeContentDelegate(row.key, contents.at(row.key), recorder);
        if (answered) {
            // Keeps the main run loop turning while time passes. A client that wrongly gave up at
            // the shorter time-out could then report it, and the code below would be 0.
            platform::RunLoop::main().runFor(shorter);
            // Letting go of the hold releases the reply to the waiting client.
            hold.reset();
        }
        ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
        EXPECT_EQ(recorder->calls[0].code, answered ? 1 : 0);
        // An answered request is not repeated. After silence the keyed way follows its row, while
        // the other way always tries once more.
        const bool sentAgain = !answered && (keyedWay ? row.sentAgain : true);
        EXPECT_EQ(server.requestCount(sandbox::MsgPortStandIn::kPath), sentAgain ? 2u : 1u);
        if (!answered) {
            // Two tries must take at least twice the time-out, which rules out a failure that came
            // early for another reason. There is no upper limit, since a loaded machine may take
            // longer.
            EXPECT_GE(std::chrono::steady_clock::now() - sent, shorter * (sentAgain ? 2 : 1));
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so a key like 3.15.1 will
// not do. The number is the row's place in plainJsonWaits().
INSTANTIATE_TEST_SUITE_P(EachException, PlainJsonWaitTest, ::testing::ValuesIn(PostUtil::plainJsonWaits()),
                         [](const auto& info) { return std::string("row") + std::to_string(info.index); });

class PortalTest : public channeltest::StandInTest<sandbox::PortalStandIn> {
protected:
    PortalTest() : StandInTest("transport.portal_base_url", "/") {}
};

TEST_F(PortalTest, TheVersionPageIsAskedWithTheCityCodeOnlyAndAnswersUnderTheName) {
    // The number is set so that its absence from the query means something: the channel has it at
    // hand and must still leave it out.
    UserContext::getInstance()->setUserTelNumber("13800000000");
    UserContext::getInstance()->setUserCitycode("0571");
    auto recorder = std::make_shared<Recorder>();
    PostUtil::create()->getMsgTypeContentDelegateWithName(sandbox::PortalStandIn::kVersionPage,
                                                          "imei=6E1C3A4B0D5F&networkState=0", recorder, "1.36.1");
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    ASSERT_EQ(server.queries().size(), 1u);
    EXPECT_EQ(server.queries()[0].imei, "6E1C3A4B0D5F");
    EXPECT_EQ(server.queries()[0].networkState, "0");
    EXPECT_EQ(server.queries()[0].citycode, "0571");
    EXPECT_FALSE(server.queries()[0].sentCellphone);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].operation, "withName");
    EXPECT_EQ(recorder->calls[0].code, 1);
    EXPECT_EQ(recorder->calls[0].name, "1.36.1");
    EXPECT_EQ((*recorder->calls[0].reply)["content"]["resultCode"], "0");
}

TEST_F(PortalTest, AnHtmlAnswerIsOneFailureUnderTheName) {
    // A query the portal does not take gets its HTML error page; so does a page it lacks.
    const std::pair<std::string, std::string> asks[] = {{sandbox::PortalStandIn::kVersionPage, "imei=x&networkState=5"},
                                                        {"NoSuchPage.jsp", "imei=x&networkState=1"}};
    for (const auto& [page, query] : asks) {
        auto recorder = std::make_shared<Recorder>();
        PostUtil::create()->getMsgTypeContentDelegateWithName(page, query, recorder, "1.36.1");
        ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); })) << page;
        // Gives a second failure time to show up before the calls are counted.
        settle();
        ASSERT_EQ(recorder->calls.size(), 1u) << page;
        EXPECT_EQ(recorder->calls[0].code, 0);
        EXPECT_FALSE(recorder->calls[0].reply.has_value());
        EXPECT_EQ(recorder->calls[0].name, "1.36.1");
    }
}

TEST_F(PortalTest, ASessionEndFromThePortalShowsTheLoginScreen) {
    // The login screen takes the place of the answer: the delegate is not told, not even under its
    // name.
    server.setRawReply(sandbox::PortalStandIn::kVersionPage, sandbox::Reply::json({{"content", {{"resultCode", "2"}}}}));
    auto recorder = std::make_shared<Recorder>();
    PostUtil::create()->getMsgTypeContentDelegateWithName(sandbox::PortalStandIn::kVersionPage, "imei=x&networkState=1",
                                                          recorder, "1.36.1");
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    settle();
    EXPECT_TRUE(recorder->calls.empty());
}

class TraceRecordTest : public channeltest::StandInTest<sandbox::TraceLogStandIn> {
protected:
    TraceRecordTest() : StandInTest("transport.log_server_base_url") {}
};

// A whole record has 19 fields parted by bars. The seventh is empty and still counts, so a
// splitter that skipped empty fields would find 18 and the check on the field count would fail.
std::string clickRecord() {
    return "ClickEvent|2016-12-14 09:05:03|1|2|7|5||0|13800000000|3|120|南城|117.5 30.5|3.2.1|WIFI|iphone|iPhone9,1|640x1136|320x568";
}

TEST_F(TraceRecordTest, TheRecordArrivesWithBothHeadersAndTheBlockIsNeverCalled) {
    UserContext::getInstance()->setUserTelNumber("13800000000");
    struct Case {
        const char* what;
        std::string record;
        std::optional<sandbox::Reply> reply;
    };
    const Case cases[] = {
        {"a record the server keeps", clickRecord(), std::nullopt},
        {"a record the server refuses", "ClickEvent|too|short", std::nullopt},
        {"a server that answers with an error page", clickRecord(), sandbox::Reply::text(500, "<html>down</html>")},
    };
    for (const auto& c : cases) {
        server.setRawReply(c.reply);
        // The block holds this by reference, so the task must have finished and settled before the
        // round ends and the variable goes.
        bool called = false;
        auto task = PostUtil::create()->postRecordStringCallBack(
            c.record, [&](const Value*, const std::string&) { called = true; });
        ASSERT_NE(task, nullptr) << c.what;
        // The block stays silent, so the end can only be seen on the task itself.
        ASSERT_TRUE(waitFor([&] { return task->isFinished(); })) << c.what;
        settle();
        EXPECT_FALSE(called) << c.what;
    }
    auto records = server.records();
    // Three sends leave two records: the short one is not kept, while the one answered with the
    // error page is.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, clickRecord());
    EXPECT_EQ(records[0].fields.size(), 19u);
    EXPECT_EQ(records[0].cellphone, "13800000000");
    // This test sets no city code, so the default from the settings is expected.
    EXPECT_EQ(records[0].citycode, platform::Settings::shared().string("transport.default_city_code"));
}

TEST_F(TraceRecordTest, ASilentLogServerIsTriedTwiceAndStillNobodyHears) {
    shortenTimeouts();
    server.setRawReply(sandbox::Reply::silence());
    bool called = false;
    auto task = PostUtil::create()->postRecordStringCallBack(clickRecord(), [&](const Value*, const std::string&) { called = true; });
    ASSERT_TRUE(waitFor([&] { return task->isFinished(); }));
    settle();
    EXPECT_FALSE(called);
    // Silence leads to one more try and then to an end without any word to the caller, so the
    // request count is the only trace of the retry.
    EXPECT_EQ(server.requestCount(sandbox::TraceLogStandIn::kPath), 2u);
}

class DownloadTest : public channeltest::ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        files.start();
        // Width and height differ, so an image with the two swapped would be noticed.
        auto png = platform::Image::imageWithColor(platform::Color::red_(), platform::Size{4, 3})->pngData();
        files.reply("GET", "/banner.png",
                    sandbox::Reply::text(200, std::string(png.begin(), png.end())).withHeader("Content-Type", "image/png"));
        // Served with status 200, so it is the content and not the status that must make the
        // download yield nothing.
        files.reply("GET", "/page.html", sandbox::Reply::text(200, "<html><body>not an image</body></html>"));
    }
    void TearDown() override {
        files.stop();
        ChannelTest::TearDown();
    }
    sandbox::StandInServer files;
};

TEST_F(DownloadTest, AnImageComesBackAndAnythingElseIsNothing) {
    // The download returns the image itself, so there is no waiting as on the other channels: the
    // call comes back once the answer is in or has failed.
    auto image = PostUtil::create()->downloadImage(files.url("/banner.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 4);
    EXPECT_EQ(image->pixelHeight(), 3);
    EXPECT_NE(PostUtil::create()->downloadLoadingImage(files.url("/banner.png")), nullptr);
    EXPECT_EQ(PostUtil::create()->downloadImage(files.url("/page.html")), nullptr);
}

TEST_F(DownloadTest, TransportFailuresAreNothingAndLogged) {
    // Needed before the calls below, as each of them blocks until its time-out has passed.
    shortenTimeouts();
    files.reply("GET", "/slow.png", sandbox::Reply::silence());
    EXPECT_EQ(PostUtil::create()->downloadImage(files.url("/slow.png")), nullptr);
    EXPECT_NE(log->str().find("download " + files.url("/slow.png")), std::string::npos) << log->str();
    EXPECT_EQ(PostUtil::create()->downloadLoadingImage(files.url("/slow.png")), nullptr);
    // The colon is the full-width one; an ASCII colon here would not match the logged text.
    EXPECT_NE(log->str().find("error："), std::string::npos) << log->str();
    // Neither download is tried again.
    EXPECT_EQ(files.requestCount("/slow.png"), 2u);
}

}  // namespace
