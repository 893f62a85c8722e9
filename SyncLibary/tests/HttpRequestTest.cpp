#include "SyncLibary/CVGzipUtility.h"
#include "SyncLibary/CVHttpRequest.h"
#include "SyncTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"

using platform::RunLoop;
using synctest::settle;
using synctest::waitFor;

namespace {

struct HttpRecorder : CVHttpRequestDelegate {
    int finishes = 0, failures = 0;
    long long code = 0;
    std::optional<platform::Bytes> data;
    std::uint64_t flow = 0;
    double progress = 0;
    void httpRequestFinish(const std::optional<platform::Bytes>& d) override {
        ++finishes;
        data = d;
    }
    void httpRequestFail(long long c) override {
        ++failures;
        code = c;
    }
    void httpRequestWithFlowCost(std::uint64_t bytes) override { flow = bytes; }
    void httpRequestUploadProgress(CVHttpRequest&, double fraction) override { progress = fraction; }
    bool reported() const { return finishes + failures > 0; }
};

}  // namespace

class HttpRequestTest : public synctest::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        web.start();
    }
    void TearDown() override {
        web.stop();
        SyncTest::TearDown();
    }
    std::shared_ptr<CVHttpRequest> request(const std::string& path) {
        auto r = CVHttpRequest::create();
        r->setURL(web.url(path));
        r->setHTTPMethod("POST");
        r->setHTTPBody(platform::toBytes("{\"a\":1}"));
        return r;
    }
    sandbox::StandInServer web;
    std::shared_ptr<HttpRecorder> delegate = std::make_shared<HttpRecorder>();
};

TEST_F(HttpRequestTest, AttemptsRestartAfterTheirDelayAndTheLastFailureIsReported) {
    web.reply("POST", "/down", sandbox::Reply::drop());
    auto r = request("/down");
    r->setRetryTimesRetryDelay(3, 5);
    r->startWithDelegate(delegate);
    EXPECT_EQ(r->tryCount, 1);
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(waitFor([&] { return web.requestCount("/down") == attempt; }));
        settle();
        RunLoop::main().advanceClock(std::chrono::seconds(4));
        EXPECT_EQ(web.requestCount("/down"), attempt);
        EXPECT_FALSE(delegate->reported());
        RunLoop::main().advanceClock(std::chrono::seconds(1));
    }
    ASSERT_TRUE(waitFor([&] { return delegate->reported(); }));
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(delegate->code, -1);
    EXPECT_EQ(r->tryCount, 3);
    EXPECT_EQ(web.requestCount("/down"), 3u);
}

TEST_F(HttpRequestTest, StartSettlesTimeOutAndAttempts) {
    web.reply("POST", "/ok", sandbox::Reply::text(200, "fine"));
    auto r = request("/ok");
    r->setTimeoutInterval(120);
    r->retryTimes = 0;
    r->startWithDelegate(delegate);
    EXPECT_EQ(r->timeoutInterval(), 60);
    EXPECT_EQ(r->retryTimes, 1);
    ASSERT_TRUE(waitFor([&] { return delegate->reported(); }));
    EXPECT_EQ(delegate->data, platform::toBytes("fine"));
    EXPECT_FALSE(r->delegate());  // a finish lets go of the delegate
    auto shorter = request("/ok");
    shorter->setTimeoutInterval(30);
    shorter->startWithDelegate(delegate);
    EXPECT_EQ(shorter->timeoutInterval(), 30);
}

TEST_F(HttpRequestTest, ACompressedExchangeCountsItsFlowAndInflatesTheReply) {
    const std::string plain(5000, 'r');
    auto packed = CVGzipUtility::cv_gzipData(platform::toBytes(plain));
    ASSERT_TRUE(packed);
    std::string body(packed->begin(), packed->end());
    web.route("POST", "/sync", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("COMPRESS") == "GZIP" ? body : std::string("plain"),
                        "application/octet-stream");
    });
    auto r = request("/sync");
    r->setHTTPBody(platform::toBytes(std::string(3000, 'q')));
    r->compressAndReceiveUncompressed();
    const auto sent = r->HTTPBody().size();
    r->startWithDelegate(delegate);
    ASSERT_TRUE(waitFor([&] { return delegate->reported(); }));
    EXPECT_EQ(delegate->data, platform::toBytes(plain));
    EXPECT_EQ(delegate->flow, sent + 1024 + body.size());
    EXPECT_EQ(r->getflowCount(), sent + 1024 + body.size());
    EXPECT_GT(delegate->progress, 0.99);

    web.route("POST", "/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    auto empty = request("/empty");
    empty->compressAndReceiveUncompressed();
    auto other = std::make_shared<HttpRecorder>();
    empty->startWithDelegate(other);
    ASSERT_TRUE(waitFor([&] { return other->reported(); }));
    EXPECT_EQ(other->data, platform::Bytes{});
}

TEST_F(HttpRequestTest, AnUntrustedCertificateFailsTheAttempt) {
    platform::Settings::shared().set("net.extra_ca_file", "");
    web.reply("POST", "/ok", sandbox::Reply::text(200, "fine"));
    auto r = request("/ok");
    r->startWithDelegate(delegate);
    ASSERT_TRUE(waitFor([&] { return delegate->reported(); }));
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(web.requestCount("/ok"), 0u);
}

TEST_F(HttpRequestTest, TheResumeHandShakeGrantsOneMoreAttemptOrCancels) {
    web.reply("POST", "/down", sandbox::Reply::drop());
    int asked = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        kNtfHttpRequestFailWithTriedConnectionFinished, [&asked](const platform::Notification&) { ++asked; }, this);
    auto r = request("/down");
    r->shouldResumeConnection = true;
    r->startWithDelegate(delegate);
    ASSERT_TRUE(waitFor([&] { return asked == 1; }));
    EXPECT_FALSE(delegate->reported());
    platform::NotificationCenter::defaultCenter().post(kNtfHttpRequestShouldResync, nullptr, {{kKeyShouldResync, true}});
    ASSERT_TRUE(waitFor([&] { return delegate->reported(); }));
    EXPECT_EQ(delegate->code, -1);
    EXPECT_EQ(web.requestCount("/down"), 2u);
    EXPECT_EQ(asked, 1);

    auto declined = request("/down");
    auto quiet = std::make_shared<HttpRecorder>();
    auto target = std::make_shared<int>(0);
    declined->shouldResumeConnection = true;
    declined->cancellWithSelectorTarget([target] { ++*target; }, target);
    declined->startWithDelegate(quiet);
    ASSERT_TRUE(waitFor([&] { return asked == 2; }));
    platform::NotificationCenter::defaultCenter().post(kNtfHttpRequestShouldResync, nullptr, {{kKeyShouldResync, false}});
    EXPECT_EQ(*target, 1);
    settle();
    EXPECT_FALSE(quiet->reported());
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

TEST_F(HttpRequestTest, ACancelledRequestReportsNothing) {
    web.reply("POST", "/slow", sandbox::Reply::silence());
    auto r = request("/slow");
    r->startWithDelegate(delegate);
    ASSERT_TRUE(waitFor([&] { return web.requestCount("/slow") == 1; }));
    r->cancel();
    web.stop();
    settle();
    EXPECT_FALSE(delegate->reported());
}

TEST_F(HttpRequestTest, AWorkerCancelsOnTheMainThreadWhereTheReplyIsRead) {
    // A sync step on a worker cancels the request before it, whose reply the
    // main thread may be reading at that moment.
    web.reply("POST", "/ok", sandbox::Reply::text(200, "fine"));
    auto r = request("/ok");
    std::atomic<bool> cancelled{false};
    std::thread worker([&] {
        while (web.requestCount("/ok") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the reply is in by then
        r->cancel();
        cancelled = true;
    });
    r->startWithDelegate(delegate);
    ASSERT_TRUE(waitFor([&] { return cancelled.load(); }));
    worker.join();
    settle();
    EXPECT_EQ(delegate->failures, 0);
    EXPECT_LE(delegate->finishes, 1);
    EXPECT_EQ(r->delegate(), nullptr);
}
