#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <openssl/x509v3.h>
#include <zlib.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/net/tests/HttpTestSupport.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"
#include "sandbox/cert/CertServerStandIn.h"
#include "sandbox/generic/GenericHttpStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using nettest::Outcome;
using nettest::requestTo;
using sandbox::GenericHttpStandIn;
using sandbox::Reply;
using sandbox::StandInServer;

namespace {

// The request has to be one that requestTo tied to this same outcome, or the wait would watch an
// outcome nothing fills. A wait that runs out fails the test but still returns, so callers that go
// on to read the response assert it first where it may be absent.
Outcome send(HttpRequest request, Outcome& outcome) {
    HttpClient::shared().start(std::move(request));
    EXPECT_TRUE(nettest::waitFor(outcome));
    return outcome;
}

// The local outcome can be handed to the client because send waits for the exchange before this
// function returns.
Outcome get(const std::string& url, HttpHeaders headers = {}) {
    Outcome outcome;
    HttpRequest r = requestTo(url, outcome);
    r.headers = std::move(headers);
    return send(std::move(r), outcome);
}

// The store holds the one authority and no intermediate certificates are passed, so the leaf
// verifies only if that authority signed it directly. The context refers to the store and is
// therefore freed first.
bool verifies(const sandbox::Certificate& leaf, const sandbox::Certificate& authority) {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, authority.x509());
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, leaf.x509(), nullptr);
    // The call gives 1 for a good chain and 0 or a negative number otherwise, so a plain truth
    // test would take an error for success.
    bool ok = X509_verify_cert(ctx) == 1;
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return ok;
}

TEST(SandboxCertificatesTest, TheLoopbackCertificateChainsToTheKitsAuthority) {
    auto& kit = sandbox::SandboxCertificates::shared();
    const auto& server = kit.loopbackServer();
    EXPECT_TRUE(verifies(server, kit.authority().certificate()));
    // The counterpart to the line above: an authority that did not sign the leaf has to be turned
    // down, which shows that the helper can say no.
    EXPECT_FALSE(verifies(server, sandbox::CertificateAuthority("Another CA").certificate()));
    // These checks read the names in the certificate, as a client does when it compares them with
    // the address it dialled. They return 1 for a match, 0 for none and a negative number for an
    // error, hence the comparison with 1.
    EXPECT_EQ(X509_check_ip_asc(server.x509(), "127.0.0.1", 0), 1);
    EXPECT_EQ(X509_check_host(server.x509(), "localhost", 0, 0, nullptr), 1);
    EXPECT_NE(X509_check_host(server.x509(), "example.com", 0, 0, nullptr), 1);

    // Only certificates reach the disk.
    EXPECT_EQ(Files::readText(kit.caFile()), kit.authority().certificate().certificatePem());
    // Looks at the whole folder and not just the CA file, since a key could be written beside it.
    for (const auto& file : Files::listRecursive(kit.caFile().parent_path()))
        EXPECT_EQ(Files::readText(file)->find("PRIVATE KEY"), std::string::npos) << file;
}

// A stand-in's port in the kernel's range for outgoing connections could be
// taken as one's local end while a restart has it closed.
TEST(StandInServerTest, AnyFreePortLiesBelowTheRangeOfOutgoingConnections) {
    // Both stay 0 when the file cannot be read, and the assertion below then stops the test with
    // its message.
    int low = 0, high = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
    // With a range starting at 32768, for example, the check passes and the servers' ports have to
    // fall from 10000 to 32767.
    ASSERT_GT(low, 10000 + 200) << "this machine's range leaves no room below it";
    constexpr int kServers = 40;
    std::vector<std::unique_ptr<StandInServer>> servers(kServers);
    std::vector<std::thread> starting;
    // Four threads choose ports at the same time, so two of them may go for the same one. Thread 1
    // takes the servers 1, 5, 9 and so on to 37; each thread writes its own slots of a vector that
    // no longer grows, so no lock is needed.
    for (int t = 0; t < 4; ++t)
        starting.emplace_back([&, t] {
            for (int i = t; i < kServers; i += 4) {
                StandInServer::Options options;
                // The index decides the scheme: the even ones, the front server among them, use
                // HTTPS, and the odd ones HTTP.
                options.scheme = i % 2 ? StandInServer::Scheme::Http : StandInServer::Scheme::Https;
                options.threads = 2;
                servers[i] = std::make_unique<StandInServer>(options);
                servers[i]->start();
            }
        });
    // The servers are looked at only after the joins, when no thread writes to the vector any
    // more.
    for (auto& t : starting) t.join();
    std::set<int> ports;
    for (auto& server : servers) {
        ASSERT_TRUE(server->isRunning());
        EXPECT_GE(server->port(), 10000);
        EXPECT_LT(server->port(), low);
        ports.insert(server->port());
    }
    // A set drops duplicates, so 40 entries mean that no two servers share a port.
    EXPECT_EQ(ports.size(), std::size_t(kServers));
    // The reply is added while the server is already running, and the next request has to find it.
    servers.front()->reply("GET", "/here", Reply::text(200, "here"));
    EXPECT_EQ(get(servers.front()->url("/here")).response->status, 200);

    // No port below the range to be had: the kernel's choice.
    std::vector<int> asked;
    // The callback plays the bind: it returns the port it got, or 0 for a refusal. It refuses each
    // numbered port and grants port 0, which asks the kernel to choose, so the result has to be
    // 4242.
    const int chosen = sandbox::bindToAQuietPort("127.0.0.1", [&](int port) {
        asked.push_back(port);
        return port == 0 ? 4242 : 0;
    });
    EXPECT_EQ(chosen, 4242);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 0);
    // The last question, port 0, is left out of the set. The front server still listens, so its
    // port must not even have been tried.
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end() - 1).count(servers.front()->port()), 0u)
        << "a port a stand-in listens on is passed over";
}

// A name a certificate cannot carry is refused with the reason, by the kit's
// authority and the certificate stand-in alike, not left out of the certificate.
TEST(SandboxCertificatesTest, ANameACertificateCannotCarryIsRefusedWithTheReason) {
    // The second list holds the IP addresses, and "no-address" cannot be read as one.
    const std::function<void()> issuers[] = {
        [] { sandbox::SandboxCertificates::shared().authority().issueServerCertificate({}, {"no-address"}); },
        [] { sandbox::cert::CertServerStandIn::loopbackCertificate({}, {"no-address"}); },
    };
    for (const auto& issue : issuers) {
        try {
            issue();
            // Records the failure without leaving the test, so the second issuer is tried even
            // when the first one wrongly succeeds.
            ADD_FAILURE() << "a certificate was issued";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("certificate extension IP:no-address"), std::string::npos) << e.what();
        }
    }
}

TEST(StandInServerTest, ScriptedRepliesRunInOrderAndRequestsAreRecorded) {
    StandInServer server;
    // The script would begin with a 500, so the "code" read below can only come from the handler.
    server.script("GET", "/seq", {Reply::text(500, "first"), Reply::text(200, "second"), Reply::text(200, "last")});
    server.route("GET", "/seq", [](const httplib::Request&, httplib::Response& res) { res.set_content("code", "text/plain"); });
    server.script("POST", "/only", {Reply::json({{"n", 1}}, 201)});
    server.start();

    // The handler for /seq came later but wins; without it the script plays.
    EXPECT_EQ(get(server.url("/seq")).response->text(), "code");
    // A second server without the handler shows what the script does when nothing overrides it.
    StandInServer scripted;
    scripted.script("GET", "/seq", {Reply::text(500, "first"), Reply::text(200, "second"), Reply::text(200, "last")});
    scripted.start();
    std::vector<std::pair<int, std::string>> seen;
    // Four requests meet three replies, so the fourth shows that the last reply repeats.
    for (int i = 0; i < 4; ++i) {
        auto o = get(scripted.url("/seq"));
        seen.emplace_back(o.response->status, o.response->text());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{500, "first"}, {200, "second"}, {200, "last"}, {200, "last"}}));

    Outcome posted;
    // The query carries an escape to show that the record keeps it as sent, "%20" and not a blank.
    HttpRequest r = requestTo(server.url("/only?x=1&y=%20"), posted);
    r.method = "POST";
    r.headers.set("X-Test", "yes");
    r.body = toBytes("payload");
    send(std::move(r), posted);
    EXPECT_EQ(posted.response->status, 201);
    EXPECT_EQ(posted.response->headers.value("Content-Type"), "application/json");

    EXPECT_EQ(get(server.url("/nowhere")).response->status, 404);
    EXPECT_EQ(get(server.url("/only")).response->status, 404);  // the script is for POST

    // Both requests for the path are listed, the POST that was answered and the GET that got 404,
    // in the order they came.
    auto recorded = server.requests("/only");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].query, "x=1&y=%20");
    // Sent as "X-Test" and asked for in lower case: header names are matched without regard to
    // case.
    EXPECT_EQ(recorded[0].header("x-test"), "yes");
    EXPECT_EQ(recorded[0].body, "payload");
    // httplib puts this entry among a request's headers itself; the client never sent it, so the
    // record must not show it.
    EXPECT_FALSE(recorded[0].hasHeader("REMOTE_ADDR"));
    // Counted over all paths: /seq, the POST to /only, /nowhere and the GET to /only. The four
    // requests to the other server are not among them.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST(StandInServerTest, PlainHttpAndDelayedReplies) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    StandInServer server(options);
    server.reply("GET", "/late", Reply::text(200, "late").after(std::chrono::milliseconds(200)));
    server.start();
    // rfind with position 0 looks at the start of the text only, which makes this a test for the
    // prefix.
    EXPECT_EQ(server.baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    // Taken before the request starts, so the measured time includes the whole delay. Only a lower
    // bound is checked, which a slow machine cannot break.
    auto started = std::chrono::steady_clock::now();
    auto o = get(server.url("/late"));
    ASSERT_TRUE(o.response);
    EXPECT_EQ(o.response->text(), "late");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
}

TEST(StandInServerTest, MultipartPartsWithAPreambleAndNoLineBreakAfterTheCloseDelimiter) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    StandInServer server(options);
    server.reply("POST", "/form", Reply::text(200, "taken"));
    server.start();
    // The header lines lack the usual blank after the semicolon before "filename" and after
    // "Content-Type:", and the parser has to read them all the same.
    const std::string part = "--B\r\nContent-Disposition: form-data; name=\"file\";filename=\"a.png\"\r\n"
                             "Content-Type:image/jpeg\r\n\r\n";
    // The first body has blank lines ahead of its first boundary, two parts, and nothing after the
    // closing "--B--". The second has one part, no preamble and a line break at the end.
    for (const std::string& body : {"\r\n\r\n" + part + "one\r\n\r\n" + part + "two\r\n--B--", part + "one\r\n--B--\r\n"}) {
        // Without this the second pass would count two requests, and index 0 would still be the
        // first body's.
        server.clearRequests();
        Outcome outcome;
        HttpRequest r = requestTo(server.url("/form"), outcome);
        r.method = "POST";
        r.headers.set("Content-Type", "multipart/form-data; boundary=B");
        r.body = toBytes(body);
        auto o = send(std::move(r), outcome);
        ASSERT_TRUE(o.response);
        EXPECT_EQ(o.response->text(), "taken");
        ASSERT_EQ(server.requestCount("/form"), 1u);
        auto files = server.requests("/form")[0].files;
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.begin()->second.filename, "a.png");
        EXPECT_EQ(files.begin()->second.content_type, "image/jpeg");
        // The last entry tells whether the final part was read to its end: "two" must come out
        // whole although no line break follows the closing delimiter.
        EXPECT_EQ(std::prev(files.end())->second.content, files.size() == 2 ? "two" : "one");
    }
}

TEST(StandInServerTest, StoppingEndsASilentReplyWithoutAnAnswer) {
    StandInServer server;
    server.reply("GET", "/silent", Reply::silence());
    server.start();
    Outcome outcome;
    // Started without the waiting helper, because no answer comes until the server stops.
    HttpClient::shared().start(requestTo(server.url("/silent"), outcome));
    // The server must have the request in hand before it is stopped; otherwise the test could meet
    // a connection that was never accepted.
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount() == 1; }));
    server.stop();
    ASSERT_TRUE(nettest::waitFor(outcome));
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::ConnectionLost)) << *outcome.error;
    EXPECT_FALSE(server.isRunning());
}

// A held answer is the one worked out when its request came; only the next
// matching request is held, and stopping lets a held one go without a word.
TEST(StandInServerTest, AHeldAnswerWaitsUntilReleasedAndKeepsItsState) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    StandInServer server(options);
    // Atomic because the handler reads it on a server thread while the test writes it.
    std::atomic<int> state{1};
    server.route("GET", "/state", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::to_string(state.load()), "text/plain");
    });
    server.start();
    // Sends a request of /state and waits until `hold` has caught it.
    auto sendHeld = [&](const std::shared_ptr<sandbox::HeldReply>& hold, Outcome& outcome) {
        // Returns as soon as the hold has caught the request, with the outcome still open. The
        // caller's outcome therefore has to live until the reply is released or cut.
        HttpClient::shared().start(requestTo(server.url("/state"), outcome));
        return platform::testing::waitFor([&] { return hold->caught(); });
    };
    auto hold = server.holdNext([](const httplib::Request& r) { return r.path == "/state"; });
    // A second hold, for another path, shows that the requests for /state do not use it up.
    auto unheld = server.holdNext([](const httplib::Request& r) { return r.path == "/other"; });
    Outcome first;
    ASSERT_TRUE(sendHeld(hold, first));
    state = 2;
    // The hold was spent on the first request, so this one passes at once and sees the new state.
    // It also shows that a held reply does not block the others.
    auto second = get(server.url("/state"));
    ASSERT_TRUE(second.response);
    EXPECT_EQ(second.response->text(), "2");
    EXPECT_FALSE(first.done());
    EXPECT_FALSE(unheld->caught());
    hold->release();
    ASSERT_TRUE(nettest::waitFor(first));
    ASSERT_TRUE(first.response);
    // The handler had run before the state changed to 2, so the released answer still says 1.
    EXPECT_EQ(first.response->text(), "1");

    // Let go before its request came: nothing is held.
    unheld->release();
    // The route is added to the running server. If the released hold still worked, the get below
    // would wait for an answer nobody lets go.
    server.route("GET", "/other", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("other", "text/plain");
    });
    auto other = get(server.url("/other"));
    ASSERT_TRUE(other.response);
    EXPECT_FALSE(unheld->caught());

    // Dropping the handle lets the answer go.
    auto dropped = server.holdNext([](const httplib::Request&) { return true; });
    Outcome afterDrop;
    ASSERT_TRUE(sendHeld(dropped, afterDrop));
    // The test gives up its handle without calling release, and the reply has to go out all the
    // same.
    dropped.reset();
    ASSERT_TRUE(nettest::waitFor(afterDrop));
    EXPECT_TRUE(afterDrop.response);

    // Still held when the server stops, so the client has to see an error and no late answer.
    auto last = server.holdNext([](const httplib::Request&) { return true; });
    Outcome cut;
    ASSERT_TRUE(sendHeld(last, cut));
    server.stop();
    ASSERT_TRUE(nettest::waitFor(cut));
    EXPECT_TRUE(cut.error);
}

// A hold set while a request it matches is being answered is for the next one:
// the request taken before it goes out unheld.
TEST(StandInServerTest, AHoldCatchesOnlyARequestTakenAfterIt) {
    // Guards `inside` and `letGo`, which the handler's thread and the test's thread both use.
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    bool letGo = false;
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    StandInServer server(options);
    server.route("GET", "/state", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Only the first request stops here; the second finds the count at 2 and is answered
        // without waiting.
        if (++inside == 1) {
            changed.notify_all();
            // The predicate makes the wait return at once if letGo was set already, and go on
            // waiting after a wake-up that meant nothing.
            changed.wait(lock, [&] { return letGo; });
        }
        response.set_content("answer", "text/plain");
    });
    server.start();
    // Whatever ends the test, the handler waits no longer.
    auto letItGo = [&] {
        {
            // Set under the lock, so the change cannot slip in between the handler's look at letGo
            // and its going to sleep, where the notification would be lost.
            std::lock_guard lock(mutex);
            letGo = true;
        }
        changed.notify_all();
    };
    // Its destructor also runs when a failed assertion leaves the test early. Declared after the
    // server, it is destroyed before it, so the handler is let go before the server is torn down.
    // Running letItGo twice does no harm.
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    } atEnd{letItGo};
    Outcome early;
    HttpClient::shared().start(requestTo(server.url("/state"), early));
    // Once the count is 1, the first request has reached its handler, which proves that the hold
    // set next comes later.
    ASSERT_TRUE(platform::testing::waitFor([&] {
        std::lock_guard lock(mutex);
        return inside == 1;
    }));
    auto hold = server.holdNext([](const httplib::Request& r) { return r.path == "/state"; });
    letItGo();
    ASSERT_TRUE(nettest::waitFor(early));
    ASSERT_TRUE(early.response) << *early.error;
    // The path matches the hold, so it is the order alone that spares the early request.
    EXPECT_FALSE(hold->caught());
    Outcome next;
    HttpClient::shared().start(requestTo(server.url("/state"), next));
    // The same hold is still waiting and catches the request that came after it.
    ASSERT_TRUE(platform::testing::waitFor([&] { return hold->caught(); }));
    EXPECT_FALSE(next.done());
    hold->release();
    ASSERT_TRUE(nettest::waitFor(next));
    EXPECT_TRUE(next.response);
}

// Each test gets a server of its own, started in SetUp and destroyed with the fixture, so no
// request or setting carries over between tests.
class GenericHttpStandInTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }
    GenericHttpStandIn server;
};

TEST_F(GenericHttpStandInTest, Statuses) {
    // 490 is no registered HTTP status, which shows that the number in the path is passed on as it
    // is.
    for (int status : {200, 404, 490, 500}) {
        auto o = get(server.url("/status/" + std::to_string(status)));
        ASSERT_TRUE(o.response);
        EXPECT_EQ(o.response->status, status);
        EXPECT_EQ(o.response->text(), "status " + std::to_string(status));
    }
    Outcome redirect;
    HttpRequest r = requestTo(server.url("/status/302"), redirect);
    // Otherwise the client would go on to /status/200 and the 302 itself would not be seen.
    r.followRedirects = false;
    send(std::move(r), redirect);
    EXPECT_EQ(redirect.response->status, 302);
    EXPECT_EQ(redirect.response->headers.value("Location"), "/status/200");
}

TEST_F(GenericHttpStandInTest, RangesAndResumeValidators) {
    // Size and name have to match the address asked for below, /files/f?size=100, since payload
    // and tag are worked out from both.
    const std::string data = GenericHttpStandIn::payload(100, "f");
    const std::string tag = GenericHttpStandIn::etag(100, "f");
    // An empty ifRange means that no If-Range header is sent, and an empty contentRange that the
    // reply must carry none.
    struct Case {
        const char* range;
        std::string ifRange;
        int status;
        const char* contentRange;
        std::string body;
    } cases[] = {
        {"bytes=10-19", "", 206, "bytes 10-19/100", data.substr(10, 10)},
        {"bytes=90-", "", 206, "bytes 90-99/100", data.substr(90)},
        {"bytes=95-500", "", 206, "bytes 95-99/100", data.substr(95)},
        {"bytes=-5", "", 206, "bytes 95-99/100", data.substr(95)},
        {"bytes=100-", "", 416, "bytes */100", ""},
        {"bytes=10-19", tag, 206, "bytes 10-19/100", data.substr(10, 10)},
        {"bytes=10-19", "\"changed\"", 200, "", data},  // the file changed: all of it
        {"bytes=0-1,5-6", "", 200, "", data},           // several ranges are not served
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range + std::string(" ") + c.ifRange);
        HttpHeaders headers{{"Range", c.range}};
        if (!c.ifRange.empty()) headers.set("If-Range", c.ifRange);
        auto o = get(server.url("/files/f?size=100"), headers);
        ASSERT_TRUE(o.response);
        EXPECT_EQ(o.response->status, c.status);
        EXPECT_EQ(o.response->headers.value("Content-Range").value_or(""), c.contentRange);
        EXPECT_EQ(o.response->text(), c.body);
        // The tag is expected with every status in the table, 416 included, so a client can
        // compare it whatever the answer was.
        EXPECT_EQ(o.response->headers.value("ETag"), tag);
    }
}

TEST_F(GenericHttpStandInTest, ContentDisposition) {
    // The value 1 asks for a standard header with the file's name taken from the path.
    EXPECT_EQ(get(server.url("/files/a.zip?size=10&disposition=1")).response->headers.value("Content-Disposition"),
              "attachment; filename=a.zip");
    // Another value is unescaped and sent as the header itself, here with a slash inside the
    // quoted name.
    EXPECT_EQ(get(server.url("/files/a.zip?size=10&disposition=inline%3B%20filename%3D%22x%2Fy.txt%22"))
                  .response->headers.value("Content-Disposition"),
              "inline; filename=\"x/y.txt\"");
    EXPECT_FALSE(get(server.url("/files/a.zip?size=10")).response->headers.contains("Content-Disposition"));
}

TEST_F(GenericHttpStandInTest, GzipBodiesAreRealGzip) {
    Outcome raw;
    HttpRequest r = requestTo(server.url("/files/g?size=20000&gzip=1"), raw);
    r.acceptCompressed = false;  // the bytes as sent
    send(std::move(r), raw);
    ASSERT_TRUE(raw.response);
    const Bytes& body = raw.response->body;
    ASSERT_GE(body.size(), 2u);
    // 0x1f 0x8b are the two bytes each gzip stream starts with.
    EXPECT_EQ(body[0], 0x1f);
    EXPECT_EQ(body[1], 0x8b);
    std::string inflated(20000, '\0');
    z_stream z{};
    // 15 is the largest window, and the added 16 makes zlib expect a gzip header and trailer in
    // place of its own format.
    inflateInit2(&z, 15 + 16);
    // The field may be declared without const, while inflate does not write to its input.
    z.next_in = const_cast<Bytef*>(body.data());
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(inflated.data());
    z.avail_out = static_cast<uInt>(inflated.size());
    // Z_FINISH asks for everything in one call. Z_STREAM_END comes back only when the whole stream
    // fitted into the 20000 bytes and its trailer, a checksum and a length, agreed.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    inflateEnd(&z);
    EXPECT_EQ(inflated, GenericHttpStandIn::payload(20000, "g"));
}

TEST_F(GenericHttpStandInTest, SlowStreamingTricklesTheBody) {
    std::vector<std::size_t> pieces;
    Outcome outcome;
    HttpRequest r = requestTo(server.url("/files/s?size=4000&chunk=1000&pause=80"), outcome);
    r.onData = [&](const Bytes& chunk) { pieces.push_back(chunk.size()); };
    auto started = std::chrono::steady_clock::now();
    send(std::move(r), outcome);
    ASSERT_TRUE(outcome.response);
    // 4000 bytes in chunks of 1000 make four chunks with three pauses between them, so at least
    // 240 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3 * 80));
    std::size_t total = 0;
    for (auto n : pieces) total += n;
    EXPECT_EQ(total, 4000u);
    // Not four, because the network may join chunks before the client reads them; two are enough
    // to show that the body did not arrive in one piece.
    EXPECT_GE(pieces.size(), 2u);
}

TEST(StandInRegistryTest, TheGenericStandInIsRegistered) {
    bool found = false;
    for (const auto& entry : sandbox::StandInRegistry::shared().entries()) {
        if (entry.name != "generic-http") continue;
        found = true;
        // Built through the entry's own factory and port, so the registration is tested along with
        // the server.
        auto server = entry.create(entry.port());
        server->start();
        EXPECT_EQ(get(server->url("/status/200")).response->status, 200);
        server->stop();
    }
    // Without this the test would pass on a registry that has no such entry, since the loop would
    // check nothing.
    EXPECT_TRUE(found);
}

// 127.0.0.1 at that port, for a socket of a test's own.
sockaddr_in loopbackAddress(int port) {
    // The braces set the whole structure to zero, padding included. Port and address are then
    // stored in network byte order, as the socket calls expect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

TEST(StandInServerTest, APortInUseIsRefusedAndNamed) {
    StandInServer first;
    first.start();
    StandInServer::Options options;
    // The first server has chosen a free port by now, so the second is given one that is certainly
    // in use.
    options.port = first.port();
    StandInServer second(options);
    try {
        second.start();
        FAIL() << "a second server listened on the same port";
    } catch (const sandbox::PortTaken& e) {  // which a restart waits out
        EXPECT_EQ(std::string(e.what()), "cannot listen on 127.0.0.1:" + std::to_string(first.port()) + ": the port is taken");
    }
    EXPECT_FALSE(second.isRunning());
    // Stopped, the port serves again (address reuse stays).
    first.stop();
    // The same object is started again: a refused start must leave it fit for another attempt.
    second.start();
    EXPECT_EQ(get(second.url("/nowhere")).response->status, 404);
}

// A stopped server's port, held, is taken by no probe for a free port nor by
// a plain bind, while a server started on it again listens there at once; a
// port still listened on is not held.
TEST(StandInServerTest, AHeldPortIsKeptFromOthersUntilAServerStartsOnItAgain) {
    StandInServer first;
    first.start();
    StandInServer::Options options;
    // Read while the server runs, so the number is at hand after the stop.
    options.port = first.port();
    // A temporary, gone at the end of the statement, so it cannot get in the way of the hold made
    // after the stop.
    EXPECT_FALSE(sandbox::PortHold(first.host(), first.port()).holds());
    first.stop();
    sandbox::PortHold hold(first.host(), options.port);
    ASSERT_TRUE(hold.holds());
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(other, 0);
    const sockaddr_in address = loopbackAddress(options.port);
    // A plain socket without any option for sharing addresses, as an unrelated program would open
    // it.
    EXPECT_NE(::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Read before close, which could overwrite errno.
    EXPECT_EQ(errno, EADDRINUSE);
    ::close(other);
    // The hold is still in scope here, so the server has to start despite it.
    StandInServer again(options);
    again.start();
    EXPECT_EQ(get(again.url("/nowhere")).response->status, 404);
}

// A port held by another socket (here a bound one, as an outgoing
// connection's local end holds it) is waited for as long as the caller
// allows, and refused at once without patience.
TEST(StandInServerTest, AStartWaitsForAPortThatAnotherSocketHoldsForAMoment) {
    StandInServer first;
    first.start();
    StandInServer::Options options;
    options.port = first.port();
    first.stop();
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    const sockaddr_in address = loopbackAddress(options.port);
    // Bound but not listening, which is enough to keep the port. If this failed, the port would be
    // free and the rest would prove nothing.
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    // Builds a new server for each attempt, so nothing is left over from a refused one.
    auto start = [&] {
        auto server = std::make_unique<StandInServer>(options);
        server->start();
        return server;
    };
    // With no patience the first refusal has to reach the caller as it is.
    EXPECT_THROW(sandbox::startWaitingForThePort(start, std::chrono::milliseconds(0)), sandbox::PortTaken);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(holder);
    });
    // Taken after the thread has started, so a little of its 300 ms may already be gone; the check
    // below asks for 250 for that reason.
    const auto began = std::chrono::steady_clock::now();
    // The 20 seconds are a limit and not the expected time: the start should succeed soon after
    // the port is closed.
    auto server = sandbox::startWaitingForThePort(start, std::chrono::seconds(20));
    // Joined before the checks, because destroying a thread that was not joined would end the
    // whole program.
    release.join();
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(250));
    EXPECT_EQ(server->port(), options.port);
    EXPECT_EQ(get(server->url("/nowhere")).response->status, 404);
}

TEST(StandInRegistryTest, SettingFormsAndFixtureAddresses) {
    struct Case {
        std::string form, origin, value;
    };
    // The address keeps its port, while the host drops it. In the last case the IPv6 host also
    // loses its brackets, so "{host}:{port}" gives "::1:4003".
    for (const auto& c : std::vector<Case>{{"{origin}/didadi/", "https://127.0.0.1:4001", "https://127.0.0.1:4001/didadi/"},
                                           {"{address}", "https://127.0.0.1:4001", "127.0.0.1:4001"},
                                           {"{host}", "xmpp://127.0.0.1:4002", "127.0.0.1"},
                                           {"{port}", "xmpp://127.0.0.1:4002", "4002"},
                                           {"{host}:{port}", "https://[::1]:4003", "::1:4003"}})
        EXPECT_EQ(sandbox::settingValue(c.form, c.origin), c.value) << c.form << " " << c.origin;

    auto& registry = sandbox::StandInRegistry::shared();
    // Not started in this process: the fixed port of its setting.
    EXPECT_EQ(registry.expandAddresses("x {{address:generic-http}} y"), "x 127.0.0.1:0 y");
    registry.setOrigin("generic-http", "https://127.0.0.1:4004");
    EXPECT_EQ(registry.expandAddresses("https://{{address:generic-http}}/a {{address:generic-http}}"),
              "https://127.0.0.1:4004/a 127.0.0.1:4004");
    // A placeholder without its closing braces stays as it is, while a complete one with an
    // unknown name is an error.
    EXPECT_EQ(registry.expandAddresses("{{address:generic-http"), "{{address:generic-http");
    EXPECT_THROW(registry.expandAddresses("{{address:nobody}}"), std::logic_error);
    // The registry outlives this test, so the origin set above is cleared for those that follow.
    registry.setOrigin("generic-http", "");
}

TEST(StandInFaultTest, EachFaultMeetsTheClientAsItsName) {
    using platform::HttpErrorCode;
    // Each case fills exactly one of the two, and the loop chooses its checks by whether status is
    // set.
    struct Case {
        sandbox::Fault fault;
        std::optional<int> status;          // a response with this status, or
        std::optional<HttpErrorCode> error;  // this failure
    };
    const std::vector<Case> cases = {
        {sandbox::Fault::None, 200, std::nullopt},
        {sandbox::Fault::Drop, std::nullopt, HttpErrorCode::ConnectionLost},
        {sandbox::Fault::Reset, std::nullopt, HttpErrorCode::ConnectionLost},
        {sandbox::Fault::Error, 500, std::nullopt},
        {sandbox::Fault::Slow, std::nullopt, HttpErrorCode::TimedOut},
        {sandbox::Fault::Garbage, 200, std::nullopt},
    };
    StandInServer server;
    server.reply("GET", "/a", Reply::json({{"resultCode", "0"}}));
    // Far longer than the client's idle timeout of 300 ms below, so the slow reply is met as a
    // timeout and not as a late answer.
    server.setSlowDelay(std::chrono::seconds(5));
    server.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(sandbox::faultName(c.fault));
        // The fault is changed while the server runs and applies to the request sent next.
        server.setFault(c.fault);
        Outcome outcome;
        HttpRequest r = requestTo(server.url("/a"), outcome);
        r.idleTimeout = std::chrono::milliseconds(300);
        send(std::move(r), outcome);
        if (c.status) {
            ASSERT_TRUE(outcome.response);
            EXPECT_EQ(outcome.response->status, *c.status);
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(isHttpError(*outcome.error, *c.error)) << outcome.error->message;
        }
        if (c.fault == sandbox::Fault::Garbage) {
            // The route's own content type, with bytes no reader takes.
            EXPECT_EQ(outcome.response->headers.value("Content-Type"), "application/json");
            EXPECT_TRUE(Value::parse(outcome.response->text(), nullptr, false).is_discarded());
            EXPECT_FALSE(Text::isValidUtf8(outcome.response->text()));
        }
    }
    // Cleared first, so the request after the refused setFault shows that the refusal left no
    // fault behind.
    server.setFault(sandbox::Fault::None);
    // An expired session is a stand-in's own answer: a plain server has none.
    EXPECT_THROW(server.setFault(sandbox::Fault::Expired), std::invalid_argument);
    EXPECT_EQ(get(server.url("/a")).response->status, 200);
    // Every fault is met with the request read (a client may try a dropped one again).
    EXPECT_GE(server.requestCount("/a"), cases.size() + 1);

    // A fault goes by its listed name: the error fault is called "500", and "timeout" is no name
    // for the slow one.
    EXPECT_EQ(sandbox::faultNamed("500"), sandbox::Fault::Error);
    EXPECT_EQ(sandbox::faultNamed("timeout"), std::nullopt);
    for (const auto& c : cases) EXPECT_EQ(sandbox::faultNamed(sandbox::faultName(c.fault)), c.fault);
    // The texts that list the faults list each of them, from the one list.
    EXPECT_EQ(sandbox::faultNamesText(), "drop, reset, 500, slow, garbage, expired");
}

// The operator's web pages: an exact path, a path under a "*" entry (the
// longest such entry wins), and a path no entry names.
TEST(WebPages, ServesThePagesItsFixtureNames) {
    auto statement = sandbox::webPage("portal", "/app/ios_statement.html");
    ASSERT_TRUE(statement);
    EXPECT_NE(statement->find("<h1>特别声明</h1>"), std::string::npos);
    EXPECT_NE(statement->find("<meta charset=\"utf-8\">"), std::string::npos);
    auto mall = sandbox::webPage("portal", "/mall/jump/6.do");
    ASSERT_TRUE(mall);
    EXPECT_NE(mall->find("积分商城"), std::string::npos);
    // No page comes for /mall alone, though a path below it has one.
    EXPECT_FALSE(sandbox::webPage("portal", "/mall"));
    EXPECT_FALSE(sandbox::webPage("portal", "/nowhere.html"));
    EXPECT_FALSE(sandbox::webPage("no-such-stand-in", "/app"));
    EXPECT_TRUE(sandbox::webPage("msgport", "/merchant/item1010.html"));
}

// A page the server writes for one request holds its values as text, never as markup.
TEST(WebPages, AFilledPageHoldsItsValuesAsText) {
    auto page = sandbox::filledWebPage("coach-pay.html", {{"order", "K<b>1&"}, {"paytype", "01"}});
    ASSERT_TRUE(page);
    // "K<b>1&" must come out as "K&lt;b&gt;1&amp;", so the browser shows the characters and makes
    // nothing bold.
    EXPECT_NE(page->find("订单号：K&lt;b&gt;1&amp;</p>"), std::string::npos);
    // No placeholder may be left in the page, not even one for a field the caller did not give.
    EXPECT_EQ(page->find("{{field:"), std::string::npos);
    // A name that leads out of the pages' folder gives no page.
    EXPECT_FALSE(sandbox::filledWebPage("../web/portal.json", {}));
    // Here the title and the lines below it come from the caller, and both are escaped.
    EXPECT_NE(sandbox::operatorPage("支付<失败>", {"a&b"}).find("<h1>支付&lt;失败&gt;</h1>\n<p>a&amp;b</p>"), std::string::npos);
}

// The stand-ins' today: the phone's, a day given, or the first one kept; a
// setting that is no day is not taken for one.
TEST(ServiceDay, IsThePhonesTodayUnlessADayOrTheFirstIsSet) {
    auto& settings = platform::Settings::shared();
    // Kept as it was found, of whatever type, and put back at the end, since other tests in the
    // process read the same settings.
    const platform::Value kept = settings.value("sandbox.today");
    settings.set("sandbox.today", "");
    // With the setting empty this is the phone's own day, which the refused settings below have to
    // fall back to.
    const std::string phone = sandbox::serviceToday();
    // Ten characters are the length of a day written like 2026-03-01.
    ASSERT_EQ(phone.size(), 10u);
    const struct {
        const char* setting;
        std::string day;
    } cases[] = {{"2026-03-01", "2026-03-01"}, {"2024-02-29", "2024-02-29"}, {"start", phone},
                 {"2026-02-30", phone},        {"2026-3-1", phone},          {"2026-03-01x", phone},
                 {"tomorrow", phone}};
    // 2024-02-29 is taken because 2024 is a leap year, while 2026-02-30 has the right form but is
    // no day. A month of one digit and a letter after the day are refused for their form.
    for (const auto& c : cases) {
        settings.set("sandbox.today", c.setting);
        EXPECT_EQ(sandbox::serviceToday(), c.day) << c.setting;
    }
    settings.set("sandbox.today", kept);
}
