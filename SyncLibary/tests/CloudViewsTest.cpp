#include "SyncLibary/CVOnLineContactsEngine.h"
#include "SyncLibary/CVQueryContactsEngine.h"
#include "SyncTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpClient.h"

using platform::Value;
using synctest::waitFor;

namespace {

struct CountRecorder : CVOnLineContactsEngineDelegate {
    std::vector<std::string> counts;
    std::vector<std::pair<long long, std::string>> failures;
    void contactCountSuccess(const std::string& count) override { counts.push_back(count); }
    void contactCountFailWithStr(long long code, const std::string& message) override { failures.emplace_back(code, message); }
};

struct ListRecorder : CVQueryContactsEngineDelegate {
    std::optional<Value> result;
    long long code = 0;
    void queryContactsSuccess(const Value& r) override { result = r; }
    void queryContactsFailErrorMsg(long long c, const std::string&) override { code = c; }
};

}  // namespace

class CloudViewsTest : public synctest::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        signIn();
        engine = CVOnLineContactsEngine::create();
        engine->delegate = recorder;
        platform::UserDefaults::standard().removeObjectForKey(kCheckLastTimeKey);
    }
    void TearDown() override {
        platform::Clock::release();
        SyncTest::TearDown();
    }
    std::shared_ptr<CVOnLineContactsEngine> engine;
    std::shared_ptr<CountRecorder> recorder = std::make_shared<CountRecorder>();
};

TEST_F(CloudViewsTest, TheCountReportsItsResult) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {{{"result", Value::object()}}, "0"}, {{{"result", {{"count", "25"}}}}, "25"}, {{{"result", {{"count", 7}}}}, "7"}};
    for (const auto& [reply, text] : cases) {
        server->setReply("contact/count", reply);
        const auto before = recorder->counts.size();
        engine->start();
        EXPECT_TRUE(engine->isRunning());
        engine->start();  // ignored while one runs
        ASSERT_TRUE(waitFor([&] { return recorder->counts.size() > before; }));
        EXPECT_EQ(recorder->counts.back(), text);
        EXPECT_FALSE(engine->isRunning());
    }
    EXPECT_EQ(server->calls("contact/count").size(), 3u);
}

TEST_F(CloudViewsTest, FourFailingAttemptsEndInOneFailureReport) {
    server->setReply("contact/count", {{"error", {{"code", "-32001"}, {"message", ""}}}});
    engine->start();
    ASSERT_TRUE(waitFor([&] { return !recorder->failures.empty(); }));
    ASSERT_TRUE(waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; }));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(recorder->failures.size(), 1u);
    EXPECT_EQ(recorder->failures[0].first, -32001);
    EXPECT_EQ(recorder->failures[0].second, "error_message");
    EXPECT_EQ(server->calls("contact/count").size(), 4u);
    EXPECT_EQ(server->calls("log/errorcode").size(), 1u);
    EXPECT_FALSE(engine->isRetrying());
}

TEST_F(CloudViewsTest, TheAfterLoginCheckAsksOnceInTwentyFourHours) {
    const double now = 1700000000;
    platform::Clock::setNow(platform::Date::fromTimeIntervalSince1970(now));
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(platform::PropertyList::date(now - 23.9 * 3600), kCheckLastTimeKey);
    engine->checkContactsCountAfterLogin();
    EXPECT_FALSE(engine->isRunning());
    defaults.setObjectForKey(platform::PropertyList::date(now - 24.1 * 3600), kCheckLastTimeKey);
    engine->checkContactsCountAfterLogin();
    EXPECT_TRUE(engine->isRunning());
    ASSERT_TRUE(waitFor([&] { return !recorder->counts.empty(); }));
    EXPECT_EQ(platform::PropertyList::dateSeconds(*defaults.objectForKey(kCheckLastTimeKey)), now);
    ASSERT_TRUE(waitFor([&] { return engine->periodicTimers.size() == 2; }));
    for (const auto& timer : engine->periodicTimers) timer->invalidate();
}

TEST_F(CloudViewsTest, AListPageIsHandedOnAsTheServerGaveIt) {
    server->cloud().addElsewhere("975", {{"given_name", "a"}});
    auto list = CVQueryContactsEngine::create();
    auto heard = std::make_shared<ListRecorder>();
    list->delegate = heard;
    list->startWithOffsetCount(0, 20);
    ASSERT_TRUE(waitFor([&] { return heard->result.has_value(); }));
    EXPECT_EQ(heard->result->size(), 1u);
    EXPECT_TRUE(server->calls("contact/list").at(0).compressed);
    EXPECT_EQ(server->calls("contact/list").at(0).params["count"], "20");
}
