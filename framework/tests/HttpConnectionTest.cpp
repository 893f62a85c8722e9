/*
 * Runs the HTTP connection class against a local server and checks bodies, headers, progress
 * reports, cancelling and failures. The fixture points the extra CA setting at the sandbox
 * certificate file before the server starts, and puts the old value back afterwards. Exchanges
 * block their caller, so onWorker runs them on a second thread while the test thread waits.
 * Progress collects the reports and can also hold the server back until a report has arrived,
 * which makes the number of reports predictable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "framework/DavedHttpProgress.h"
#include "framework/ZoridOzodOreraverad.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/generic/GenericHttpStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using sandbox::GenericHttpStandIn;

namespace {

class HttpConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are shared by the whole process, so the old value is kept for TearDown to
        // restore.
        previousCa = Settings::shared().value("net.extra_ca_file");
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
    }
    void TearDown() override {
        server.stop();
        Settings::shared().set("net.extra_ca_file", previousCa);
    }
    // Runs the exchange on a worker, as the action handlers do, while the main loop runs.
    template <class Fn>
    auto onWorker(Fn fn) {
        // launch::async forces a thread of its own. A deferred task would not start until get, and
        // the wait below would never see it ready.
        auto future = std::async(std::launch::async, fn);
        EXPECT_TRUE(platform::testing::waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return future.get();
    }
    GenericHttpStandIn server;
    Value previousCa;
};

// Records every report; with `gate`, the stand-in sends its next piece only
// after the previous one was reported.
class Progress : public DavedHttpProgress {
public:
    // Reports can arrive while a server handler waits in waitForReports on another thread, so the
    // list is changed under the lock and the waiter is woken.
    void recievedInTotalInConnection(long long received, long long total, ZoridOzodOreraverad&) override {
        std::lock_guard lock(mutex);
        reports.emplace_back(received, total);
        changed.notify_all();
    }
    // Gives up after ten seconds and returns false, so a report that does not come ends the reply
    // instead of hanging the test.
    bool waitForReports(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return reports.size() >= n; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<long long, long long>> reports;
};

TEST_F(HttpConnection, BodiesByStatusAndAnnouncedLength) {
    server.route("GET", "/more", [](const httplib::Request&, httplib::Response& res) {
        // Announces 600 bytes and writes 1,000. The 400 past the announced
        // length would be read as the start of the next reply on this
        // connection (fetches share their connections): the server closes it.
        res.set_header("Connection", "close");
        res.set_content_provider(600, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            std::string body(1000, 'x');
            for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
            sink.write(body.data(), body.size());
            return true;
        });
    });
    server.route("GET", "/unannounced", [](const httplib::Request&, httplib::Response& res) {
        // Sends 1,000 bytes at offsets 0, 1,000 and 2,000 and ends the body at 3,000, with no
        // length given beforehand.
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 3000) {
                sink.done();
                return true;
            }
            std::string piece(1000, 'u');
            sink.write(piece.data(), piece.size());
            return true;
        });
    });

    auto whole = onWorker([&] { return ZoridOzodOreraverad().doGet(server.url("/files/a.bin?size=5000")); });
    ASSERT_TRUE(whole);
    EXPECT_EQ(toString(*whole), GenericHttpStandIn::payload(5000, "a.bin"));

    auto unannounced = onWorker([&] { return ZoridOzodOreraverad().doGet(server.url("/unannounced")); });
    ASSERT_TRUE(unannounced);
    EXPECT_EQ(unannounced->size(), 3000u);

    auto cut = onWorker([&] { return ZoridOzodOreraverad().doGet(server.url("/files/c.bin?size=1000&cut=600")); });
    // A body that ends short of its announced length gives nothing, not the part that did arrive.
    EXPECT_FALSE(cut);

    auto more = onWorker([&] { return ZoridOzodOreraverad().doGet(server.url("/more")); });
    ASSERT_TRUE(more);
    // The caller gets the announced 600 bytes; the surplus is not part of the body.
    EXPECT_EQ(more->size(), 600u);

    // A named object, because its status and error are read after the exchange.
    ZoridOzodOreraverad missing;
    auto notFound = onWorker([&] { return missing.doGet(server.url("/status/404")); });
    EXPECT_FALSE(notFound);
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_FALSE(missing.m_error());  // a reply, not a failure
}

TEST_F(HttpConnection, PostSendsItsBodyAndHeaders) {
    ZoridOzodOreraverad connection;
    connection.headerTable()["X-Session"] = "s1";
    auto echoed = onWorker([&] {
        return connection.doPostWithDataNotifyProgress(server.url("/echo"), toBytes("<req/>"), nullptr);
    });
    ASSERT_TRUE(echoed);
    auto echo = Value::parse(toString(*echoed));
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], "<req/>");
    EXPECT_EQ(connection.state(), ZoridOzodOreraverad::Finished);
    EXPECT_EQ(server.requests("/echo").back().header("X-Session"), "s1");

    // A body goes with POST only.
    auto get = onWorker([&] {
        return ZoridOzodOreraverad().doHttpMethodPostDataNotifyProgress(server.url("/echo"), "GET", toBytes("x"),
                                                                         nullptr);
    });
    ASSERT_TRUE(get);
    EXPECT_EQ(Value::parse(toString(*get))["body"], "");
}

TEST_F(HttpConnection, ProgressInStepsOfAtLeastFivePointsBelowAHundred) {
    Progress progress;
    server.route("GET", "/paced", [&](const httplib::Request&, httplib::Response& res) {
        // The piece at offset 300, for example, waits until three reports are in. Without this,
        // several pieces could arrive together and be covered by a single report.
        res.set_content_provider(1000, "text/plain", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Each piece after the previous one was reported (none is for 100 %).
            if (offset > 0 && !progress.waitForReports(offset / 100)) return false;
            std::string piece(100, 'p');
            return sink.write(piece.data(), piece.size());
        });
    });
    auto body = onWorker([&] { return ZoridOzodOreraverad().doGetNotifyProgress(server.url("/paced"), &progress); });
    ASSERT_TRUE(body);
    // Ten pieces of 100 bytes move the progress by 10 points each, which is above the 5-point
    // step. The last one reaches 100 % and is not reported, which leaves nine.
    ASSERT_EQ(progress.reports.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(progress.reports[i].first, static_cast<long long>(100 * (i + 1)));
        EXPECT_EQ(progress.reports[i].second, 1000);
    }

    // Without a length the total is taken as 10 MiB: 1 MiB reaches 10 % at most.
    Progress unannounced;
    server.route("GET", "/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            // Sixteen pieces of 65,536 bytes make up the 1,048,576 bytes.
            if (offset >= 1'048'576) {
                sink.done();
                return true;
            }
            std::string piece(65536, 'b');
            return sink.write(piece.data(), piece.size());
        });
    });
    auto big = onWorker([&] { return ZoridOzodOreraverad().doGetNotifyProgress(server.url("/big"), &unannounced); });
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 1'048'576u);
    ASSERT_FALSE(unannounced.reports.empty());
    // The first report comes at 5 % or later and the next at least 5 points after it. With 10 % as
    // the end, there is room for two at most.
    EXPECT_LE(unannounced.reports.size(), 2u);
    for (auto& report : unannounced.reports) {
        EXPECT_GE(report.first, 524'288);  // 5 % of 10 MiB
        // The listener is told 0 for an unknown length, not the 10 MiB used for the steps.
        EXPECT_EQ(report.second, 0);
    }
}

TEST_F(HttpConnection, CancelWakesTheCallerWithNothing) {
    server.reply("GET", "/silent", sandbox::Reply::silence());
    ZoridOzodOreraverad connection;
    // Started directly and not through onWorker, which would return only after the exchange had
    // ended and leave no moment to cancel it.
    auto future = std::async(std::launch::async, [&] { return connection.doGet(server.url("/silent")); });
    // Once the server has seen the request, the caller is waiting for a reply, so the cancel meets
    // a running exchange.
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/silent") == 1; }));
    connection.cancelConn();
    ASSERT_TRUE(platform::testing::waitFor(
        [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(future.get());
    EXPECT_EQ(connection.state(), ZoridOzodOreraverad::Cancelled);
}

TEST_F(HttpConnection, FailuresLeaveTheErrorAndTrustNoUnknownCertificate) {
    ZoridOzodOreraverad refused;
    // Nothing is expected to listen on this port, so the connection fails before there is any
    // reply.
    auto nothing = onWorker([&] { return refused.doGet("http://127.0.0.1:1/"); });
    EXPECT_FALSE(nothing);
    EXPECT_EQ(refused.state(), ZoridOzodOreraverad::Failed);
    EXPECT_TRUE(refused.m_error());

    // Without the extra CA file the server's certificate is unknown to the client. TearDown
    // restores the setting.
    Settings::shared().set("net.extra_ca_file", "");
    ZoridOzodOreraverad untrusted;
    auto refusedTls = onWorker([&] { return untrusted.doGet(server.url("/status/200")); });
    EXPECT_FALSE(refusedTls);
    EXPECT_TRUE(untrusted.m_error());
    // The exchange has to end before the request is sent, so the server must not have counted one.
    EXPECT_EQ(server.requestCount("/status/200"), 0u);
}

}  // namespace
