/*
 * Runs the HTTP client against servers on the loopback interface and checks what a request
 * reports, what reached the server and what stays behind in files, connections and logs. A test
 * scripts a reply, shapes an HttpRequest whose handlers write into an Outcome, starts it on the
 * shared client or as a blocking fetch on a worker thread, and waits before it asserts. Small
 * socket servers written here stand in where raw bytes or a reset in mid-reply matter. The shared
 * client with its kept connections, the settings, the cookie store and the log level outlive a
 * single test, so counts start from a baseline or after clearRequests(). Handlers point into the
 * test's own stack, so a request has to be over before its Outcome goes out of scope.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/InFlight.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RequestObserver.h"
#include "platform/foundation/Sanitizers.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"
#include "platform/net/tests/HttpTestSupport.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace platform;
using nettest::Outcome;
using nettest::requestTo;
using nettest::waitFor;
using sandbox::Reply;
namespace fs = std::filesystem;

namespace {

// googletest builds a new fixture object for each test, so scripted replies and recorded requests
// start empty. HttpClient::shared() is not part of it: connections and handles kept from an
// earlier test may still be there.
class HttpClientTest : public ::testing::Test {
protected:
    // Both servers run before the test body starts, so the body scripts its replies on a server
    // that is already listening.
    void SetUp() override {
        server.start();
        generic.start();
    }
    // googletest calls this even when an ASSERT has ended the test early, so an override such as
    // "net.extra_ca_file" or "net.request_deadline_seconds" can't reach the next test.
    void TearDown() override { Settings::shared().clearOverrides(); }

    // A request to the scripted server.
    HttpRequest at(const std::string& path, Outcome& outcome) { return requestTo(server.url(path), outcome); }
    // A request to the generic server, where the path and query choose the reply instead of a
    // script: size, chunk and pause shape a body, cut ends it early, gzip packs it and disposition
    // gives it a file name.
    HttpRequest file(const std::string& pathAndQuery, Outcome& outcome) {
        return requestTo(generic.url(pathAndQuery), outcome);
    }
    // Speaks HTTPS by default; a test that wants plain HTTP, another host or another certificate
    // builds a server of its own with Options.
    sandbox::StandInServer server;
    sandbox::GenericHttpStandIn generic;
};

Outcome sendAndWait(HttpRequest request, Outcome& outcome) {
    HttpClient::shared().start(std::move(request));
    EXPECT_TRUE(waitFor(outcome));
    return outcome;
}

// Files of this run of the test: a repeated test finds none of its earlier downloads.
fs::path scratch(const std::string& name) { return platform::testing::testRunFolder("http-test") / name; }

// A missing file reads as an empty string, so a comparison with the expected content fails as a
// plain mismatch and nothing is thrown. Binary mode keeps the bytes as they are.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is flushed and closed as the function returns, so the
// data is there for a request started right after; the folder must exist already.
void writeFile(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

TEST_F(HttpClientTest, PostsHeadersAndBodyAndDeliversOnTheMainThread) {
    // The script is found by method and path alone: the request below adds "?a=1", which the
    // server records apart, as the query.
    server.reply("POST", "/api", Reply::json({{"ok", true}}).withHeader("X-Reply", "yes"));
    Outcome outcome;
    HttpRequest r = at("/api?a=1", outcome);
    r.method = "POST";
    r.headers.set("cellphone", "13800000000");
    r.body = Bytes{0x0A, 0x80, 0x01, 0xFF, 0x00, 0x61};  // not UTF-8, with a NUL
    sendAndWait(std::move(r), outcome);

    // This form recurs below: the ASSERT guards the dereferences that follow, and value_or prints
    // the error the request ended with, or an empty one when it hasn't ended at all.
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_TRUE(outcome.onMainThread);
    // Counts completions and failures together, so a request that reported twice would show 2
    // here.
    EXPECT_EQ(outcome.reports, 1);
    EXPECT_EQ(outcome.response->status, 200);
    // Set as "X-Reply" and asked for in lower case: header names are compared without regard to
    // case.
    EXPECT_EQ(outcome.response->headers.value("x-reply"), "yes");
    EXPECT_EQ(Value::parse(outcome.response->text()), Value({{"ok", true}}));
    EXPECT_EQ(outcome.response->url, server.url("/api?a=1"));

    auto recorded = server.requests("/api");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].query, "a=1");
    EXPECT_EQ(recorded[0].header("cellphone"), "13800000000");
    EXPECT_FALSE(recorded[0].hasHeader("Content-Type"));  // a raw body goes without a form type
    // The length is given because the body holds a NUL: built from the literal alone, the string
    // would end after four bytes and the two last ones would go unchecked.
    EXPECT_EQ(recorded[0].body, std::string("\x0A\x80\x01\xFF\x00\x61", 6));
}

// A listening socket on a free loopback port.
int loopbackListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and bind() lets the system choose a free one; getsockname() then
    // writes the chosen port back into the same struct. Tests that run at once therefore don't
    // compete for a number.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("loopback listener");
    // The port is kept in network byte order in the struct; callers get it in the machine's own
    // order, ready to be printed into a URL.
    port = ntohs(address.sin_port);
    return fd;
}

// One request as it came over the wire (the stand-ins' parser drops empty
// header fields); answered with an empty 200.
class RawListener {
public:
    // The socket listens before the thread starts, so url() is valid and a client can connect as
    // soon as the constructor returns, even if the thread has not reached accept() yet.
    RawListener() {
        fd_ = loopbackListener(port_);
        thread_ = std::thread([this] {
            int client = ::accept(fd_, nullptr, nullptr);
            char buffer[4096];
            // The head may arrive in several pieces, so reading goes on until the blank line that
            // ends it. The wait is for the head alone: body bytes are in raw_ only if they came
            // along with it. A peer that closes, or a read error, ends the loop too.
            while (raw_.find("\r\n\r\n") == std::string::npos) {
                auto n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                raw_.append(buffer, static_cast<std::size_t>(n));
            }
            // An array and not a pointer, so that sizeof gives the text's length; the 1 taken off
            // below is the literal's closing NUL, which must not go out on the wire.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(client, reply, sizeof reply - 1);
            ::close(client);
        });
    }
    // Joins before the descriptor is closed, since the thread uses it in accept(). The thread
    // serves one client and ends, so a test has to have sent its request, or the join would wait
    // for a client that doesn't come.
    ~RawListener() {
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // After the client has its reply.
    const std::string& request() const { return raw_; }

private:
    int fd_ = -1;
    int port_ = 0;
    // Written by the thread alone, and for the last time before it sends the reply.
    std::string raw_;
    std::thread thread_;
};

TEST_F(HttpClientTest, AnEmptyHeaderValueIsSentAsAnEmptyField) {
    RawListener listener;
    Outcome outcome;
    HttpRequest r = requestTo(listener.url(), outcome);
    r.method = "POST";
    // The case under test: curl takes a custom header given as a name, a colon and nothing more as
    // an order to leave that field out, so an empty value has to be handed to it in another form.
    r.headers.set("cellphone", "");
    r.headers.set("citycode", "871");
    r.body = toBytes("x");
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    // Looks for the line from its leading break to its closing one, so a value, or a blank after
    // the colon, would not match.
    EXPECT_NE(listener.request().find("\r\ncellphone:\r\n"), std::string::npos) << listener.request();
    EXPECT_NE(listener.request().find("\r\ncitycode: 871\r\n"), std::string::npos);
    // curl gives a POST body a form type by itself unless told not to; the request named no type,
    // so none may appear. The same goes for "Expect", which would have the client wait for a
    // go-ahead.
    EXPECT_EQ(listener.request().find("Content-Type"), std::string::npos);
    EXPECT_EQ(listener.request().find("Expect"), std::string::npos);
}

// An HTTP error status is an answer: onCompletion gets it with its body, and the failure handler
// is left for requests that got no usable reply.
TEST_F(HttpClientTest, EveryHttpStatusIsACompletionNotAFailure) {
    server.reply("GET", "/page", Reply::text(500, "<html>down</html>").withHeader("Content-Type", "text/html"));
    Outcome outcome;
    sendAndWait(at("/page", outcome), outcome);
    ASSERT_TRUE(outcome.response);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.response->status, 500);
    // rfind with position 0 asks whether the line starts with this text, so the reason phrase
    // after the status is left open.
    EXPECT_EQ(outcome.response->statusLine.rfind("HTTP/1.1 500", 0), 0u) << outcome.response->statusLine;
    EXPECT_EQ(outcome.response->text(), "<html>down</html>");
}

TEST_F(HttpClientTest, SilentServerTimesOutAfterTheRetries) {
    server.reply("POST", "/silent", Reply::silence());
    for (int retries : {0, 1, 2}) {
        // The same path is used in each round, so the log of requests is emptied to make the count
        // below this round's alone.
        server.clearRequests();
        Outcome outcome;
        HttpRequest r = at("/silent", outcome);
        r.method = "POST";
        r.body = toBytes("ping");
        // Applies to each try by itself: with 2 retries the request ends after three waits of 300
        // ms, some 900 ms in all.
        r.idleTimeout = std::chrono::milliseconds(300);
        r.retries = retries;
        sendAndWait(std::move(r), outcome);
        ASSERT_TRUE(outcome.error) << "retries " << retries;
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::TimedOut)) << *outcome.error;
        EXPECT_EQ(outcome.reports, 1);
        // A try still under way could report once more after the first outcome, so the count of
        // reports is looked at again when nothing is left in flight.
        ASSERT_TRUE(nettest::waitUntilIdle());
        EXPECT_EQ(outcome.reports, 1);
        auto sent = server.requests("/silent");
        // The first try plus the retries: 1, 2 and 3 requests for 0, 1 and 2.
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(1 + retries)) << "retries " << retries;
        for (const auto& request : sent) EXPECT_EQ(request.body, "ping");  // the same request again
    }
}

TEST_F(HttpClientTest, OnlyTimeOutsAreRetried) {
    server.reply("GET", "/drop", Reply::drop());
    Outcome outcome;
    HttpRequest r = at("/drop", outcome);
    // Allowed but not to be used: were a dropped connection retried like a time-out, the server
    // would see four requests instead of one.
    r.retries = 3;
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::ConnectionLost)) << *outcome.error;
    EXPECT_EQ(server.requestCount("/drop"), 1u);
}

TEST_F(HttpClientTest, ARequestOnAKeptConnectionTheServerClosedGoesOnceMoreOnANewOne) {
    // Connections kept from requests at once, then closed by the server once
    // idle for its keep-alive time; over TLS its goodbye leaves a socket
    // readable, so a kept connection can look alive until the next request
    // is written into it.
    server.reply("POST", "/upload", Reply::json({{"resultCode", "00"}}));
    // Sized once and not changed afterwards: the handlers keep references to the elements, which a
    // growing vector would move.
    std::vector<Outcome> earlier(10);
    for (auto& o : earlier) {
        HttpRequest r = at("/upload", o);
        r.method = "POST";
        r.body = toBytes("earlier");
        HttpClient::shared().start(std::move(r));
    }
    // The requests were all started before the first wait, so they are under way together and need
    // connections side by side; a wait inside the loop above would let a single connection serve
    // them one after another.
    for (auto& o : earlier) ASSERT_TRUE(waitFor(o));
    // Runs the main loop while it waits, as the client would between two requests, so the engine
    // gets its chance to notice the closings. The limit has to be longer than the server's
    // keep-alive time.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.openConnections() == 0; }, std::chrono::seconds(30)));
    // Leaves the ten earlier uploads out of the count below.
    server.clearRequests();

    Outcome outcome;
    HttpRequest r = at("/upload", outcome);
    r.method = "POST";
    r.body = toBytes("result=1");
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_EQ(outcome.response->status, 200);
    ASSERT_TRUE(nettest::waitUntilIdle());
    EXPECT_EQ(outcome.reports, 1);
    auto sent = server.requests("/upload");
    // The server must have handled the upload once, however many connections the client tried: a
    // write into a connection that is already closed reaches no handler.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "result=1");
}

TEST_F(HttpClientTest, ConnectionsOfABurstOfRequestsAreKeptWhenItEnds) {
    // Slow enough that the requests are under way at once, each on a connection of its own.
    server.route("GET", "/slow", [](const httplib::Request&, httplib::Response& response) {
        // Holds the reply back long enough that the later requests can't wait for a connection of
        // an earlier one to become free.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        response.set_content("ok", "text/plain");
    });
    // Well under the 64 idle connections the engine keeps (kKeptConnections), so none of the
    // twelve has to give way to another.
    constexpr std::size_t kBurst = 12;
    std::vector<Outcome> outcomes(kBurst);
    for (auto& o : outcomes) HttpClient::shared().start(at("/slow", o));
    for (auto& o : outcomes) ASSERT_TRUE(waitFor(o));
    for (auto& o : outcomes) ASSERT_TRUE(o.response) << o.error.value_or(Error{});
    // The baseline: each request had a connection of its own and none has gone yet. Without it the
    // check at the end could pass on a burst that had shared connections.
    ASSERT_EQ(server.openConnections(), kBurst);
    // A connection curl drops closes at once; the server sees it within its poll.
    RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.openConnections(), kBurst);
}

// A plain server that answers the first request on each connection and keeps
// it open; a later request on it gets the start of a reply, then a reset.
class BreaksOffLaterReplies {
public:
    // One thread serves one connection at a time: a second client waits in the listen backlog
    // until the first connection has ended.
    BreaksOffLaterReplies() {
        fd_ = loopbackListener(port_);
        thread_ = std::thread([this] {
            for (;;) {
                int client = ::accept(fd_, nullptr, nullptr);
                // The destructor's shutdown makes accept() fail, which is how the thread learns to
                // end.
                if (client < 0) return;
                // client_ is set before stopping_ is read, while the destructor sets stopping_
                // before it reads client_. Whichever comes first, one side sees the other and
                // shuts this connection down, so serve() can't stay in a read that nobody ends.
                // Swapping either pair would open a gap in which both miss each other.
                client_ = client;
                if (stopping_) ::shutdown(client, SHUT_RDWR);
                serve(client);
                client_ = -1;
            }
        });
    }
    // Three steps have to come before the join: raise the flag, end a waiting accept, end a
    // waiting read. The client keeps its connection open after the first reply, so without the
    // last one the thread would stay in read().
    ~BreaksOffLaterReplies() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);  // ends the accept
        // The value is -1 between two connections, and then there is nothing to shut down.
        if (int client = client_.load(); client >= 0) ::shutdown(client, SHUT_RDWR);  // and a read on a kept one
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
    int requests() const { return requests_; }

private:
    // One request's head and body, or false when the peer went.
    static bool readRequest(int client, std::string& pending) {
        // `pending` belongs to the connection and not to the call: bytes that came after the end
        // of one request stay in it and begin the next.
        char buffer[4096];
        for (;;) {
            auto end = pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                auto field = pending.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". A match past `end` lies in the body and
                // doesn't count; without the field the length stays 0, as for a GET.
                if (field != std::string::npos && field < end) length = std::stoul(pending.substr(field + 16));
                // The request is whole once head, blank line and body are there. With the blank
                // line found at 100 and a body of 8 bytes such as "result=1", that takes 100 + 4 +
                // 8 = 112 bytes; with fewer, the loop reads on.
                if (pending.size() >= end + 4 + length) {
                    pending.erase(0, end + 4 + length);
                    return true;
                }
            }
            auto n = ::read(client, buffer, sizeof buffer);
            // Zero means the peer closed its side, a negative value an error; in both cases what
            // is left in `pending` is no whole request and is dropped.
            if (n <= 0) return false;
            pending.append(buffer, static_cast<std::size_t>(n));
        }
    }
    void serve(int client) {
        std::string pending;
        // onThis numbers the requests on this connection. The first gets a whole reply and the
        // loop goes on; the second gets the start of one and ends it. A peer that leaves ends the
        // loop as well.
        for (int onThis = 0; readRequest(client, pending); ++onThis) {
            ++requests_;
            if (onThis == 0) {
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                (void)!::write(client, reply, sizeof reply - 1);
                continue;
            }
            // Announces 100 bytes and sends 4, so the client has a status and part of the body
            // when the connection breaks.
            const char start[] = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart";
            (void)!::write(client, start, sizeof start - 1);
            break;
        }
        // Linger switched on with zero seconds makes close() send a reset instead of an orderly
        // end, so the client sees a broken connection and not a body that simply stopped.
        linger reset{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(client);
    }

    int fd_ = -1;
    int port_ = 0;
    // requests_ counts over the connections together. client_ is the descriptor being served, or
    // -1; both are read from the test's thread, hence atomic.
    std::atomic<int> requests_{0}, client_{-1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

TEST_F(HttpClientTest, AReplyThatBeganIsNeverSentAgain) {
    // Hides the fixture's server of the same name: the requests of this test go to this one.
    BreaksOffLaterReplies server;
    Outcome first;
    // Gets its whole reply and leaves the connection kept, so that the POST below is the second
    // request on it, the one that is broken off.
    sendAndWait(requestTo(server.url(), first), first);
    ASSERT_TRUE(first.response) << first.error.value_or(Error{});
    Outcome second;
    HttpRequest r = requestTo(server.url(), second);
    r.method = "POST";
    r.body = toBytes("result=1");
    sendAndWait(std::move(r), second);
    ASSERT_TRUE(second.error);
    // A request that fails on a kept connection before any reply byte may go out again; this one
    // had its status and 4 bytes of body, so the server may have acted on it, and the loss is
    // reported instead.
    EXPECT_TRUE(isHttpError(*second.error, HttpErrorCode::ConnectionLost)) << *second.error;
    ASSERT_TRUE(nettest::waitUntilIdle());
    EXPECT_EQ(second.reports, 1);
    // One request each. Had the POST been sent again on a new connection, it would have been the
    // first one there, got a 200 and made this 3.
    EXPECT_EQ(server.requests(), 2);
}

// A request counts as work in flight (what a picture of the screen waits
// for) from its start until its answer or failure has been handed over.
TEST_F(HttpClientTest, ARequestIsInFlightUntilItsAnswerIsHandedOver) {
    // The counter is the whole process's, so the checks compare with what it held at the start and
    // not with zero.
    const int before = platform::InFlight::count();
    Outcome outcome;
    // -1 can't be a count, so a handler that did not run shows up in the comparison below.
    int inFlightAtTheAnswer = -1;
    HttpRequest r = file("/files/slow.bin?size=2000&chunk=1000&pause=150", outcome);
    // requestTo() has already put a handler in place that fills in the outcome; it is kept and
    // called from the new one, or waitFor() would not see the end.
    auto completion = r.onCompletion;
    r.onCompletion = [&, completion](const HttpResponse& response) {
        // Read inside the handler: by then the request has stopped counting, so that a picture
        // asked for from the handler doesn't wait for the very request that led to it.
        inFlightAtTheAnswer = platform::InFlight::count();
        completion(response);
    };
    HttpClient::shared().start(std::move(r));
    // The count goes up within start(), before the loop has run: code that looks right after
    // starting sees the request.
    EXPECT_EQ(platform::InFlight::count(), before + 1);
    ASSERT_TRUE(waitFor(outcome));
    EXPECT_EQ(inFlightAtTheAnswer, before);
    EXPECT_EQ(platform::InFlight::count(), before);

    Outcome cancelled;
    auto task = HttpClient::shared().start(file("/files/slow.bin?size=2000&chunk=1000&pause=500", cancelled));
    EXPECT_EQ(platform::InFlight::count(), before + 1);
    task->cancel();
    ASSERT_TRUE(waitFor(cancelled));
    EXPECT_EQ(platform::InFlight::count(), before);
    // The cancelled request was taken out of the count by its end. Letting go of the task
    // afterwards must not take it out a second time, which would leave the count one below the
    // start.
    task.reset();
    EXPECT_EQ(platform::InFlight::count(), before);
}

TEST_F(HttpClientTest, SlowButSteadyRepliesDoNotTimeOut) {
    // 10 pieces 60 ms apart: longer than the idle time-out in all, never idle that long.
    Outcome outcome;
    HttpRequest r = file("/files/slow.bin?size=10000&chunk=1000&pause=60", outcome);
    // The pauses add up to about 600 ms against a limit of 400, so a timer started at the
    // beginning of the transfer and not moved by arriving bytes would end it here.
    r.idleTimeout = std::chrono::milliseconds(400);
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_EQ(outcome.response->text(), sandbox::GenericHttpStandIn::payload(10000, "slow.bin"));
}

TEST_F(HttpClientTest, ARequestAfterAPauseLongerThanTheIdleTimeOutIsNeitherGivenUpNorSentAgain) {
    // The handle of the first request serves the next one: the time it lay
    // unused is no idleness of the next request's.
    sandbox::StandInServer other;
    other.start();
    server.reply("GET", "/first", Reply::text(200, "one"));
    server.reply("POST", "/again", Reply::text(200, "two"));
    other.reply("POST", "/second", Reply::text(200, "three"));
    // Long enough for a new connection's handshake on a loaded machine, which
    // stalls now and then for a few hundred milliseconds: the pause outlasts
    // it all the same.
    const auto idle = std::chrono::milliseconds(1000);
    // With no retry, a wait wrongly counted as idle shows up as a failed request; with one retry
    // the request would succeed on its second try, and the fault would show only in the server's
    // count and in the log.
    struct Case {
        const char* name;
        sandbox::StandInServer* host;
        const char* path;
        int retries;
    };
    const Case cases[] = {
        {"another host, no retry", &other, "/second", 0},
        {"another host, one retry", &other, "/second", 1},
        {"the same host, one retry", &server, "/again", 1},
    };
    for (const auto& c : cases) {
        server.clearRequests();
        other.clearRequests();
        Outcome first;
        HttpRequest r = at("/first", first);
        // The idle limit of the handle that is kept: the pause below is 200 ms longer, so a time
        // stamp left over from this request would look overdue at once.
        r.idleTimeout = idle;
        sendAndWait(std::move(r), first);
        ASSERT_TRUE(first.response) << c.name << ": " << first.error.value_or(Error{});
        ASSERT_TRUE(nettest::waitUntilIdle());
        // Keeps the loop turning through the pause, so that the engine's own timers for idle
        // connections run as they would between two real requests.
        RunLoop::main().runFor(idle + std::chrono::milliseconds(200));

        // Made after the pause, so that it holds what the second request logs and nothing of the
        // first.
        platform::testing::LogCapture log;
        Outcome second;
        HttpRequest next = requestTo(c.host->url(c.path), second);
        next.method = "POST";
        next.body = toBytes("pay=1");
        next.idleTimeout = idle;
        next.retries = c.retries;
        sendAndWait(std::move(next), second);
        ASSERT_TRUE(second.response) << c.name << ": " << second.error.value_or(Error{});
        ASSERT_TRUE(nettest::waitUntilIdle());
        EXPECT_EQ(second.reports, 1) << c.name;
        EXPECT_EQ(c.host->requestCount(c.path), 1u) << c.name;
        // "no progress" is how the engine words an idle time-out. Together with the count of one
        // request this shows that no try was given up on the way to the answer.
        EXPECT_EQ(log.text().find("no progress"), std::string::npos) << c.name << ": " << log.text();
    }
}

TEST_F(HttpClientTest, ARequestFailsWithoutARetryOnceItsDeadlineHasPassedHoweverSteadilyItsBytesCome) {
    // A byte each 50 ms: far inside the idle time-out, 10 s in all.
    const std::string trickle = "/files/trickle.bin?size=200&chunk=1&pause=50";
    // In seconds, and fractions count: 0.6 makes the 600 ms expected in the first case. It stays
    // in force for the rest of the test.
    Settings::shared().set("net.request_deadline_seconds", 0.6);
    struct Case {
        const char* name;
        std::chrono::milliseconds deadline;  // the request's own; zero: the setting's
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {"the setting", std::chrono::milliseconds(0), std::chrono::milliseconds(600)},
        {"the request's own", std::chrono::milliseconds(300), std::chrono::milliseconds(300)},
    };
    for (const auto& c : cases) {
        generic.clearRequests();
        Outcome outcome;
        HttpRequest r = file(trickle, outcome);
        // Eight times the gap between two bytes, so the idle limit can't be what ends these
        // transfers: a TimedOut here comes from the deadline.
        r.idleTimeout = std::chrono::milliseconds(400);
        // Retries are on offer to show that they are not used: a deadline covers the request as a
        // whole, and a second try would start with none of it left.
        r.retries = 2;
        r.deadline = c.deadline;
        // Taken before the request starts, so that `took` can't come out shorter than the deadline
        // it is measured against.
        const auto sent = std::chrono::steady_clock::now();
        sendAndWait(std::move(r), outcome);
        const auto took = std::chrono::steady_clock::now() - sent;
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::TimedOut)) << c.name << ": " << *outcome.error;
        EXPECT_GE(took, c.expected) << c.name;
        // Half of the 10 s the whole body would need: wide enough for a slow machine, and still
        // proof that the transfer was cut off.
        EXPECT_LT(took, std::chrono::seconds(5)) << c.name;
        ASSERT_TRUE(nettest::waitUntilIdle());
        EXPECT_EQ(outcome.reports, 1) << c.name;
        EXPECT_EQ(generic.requestCount("/files/trickle.bin"), 1u) << c.name;
    }

    // A transfer that says it has none runs as long as its bytes come.
    Outcome whole;
    HttpRequest r = file("/files/trickle.bin?size=20&chunk=1&pause=50", whole);
    r.idleTimeout = std::chrono::milliseconds(400);
    // The setting of 600 ms still holds here, and 20 bytes at 50 ms each take about a second. The
    // body arrives whole because this value overrides the setting, where a zero would have taken
    // it over.
    r.deadline = HttpRequest::kNoDeadline;
    sendAndWait(std::move(r), whole);
    ASSERT_TRUE(whole.response) << whole.error.value_or(Error{});
    EXPECT_EQ(whole.response->text(), sandbox::GenericHttpStandIn::payload(20, "trickle.bin"));
}

// One row of the table below: which certificate the server shows, what the request is told to
// trust, and whether the two together let it through.
struct TlsCase {
    const char* name;
    // Sets what is wrong with the server's certificate: nothing, an issuer the client doesn't
    // know, or a name that isn't the one asked for.
    enum { SandboxServer, UnknownCaServer, WrongNameServer } server;
    // An extra CA (RequestCa, SettingCa) adds to the system store, while an only anchor takes the
    // place of everything else. The two Missing values name a file that isn't there.
    enum { RequestCa, SettingCa, NoCa, MissingCaFile, OnlySandboxAnchor, OnlyStrangerAnchor, MissingAnchor } trust;
    bool passes;
};

TEST_F(HttpClientTest, TlsChecksChainAndHostName) {
    sandbox::CertificateAuthority stranger("Unknown test CA");
    const TlsCase cases[] = {
        {"sandbox CA on the request", TlsCase::SandboxServer, TlsCase::RequestCa, true},
        {"sandbox CA from the setting", TlsCase::SandboxServer, TlsCase::SettingCa, true},
        {"system store only", TlsCase::SandboxServer, TlsCase::NoCa, false},
        {"certificate of an unknown CA", TlsCase::UnknownCaServer, TlsCase::RequestCa, false},
        {"certificate for another host", TlsCase::WrongNameServer, TlsCase::RequestCa, false},
        {"CA file that does not exist", TlsCase::SandboxServer, TlsCase::MissingCaFile, false},
        {"the server's CA as the only anchor", TlsCase::SandboxServer, TlsCase::OnlySandboxAnchor, true},
        // The setting and the request trust the server's CA, the only anchor does not.
        {"another CA as the only anchor", TlsCase::SandboxServer, TlsCase::OnlyStrangerAnchor, false},
        {"an only anchor that does not exist", TlsCase::SandboxServer, TlsCase::MissingAnchor, false},
    };
    // Written once and used in the row where this CA is the one trusted: a real certificate that
    // simply did not sign the server's.
    const auto strangerFile = scratch("stranger-ca.pem");
    stranger.certificate().writeCertificate(strangerFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox::StandInServer::Options options;
        if (c.server == TlsCase::UnknownCaServer)
            options.certificate = stranger.issueServerCertificate({"localhost"}, {"127.0.0.1"});
        // Signed by the CA the request trusts, but for another host: the chain holds and the name
        // check alone has to refuse it.
        if (c.server == TlsCase::WrongNameServer)
            options.certificate =
                sandbox::SandboxCertificates::shared().authority().issueServerCertificate({"other.example"}, {});
        // A server for each row, because the certificate is fixed when it is built; its count of
        // requests starts at zero, which the last check relies on.
        sandbox::StandInServer tls(options);
        tls.reply("GET", "/", Reply::text(200, "hello"));
        tls.start();

        Outcome outcome;
        HttpRequest r = requestTo(tls.url("/"), outcome);
        // requestTo() puts the sandbox CA on each request; taken away here, so that a row has the
        // trust it names and nothing beside it.
        r.tls.extraCaFile.reset();
        if (c.trust == TlsCase::RequestCa) r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
        if (c.trust == TlsCase::SettingCa)
            Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        // A request's own CA file that can't be read makes trustFor() return an error, and the
        // request fails. For the file of the setting the same is a warning and the system store
        // alone.
        if (c.trust == TlsCase::MissingCaFile) r.tls.extraCaFile = scratch("no-such-ca.pem");
        if (c.trust == TlsCase::OnlySandboxAnchor) r.tls.onlyAnchorFile = sandbox::SandboxCertificates::shared().caFile();
        // Both ways of adding the server's CA are used on purpose: if either still counted beside
        // the only anchor, the connection would be accepted.
        if (c.trust == TlsCase::OnlyStrangerAnchor) {
            r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
            Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
            r.tls.onlyAnchorFile = strangerFile;
        }
        if (c.trust == TlsCase::MissingAnchor) r.tls.onlyAnchorFile = scratch("no-such-anchor.pem");
        sendAndWait(std::move(r), outcome);
        // Done before the checks and not after them, so that the next row doesn't inherit the
        // setting.
        Settings::shared().clearOverrides();

        if (c.passes) {
            ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            EXPECT_EQ(outcome.response->text(), "hello");
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::TlsFailure)) << *outcome.error;
            EXPECT_EQ(tls.requestCount(), 0u);  // nothing was sent over an untrusted connection
        }
    }
}

// A trust that let one request through lets no later one through that does
// not name it, on the server it reached, with or without the cookie store.
TEST_F(HttpClientTest, TrustIsCheckedAgainForEveryRequest) {
    sandbox::CertificateAuthority stranger("Unknown test CA");
    const auto strangerFile = scratch("stranger-anchor.pem");
    stranger.certificate().writeCertificate(strangerFile);
    // `cookies` decides which handle serves the request: the engine keeps handles with the cookie
    // store's share apart from those without, and what one kind remembers of a connection has to
    // be tried as well as the other.
    struct Case {
        const char* name;
        bool cookies;
        bool strangerAnchor;  // else no CA of its own at all
        bool firstByOnlyAnchor = false;  // the first one trusted the sandbox CA alone, else besides the system store
    };
    const Case cases[] = {
        {"system store only", false, false},
        {"system store only, with cookies", true, false},
        {"another CA as the only anchor", false, true},
        {"another CA as the only anchor, with cookies", true, true},
        {"system store only after the sandbox CA alone", false, false, true},
        {"system store only after the sandbox CA alone, with cookies", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so the first request has to make its own connection and can't profit
        // from a trust used in the row before.
        sandbox::StandInServer tls;
        tls.reply("GET", "/", Reply::text(200, "hello"));
        tls.start();
        // This request is meant to succeed: it leaves a kept connection and TLS state behind,
        // which the second one must not be let through on.
        Outcome trusted;
        HttpRequest first = requestTo(tls.url("/"), trusted);
        first.useCookies = c.cookies;
        // Moves the sandbox CA from the extra file to the only anchor and leaves the extra one
        // empty, in one step: the same file, but without the system store beside it.
        if (c.firstByOnlyAnchor) first.tls.onlyAnchorFile = std::exchange(first.tls.extraCaFile, std::nullopt);
        sendAndWait(std::move(first), trusted);
        ASSERT_TRUE(trusted.response) << trusted.error.value_or(Error{});

        Outcome outcome;
        HttpRequest r = requestTo(tls.url("/"), outcome);
        r.useCookies = c.cookies;
        r.tls.extraCaFile.reset();
        if (c.strangerAnchor) r.tls.onlyAnchorFile = strangerFile;
        sendAndWait(std::move(r), outcome);
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::TlsFailure)) << *outcome.error;
        // The count stays at the first request: the second was refused before anything of it was
        // sent, even though an open connection to this server may have been at hand.
        EXPECT_EQ(tls.requestCount(), 1u);
    }
}

// A handle goes from one request to the next: nothing of the request before
// (its method, fields, range, body, form, upload, compression or redirects)
// reaches the next, which goes out as it does after a plain one.
TEST_F(HttpClientTest, ARequestTakesNothingFromTheOneBefore) {
    server.reply("*", "/before", Reply::text(200, "before"));
    server.reply("*", "/after", Reply::text(200, "after"));
    server.reply("GET", "/hop", Reply::redirect("/after"));
    const fs::path upload = scratch("before-upload.bin");
    // Ten bytes; the upload below starts at offset 2 and so sends the eight from "2" on.
    writeFile(upload, "0123456789");
    struct Shape {
        const char* name;
        // Changes a plain GET into the request under test. The same function is applied to both
        // paths and to the lone request, so any difference at /after comes from what went before.
        std::function<void(HttpRequest&)> shape;
    };
    // Each shape sets something that the engine has to pass on to its easy handle, and so
    // something that could stay there. A new kind of option on HttpRequest needs a row here to be
    // covered.
    const Shape shapes[] = {
        {"a plain GET", [](HttpRequest&) {}},
        {"a PUT with a field and a body",
         [](HttpRequest& r) {
             r.method = "PUT";
             r.headers.set("X-Before", "1");
             r.body = toBytes("one");
         }},
        {"a HEAD", [](HttpRequest& r) { r.method = "HEAD"; }},
        {"a range", [](HttpRequest& r) { r.range = HttpRange{2, std::nullopt}; }},
        {"a form",
         [](HttpRequest& r) {
             r.method = "POST";
             r.form = HttpForm{HttpForm::Encoding::Multipart, {{"title", "t"}}, {}};
         }},
        {"an encoded form",
         [](HttpRequest& r) {
             r.method = "POST";
             r.form = HttpForm{HttpForm::Encoding::UrlEncoded, {{"q", "a b"}}, {}};
         }},
        {"an upload from a file",
         [&](HttpRequest& r) {
             r.method = "PUT";
             r.bodyFile = upload;
             r.bodyFileOffset = 2;
         }},
        {"a DELETE with a body",
         [](HttpRequest& r) {
             r.method = "DELETE";
             r.body = toBytes("gone");
         }},
        {"a DELETE", [](HttpRequest& r) { r.method = "DELETE"; }},
        {"no compression", [](HttpRequest& r) { r.acceptCompressed = false; }},
        {"no cookies, a field",
         [](HttpRequest& r) {
             r.useCookies = false;
             r.headers.set("X-Before", "1");
         }},
    };
    // What reached /after, less the addresses the server notes beside it and
    // a form's boundary, which is new each time.
    auto sentToAfter = [&] {
        auto sent = server.requests("/after");
        // A multimap, because a field may occur more than once; its sorted order also makes the
        // comparison independent of the order in which names were sent.
        std::multimap<std::string, std::string> fields;
        // When the count is wrong, the text takes the place of method and body, so the failure
        // message reads "sent 0 times" or "sent 2 times" instead of an index error.
        if (sent.size() != 1u) return std::pair{std::string("sent ") + std::to_string(sent.size()) + " times", fields};
        for (const auto& [name, value] : sent[0].headers) {
            if (name.starts_with("REMOTE_") || name.starts_with("LOCAL_")) continue;
            // Without a boundary find() gives npos, and substr(0, npos) is the whole value, so
            // other fields pass unchanged.
            fields.emplace(name, value.substr(0, value.find("; boundary=")));
        }
        return std::pair{sent[0].method + " " + sent[0].body, fields};
    };
    for (const auto& second : shapes) {
        // The request alone, as a blocking fetch on a worker thread (an engine apart from the main loop's).
        server.clearRequests();
        // Sent from a worker because a blocking fetch drives its own transfers; what it sends is
        // the measure for the pairs below, taken where none of the main loop's handles can play a
        // part.
        std::thread alone([&] {
            Outcome outcome;
            HttpRequest r = at("/after", outcome);
            second.shape(r);
            EXPECT_TRUE(HttpClient::fetch(std::move(r)).ok());
        });
        // The worker has to be done before the server's record is read, and before the main loop
        // sends anything to the same path.
        alone.join();
        const auto expected = sentToAfter();
        // Eleven shapes after eleven shapes, each also after itself: 121 pairs.
        for (const auto& first : shapes) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            server.clearRequests();
            // One after the other, each waited for, so that the handle of the first is free again
            // when the second looks for one.
            for (const auto& [path, shape] : {std::pair{"/before", &first}, std::pair{"/after", &second}}) {
                Outcome outcome;
                HttpRequest r = at(path, outcome);
                shape->shape(r);
                sendAndWait(std::move(r), outcome);
                EXPECT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            }
            EXPECT_EQ(sentToAfter(), expected);
        }
    }

    // A request that follows redirects leaves the next one, which does not, at its own address.
    Outcome followed;
    // "/hop" answers with a redirect to "/after", so the text "after" shows that the redirect was
    // followed.
    HttpRequest r = at("/hop", followed);
    r.followRedirects = true;
    sendAndWait(std::move(r), followed);
    ASSERT_TRUE(followed.response);
    EXPECT_EQ(followed.response->text(), "after");
    Outcome stopped;
    sendAndWait(at("/hop", stopped), stopped);
    ASSERT_TRUE(stopped.response);
    // Asked again without following: the redirect itself is the answer, and the address is still
    // that of the request. A follow option left on the handle would give a 200 from /after.
    EXPECT_EQ(stopped.response->status, 302);
    EXPECT_EQ(stopped.response->url, server.url("/hop"));
}

// Answers each request and closes its connection, with or without saying so:
// the next request needs a new one, whose socket may get the number again.
class ClosesEveryConnection {
public:
    // `saysSo` chooses between a reply with "Connection: close", after which the client knows not
    // to keep the connection, and one without it, where the client keeps a connection that is
    // already going away.
    explicit ClosesEveryConnection(bool saysSo) : saysSo_(saysSo) {
        fd_ = loopbackListener(port_);
        thread_ = std::thread([this] {
            for (;;) {
                int client = ::accept(fd_, nullptr, nullptr);
                // The destructor's shutdown of the listening socket ends up here.
                if (client < 0) return;
                std::string head;
                char buffer[4096];
                // Reads one request's head. The requests sent to this server have no body, so the
                // head is all there is.
                while (head.find("\r\n\r\n") == std::string::npos) {
                    auto n = ::read(client, buffer, sizeof buffer);
                    if (n <= 0) break;
                    head.append(buffer, static_cast<std::size_t>(n));
                }
                const std::string reply = std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n") +
                                          (saysSo_ ? "Connection: close\r\n" : "") + "\r\nok";
                ++connections_;  // before the reply, which the test may count on at once
                (void)!::write(client, reply.data(), reply.size());
                ::close(client);
            }
        });
    }
    // Ending the accept is enough: a connection is closed right after its reply, so the thread
    // doesn't stay in a read on one that the client keeps.
    ~ClosesEveryConnection() {
        ::shutdown(fd_, SHUT_RDWR);  // ends the accept
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int connections() const { return connections_; }

private:
    bool saysSo_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

TEST_F(HttpClientTest, RequestsGoOnWhenEveryConnectionIsClosedAfterItsReply) {
    for (bool saysSo : {true, false}) {
        SCOPED_TRACE(saysSo ? "the server says it closes" : "the server closes without a word");
        ClosesEveryConnection closing(saysSo);
        // Several in a row, because the interesting case starts with the second: it finds the
        // connection of the one before, closed by the server, and perhaps a new socket under the
        // same number.
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            Outcome outcome;
            sendAndWait(requestTo(closing.url(), outcome), outcome);
            ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            EXPECT_EQ(outcome.response->text(), "ok");
        }
        // One accepted connection for each request. A request first written into the closed
        // connection and sent again doesn't raise the number, as that write reaches no accept.
        EXPECT_EQ(closing.connections(), 8);
    }
}

// Nothing of a connection's trust has to be written: HTTPS goes on on a full
// disk and on a read-only home, on the main loop and on a worker thread.
TEST_F(HttpClientTest, HttpsGoesOnOnAFullDiskAndOnAReadOnlyHome) {
    using platform::testing::SmallFilesystem;
    // Where this gives false, nothing below runs: the test fills up the file system and makes it
    // read-only, which mustn't happen to the machine's own.
    if (!platform::testing::onASmallFilesystem()) return;
    server.reply("GET", "/page", Reply::text(200, "hello"));
    // spoil() puts the file system into the bad state and says whether it managed to; mend() takes
    // it back, so that the next row and its copied file start from a writable one.
    struct Case {
        const char* name;
        std::function<bool()> spoil;
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"a full disk", [] { return SmallFilesystem::fill(); }, [] { SmallFilesystem::unfill(); }},
        {"a read-only home", [] { return SmallFilesystem::makeReadOnly(); }, [] { SmallFilesystem::makeWritable(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A CA file of the case's own, put there while the home can be written:
        // the trust it makes is new to the process.
        const fs::path ca = scratch(std::string(c.name) + ".pem");
        // The bundle cache goes by a stamp that holds the file's path, size and time of writing,
        // so a new name means a new bundle. It is therefore put together while the disk is full or
        // read-only and not taken from an earlier test.
        fs::copy_file(sandbox::SandboxCertificates::shared().caFile(), ca, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(c.spoil());
        Outcome outcome;
        HttpRequest r = at("/page", outcome);
        r.tls.extraCaFile = ca;
        sendAndWait(std::move(r), outcome);
        EXPECT_TRUE(outcome.response) << outcome.error.value_or(Error{});
        // A blocking fetch on a worker, its authority by the setting.
        Settings::shared().set("net.extra_ca_file", ca.string());
        // Written by the worker and read after the join, so it needs no lock.
        HttpResult result;
        std::thread worker([&] {
            HttpRequest blocking;
            blocking.url = server.url("/page");
            result = HttpClient::fetch(std::move(blocking));
        });
        worker.join();
        EXPECT_TRUE(result.ok()) << result.error.value_or(Error{});
        // The checks since spoil() are EXPECTs, which let the row go on to this line when they
        // fail; an ASSERT there would leave the file system spoiled for what comes after.
        c.mend();
    }
}

TEST_F(HttpClientTest, CancelReportsCancelledOnce) {
    server.reply("GET", "/slow", Reply::silence());
    Outcome outcome;
    auto task = HttpClient::shared().start(at("/slow", outcome));
    // Waits until the server has the request, so that the cancel meets a transfer under way and
    // not one still in the inbox.
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/slow") == 1; }));
    task->cancel();
    // The second call finds the task cancelled already and must not add a report.
    task->cancel();
    ASSERT_TRUE(waitFor(outcome));
    ASSERT_TRUE(nettest::waitUntilIdle());
    EXPECT_EQ(outcome.reports, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::Cancelled));
    EXPECT_TRUE(task->isFinished());
}

// A reader of the log (the phone's watch of the requests under way) sees a
// request cancelled under way end, however it was cancelled, in one line.
TEST_F(HttpClientTest, ARequestCancelledUnderWayEndsInTheLog) {
    server.reply("GET", "/slow", Reply::silence());
    // The first way still reports the cancel to the handlers, the second drops them unheard; the
    // log has to show the same end for both.
    const std::function<void(HttpTask&)> ways[] = {
        [](HttpTask& task) { task.cancel(); },
        [](HttpTask& task) { task.clearHandlersAndCancel(); },
    };
    // Held by pointer so that the setting can be taken back before the end of the test and the
    // level applied again after that.
    auto debug = std::make_unique<platform::testing::ScopedSetting>("log.level", "debug");
    // The setting alone doesn't reach the logger: the level changes when this is called, here and
    // again at the end.
    Log::applyLevelSetting();
    for (const auto& cancel : ways) {
        platform::testing::LogCapture log;
        Outcome outcome;
        // The server's count runs on over the rounds, so each waits for one more than it found: 1
        // in the first, 2 in the second.
        const std::size_t before = server.requestCount("/slow");
        auto task = HttpClient::shared().start(at("/slow", outcome));
        ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/slow") == before + 1; }));
        // Three cancels in all, the last one of the plain kind after either way; they must still
        // leave one line.
        cancel(*task);
        cancel(*task);
        task->cancel();
        ASSERT_TRUE(nettest::waitUntilIdle());
        // The blank at the end belongs to it: "http 7 " doesn't match a line of request 70.
        const std::string id = "http " + std::to_string(task->identifier()) + " ";
        const std::string text = log.text(), ended = "debug " + id + "cancelled\n";
        EXPECT_NE(text.find(id + "GET "), std::string::npos) << text;
        const auto at = text.find(ended);
        ASSERT_NE(at, std::string::npos) << text;
        // Searches from behind the line found, so both a second "cancelled" and any other later
        // line of this request would be caught.
        EXPECT_EQ(text.find(id, at + ended.size()), std::string::npos) << "logged once, and nothing after it: " << text;
    }
    // The order matters: the override has to be gone before the level is read again, or the logger
    // would stay at debug for later tests.
    debug.reset();
    Log::applyLevelSetting();
}

// The engine looks its transfers over only once one of them may be due or
// one was cancelled: a short wait that starts behind long ones still runs out
// on time, and a cancel among them drops that one alone.
TEST_F(HttpClientTest, AmongLongWaitsAShortOneRunsOutOnTimeAndACancelDropsOnlyItsOwn) {
    server.reply("GET", "/silent", Reply::silence());
    Outcome longFirst, longSecond, shortLast;
    // 20 s is far beyond the length of this test, so neither of these two can run out by itself
    // and be taken for a wrong drop.
    auto longRequest = [&](Outcome& outcome) {
        HttpRequest r = at("/silent", outcome);
        r.idleTimeout = std::chrono::seconds(20);
        return r;
    };
    auto first = HttpClient::shared().start(longRequest(longFirst));
    HttpClient::shared().start(longRequest(longSecond));
    // Both long requests have to be under way first: the engine then has its next look planned for
    // their deadlines, which is what the short one has to bring forward.
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/silent") == 2; }));
    HttpRequest r = at("/silent", shortLast);
    // Due long before the others, so the engine's nextDue_ has to move to an earlier time when
    // this transfer starts. If it stayed, the request would run out some 20 s late.
    r.idleTimeout = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    HttpClient::shared().start(std::move(r));
    ASSERT_TRUE(waitFor(shortLast, std::chrono::seconds(10)));
    // Between the 300 ms it should take and the 20 s it would take behind the long ones, with room
    // for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_TRUE(shortLast.error);
    EXPECT_TRUE(isHttpError(*shortLast.error, HttpErrorCode::TimedOut)) << *shortLast.error;
    EXPECT_FALSE(longFirst.done());
    EXPECT_FALSE(longSecond.done());

    first->cancel();
    ASSERT_TRUE(waitFor(longFirst, std::chrono::seconds(5)));
    ASSERT_TRUE(longFirst.error);
    EXPECT_TRUE(isHttpError(*longFirst.error, HttpErrorCode::Cancelled)) << *longFirst.error;
    // Gives a wrongly dropped neighbour the time to report before the check that it hasn't.
    platform::RunLoop::main().runFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(longSecond.done());
    // The one left is longSecond: the short one ran out and the first was cancelled.
    EXPECT_EQ(HttpClient::shared().requestsInFlight(), 1u);
    // Ends the last request here, because its handlers write to an Outcome on this stack; it also
    // shows that the request was still alive and reports once.
    HttpClient::shared().cancelAll();
    ASSERT_TRUE(nettest::waitUntilIdle());
    EXPECT_EQ(longSecond.reports, 1);
}

TEST_F(HttpClientTest, ClearHandlersAndCancelReportsNothingAndReleasesTheHandlers) {
    server.reply("GET", "/slow", Reply::silence());
    // Two owners while the request runs, this variable and the handler's capture.
    auto held = std::make_shared<int>(7);  // what a handler keeps alive (a sender, a screen)
    Outcome outcome;
    HttpRequest r = at("/slow", outcome);
    r.onProgress = [held](const HttpProgress&) {};
    auto task = HttpClient::shared().start(std::move(r));
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/slow") == 1; }));
    task->clearHandlersAndCancel();
    // Looked at before the loop has run again: the handlers are released within the call, so a
    // caller may destroy what they refer to right after it.
    EXPECT_EQ(held.use_count(), 1);

    ASSERT_TRUE(nettest::waitUntilIdle());
    // A request after it completes normally; by then the cancelled one is long gone.
    Outcome after;
    server.reply("GET", "/fast", Reply::text(200, "ok"));
    sendAndWait(at("/fast", after), after);
    EXPECT_TRUE(after.response);
    EXPECT_EQ(outcome.reports, 0);
}

TEST_F(HttpClientTest, CancelAfterTheOutcomeKeepsIt) {
    server.reply("GET", "/quick", Reply::text(200, "done"));
    Outcome outcome;
    auto task = HttpClient::shared().start(at("/quick", outcome));
    // Waits for the task and not for the outcome: the task is finished as soon as its result
    // stands, while the handler may still be waiting for its turn on the loop.
    ASSERT_TRUE(platform::testing::waitFor([&] { return task->isFinished(); }));
    task->cancel();  // the completion is already on its way
    ASSERT_TRUE(waitFor(outcome));
    EXPECT_TRUE(outcome.response);
    EXPECT_EQ(outcome.reports, 1);
}

// A request started from a completion handler goes out in the turn that
// delivered the completion: the loop's next handler finds it already sent.
TEST_F(HttpClientTest, ARequestStartedFromACompletionGoesOutBeforeTheLoopsNextHandler) {
    server.reply("GET", "/first", Reply::text(200, "one"));
    // Shared with the route's handler, which runs on a thread of the server and may outlast this
    // test's variables. The promise can be fulfilled once, so the route is meant for one request.
    auto arrived = std::make_shared<std::promise<void>>();
    server.route("GET", "/next", [arrived](const httplib::Request&, httplib::Response& response) {
        arrived->set_value();
        response.set_content("two", "text/plain");
    });
    Outcome first, next;
    // Empty until the posted handler has run, so the last check tells "not sent" from "not run".
    std::optional<bool> sentBeforeTheNextHandler;
    HttpRequest r = at("/first", first);
    // The capture is initialised before the assignment takes place, so the recording handler is
    // moved into the lambda first and the member can then be replaced by it.
    r.onCompletion = [&, record = std::move(r.onCompletion)](const HttpResponse& response) {
        record(response);
        // Queued ahead of anything that starting the next request could post.
        RunLoop::main().post([&, sent = arrived->get_future().share()] {
            // Blocks the main loop on purpose. As long as it waits nothing else runs there, so a
            // request that still needed a later pass of the loop could not go out, and the wait
            // would end without it.
            sentBeforeTheNextHandler = sent.wait_for(platform::testing::kWaitTimeout) == std::future_status::ready;
        });
        // Started after the post above, so any hand-over that start() itself puts on the loop lies
        // behind the waiting handler.
        HttpClient::shared().start(at("/next", next));
    };
    HttpClient::shared().start(std::move(r));
    ASSERT_TRUE(waitFor(next));
    EXPECT_TRUE(first.response);
    ASSERT_TRUE(next.response) << next.error.value_or(Error{});
    EXPECT_EQ(next.response->text(), "two");
    EXPECT_EQ(sentBeforeTheNextHandler, true);
}

// A handler that starts a request and then runs the loop itself until it
// answers is not left waiting for its own turn to end.
TEST_F(HttpClientTest, AHandlerThatWaitsInTheLoopForTheRequestItStartedGetsItsAnswer) {
    server.reply("GET", "/first", Reply::text(200, "one"));
    server.reply("GET", "/next", Reply::text(200, "two"));
    Outcome first, next;
    std::optional<bool> answeredInside;
    HttpRequest r = at("/first", first);
    r.onCompletion = [&, record = std::move(r.onCompletion)](const HttpResponse& response) {
        record(response);
        HttpClient::shared().start(at("/next", next));
        // Runs the loop from inside a delivery, so the engine's turn is still open while new
        // sockets and timers have to be served. If requests were taken in only at the end of the
        // turn, this would sit out its 5 s and give false.
        answeredInside = RunLoop::main().runUntil([&] { return next.done(); }, std::chrono::seconds(5));
    };
    HttpClient::shared().start(std::move(r));
    // Waits for the handler to have come back from its inner loop; the outcome of the first
    // request is recorded before that and would be too early a sign.
    ASSERT_TRUE(platform::testing::waitFor([&] { return answeredInside.has_value(); }));
    EXPECT_EQ(answeredInside, true);
    ASSERT_TRUE(next.response) << next.error.value_or(Error{});
    EXPECT_EQ(next.response->text(), "two");
}

// Requests that fail at once and start again from their failure handler do
// not hold the loop: its other handlers still run between them.
TEST_F(HttpClientTest, RequestsThatFailAtOnceAndStartAgainLetTheLoopRunItsOtherHandlers) {
    // Stops the chain if the other handler doesn't get its turn, so that the test fails instead of
    // running on for ever.
    constexpr int kCap = 1000;
    bool otherRan = false;
    int failures = 0;
    // A named std::function, so that the failure handler can call it again. It is captured by
    // reference and so has to outlive the last failure, which the wait on requestsInFlight() below
    // sees to.
    std::function<void()> startOne = [&] {
        HttpRequest r;
        // The top-level domain is reserved for names that don't exist, so the request fails
        // without any server.
        r.url = "https://gone.invalid/";
        r.onFailure = [&](const Error&) {
            // Posted once, at the first failure. From then on the chain goes on until this handler
            // has run or the cap is reached.
            if (++failures == 1) RunLoop::main().post([&] { otherRan = true; });
            if (!otherRan && failures < kCap) startOne();
        };
        HttpClient::shared().start(std::move(r));
    };
    startOne();
    ASSERT_TRUE(platform::testing::waitFor([&] { return otherRan && HttpClient::shared().requestsInFlight() == 0; }));
    // Reaching the cap would mean that a thousand failures were handled before the loop came to
    // the one handler posted after the first.
    EXPECT_LT(failures, kCap);
}

TEST_F(HttpClientTest, Redirects) {
    struct Case {
        const char* path;
        bool follow;
        int status;
        const char* finalPath;
        // When set, the request has to fail with this code, and status and finalPath of the row
        // are not looked at.
        std::optional<HttpErrorCode> error;
    } cases[] = {
        {"/redirect?to=/status/200", true, 200, "/status/200", std::nullopt},
        {"/redirect?to=/status/200&status=307", true, 200, "/status/200", std::nullopt},
        {"/redirect?to=/status/200", false, 302, "/redirect?to=/status/200", std::nullopt},
        {"/loop", true, 0, "", HttpErrorCode::TooManyRedirects},
        {"/redirect?to=file:///etc/passwd", true, 0, "", HttpErrorCode::BadRequest},
    };
    // Leads back to itself, so following it can end only at the limit of redirects set below.
    generic.reply("GET", "/loop", Reply::redirect("/loop"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome;
        HttpRequest r = file(c.path, outcome);
        r.followRedirects = c.follow;
        // Enough for the single hop of the rows that arrive, and soon used up by the loop.
        r.maxRedirects = 3;
        sendAndWait(std::move(r), outcome);
        if (c.error) {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(isHttpError(*outcome.error, *c.error)) << *outcome.error;
            // A failed request has no response, so the checks below can't be made.
            continue;
        }
        ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
        EXPECT_EQ(outcome.response->status, c.status);
        // The address of the reply that was delivered: the target after a redirect that was
        // followed, the request's own address otherwise.
        EXPECT_EQ(outcome.response->url, generic.url(c.finalPath));
        if (!c.follow) {
            // A redirect that isn't followed is handed over with its Location, so that the caller
            // can decide about it.
            EXPECT_EQ(outcome.response->headers.value("location"), "/status/200");
        }
    }
}

// What the redirected request took where: a POST with a body and the
// request's own headers to the scripted HTTPS server, answered with a redirect
// to the same origin, to another port of the same host (another origin) or to
// plain HTTP on another host.
TEST_F(HttpClientTest, ARedirectNeverLeadsToPlainHttpNorTakesTheRequestToAnotherOrigin) {
    sandbox::StandInServer::Options plainOptions;
    plainOptions.scheme = sandbox::StandInServer::Scheme::Http;
    // A second loopback address, so that this server differs from the scripted one in host as well
    // as in scheme; `other` differs from it in the port alone.
    plainOptions.host = "127.0.0.2";
    sandbox::StandInServer plain(plainOptions), other;
    // Any of the three can be the target of a row, and "*" takes the request with whatever method
    // it arrives.
    for (auto* s : {&server, &plain, &other}) s->reply("*", "/target", Reply::text(200, "arrived"));
    plain.start();
    other.start();
    enum class Where { Same, OtherOrigin, PlainHttp };
    // The rows spell out the rule: plain HTTP is refused whatever the status. On another origin
    // 301 and 302 go on as a GET without body or own headers, while 307 and 308, which ask for the
    // same request again, are refused. On the same origin the request's headers go along.
    struct Case {
        const char* name;
        const char* method;
        int status;
        Where where;
        // Three states: the two explicit ones, and none, which leaves the field untouched and so
        // tests what a request does by default.
        std::optional<bool> follow;  // none: the request's default
        int finalStatus;             // 0: fails with RedirectRefused
        const char* arrivedAs;       // the method the target saw; null: it saw nothing
    } cases[] = {
        {"307 POST to plain HTTP on another host", "POST", 307, Where::PlainHttp, true, 0, nullptr},
        {"302 GET to plain HTTP on another host", "GET", 302, Where::PlainHttp, true, 0, nullptr},
        {"302 GET to another origin", "GET", 302, Where::OtherOrigin, true, 200, "GET"},
        {"301 POST to another origin goes as a bare GET", "POST", 301, Where::OtherOrigin, true, 200, "GET"},
        {"307 POST to another origin", "POST", 307, Where::OtherOrigin, true, 0, nullptr},
        {"308 GET to another origin", "GET", 308, Where::OtherOrigin, true, 0, nullptr},
        {"307 POST on the same origin keeps all", "POST", 307, Where::Same, true, 200, "POST"},
        {"303 POST on the same origin becomes a GET", "POST", 303, Where::Same, true, 200, "GET"},
        {"308 GET on the same origin", "GET", 308, Where::Same, true, 200, "GET"},
        {"a request follows none unless it asks", "POST", 307, Where::PlainHttp, std::nullopt, 307, nullptr},
        {"nor where it says no", "GET", 302, Where::Same, false, 302, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* s : {&server, &plain, &other}) s->clearRequests();
        // Where the redirect points, and so also the server whose record is checked at the end.
        auto* target = c.where == Where::Same ? &server : c.where == Where::OtherOrigin ? &other : &plain;
        server.reply("*", "/go", Reply::redirect(target->url("/target"), c.status));
        Outcome outcome;
        HttpRequest r = at("/go", outcome);
        r.method = c.method;
        // A GET goes without a body; the text stands for something that mustn't turn up at a
        // stranger.
        if (std::string(c.method) == "POST") r.body = toBytes("code=123456");
        r.headers.set("cellphone", "13800000000");
        r.headers.set("citycode", "0571");
        // Set by hand as ordinary headers, so it is the client and not the cookie store that has
        // to hold them back.
        r.headers.set("Cookie", "session=secret");
        r.headers.set("Authorization", "Bearer secret");
        r.useCookies = false;  // the shared jar may hold cookies of the host from other tests
        if (c.follow) r.followRedirects = *c.follow;
        sendAndWait(std::move(r), outcome);
        if (c.finalStatus == 0) {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::RedirectRefused)) << *outcome.error;
        } else {
            ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            EXPECT_EQ(outcome.response->status, c.finalStatus);
            // 200 is reached only by following, so the address must be the target's; the other
            // statuses are redirects delivered as they came, from "/go".
            EXPECT_EQ(outcome.response->url, c.finalStatus == 200 ? target->url("/target") : server.url("/go"));
        }
        // Read for the refused rows too: it is the target's record, and not the client's error,
        // that proves nothing was sent there.
        const auto arrived = target->requests("/target");
        if (!c.arrivedAs) {
            EXPECT_TRUE(arrived.empty());
            continue;
        }
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].method, c.arrivedAs);
        const bool ownOrigin = c.where == Where::Same;
        // The body survives only where origin and method both stay: after the 303 on the same
        // origin the headers are still there, but the GET has no body.
        const bool keepsBody = ownOrigin && std::string(c.arrivedAs) == "POST";
        EXPECT_EQ(arrived[0].body, keepsBody ? "code=123456" : "");
        for (const char* name : {"cellphone", "citycode", "Cookie", "Authorization"})
            EXPECT_EQ(arrived[0].hasHeader(name), ownOrigin) << name;
    }
}

// The sanitizers keep freed memory resident (AddressSanitizer's quarantine,
// ThreadSanitizer's allocator), so the process's resident size tells nothing
// of what a request kept there.
constexpr bool kFreedMemoryStaysResident = platform::kAddressSanitizer || platform::kThreadSanitizer;

// Resident memory of this process, in bytes.
std::uint64_t residentBytes() {
    // The first two numbers of the file are the total and the resident size, both counted in
    // pages; the rest is not read.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    // Pages to bytes: 1000 resident pages of 4096 bytes are 4,096,000 bytes.
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// A 100 MB answer was read whole into memory. Each kind of reply kept in
// memory has its bound, and the transfer stops as soon as it is passed,
// whether the length is announced or not; what stays under it arrives.
// "/huge": 100 MiB, chunked, or with its Content-Length under "?announced=1";
// how many bytes it sent goes to `sent` when given.
constexpr std::size_t kHuge = 100u << 20;
// The server runs in the process whose memory the test measures, so the body must not exist as a
// whole on this side either: one piece of 64 KiB is sent 1600 times.
void routeHuge(sandbox::StandInServer& server, std::shared_ptr<std::atomic<std::size_t>> sent = nullptr) {
    auto piece = std::make_shared<const std::string>(64 * 1024, 'x');
    server.route("GET", "/huge", [piece, sent](const httplib::Request& req, httplib::Response& res) {
        auto provide = [piece, sent](std::size_t offset, httplib::DataSink& sink) {
            // The chunked form has no length to stop at, so the end has to be told with done().
            // With an announced length the server stops asking by itself.
            if (offset >= kHuge) {
                sink.done();
                return true;
            }
            const std::size_t n = std::min(piece->size(), kHuge - offset);
            // Noted before the write, so the number covers the piece that was offered last, even
            // when the client has gone and the write fails.
            if (sent) *sent = offset + n;
            // write() gives false once the connection is gone, which ends the sending; that is how
            // a client that stops reading keeps the count low.
            return sink.write(piece->data(), n);
        };
        if (req.has_param("announced"))
            res.set_content_provider(kHuge, "application/json",
                                     [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) { return provide(offset, sink); });
        else
            res.set_chunked_content_provider("application/json", provide);
    });
}

TEST_F(HttpClientTest, AReplyLongerThanTheBoundOfItsKindFailsAndIsNotReadOn) {
    routeHuge(server);
    server.reply("GET", "/small", Reply::text(200, std::string(3000, 'y')));
    struct Case {
        const char* path;
        HttpReplyKind kind;
        // Null where the bound built into the client for that kind is tested.
        const char* setting;  // overridden to 2000 bytes
        bool fails;
    } cases[] = {
        {"/huge", HttpReplyKind::Message, nullptr, true},
        {"/huge?announced=1", HttpReplyKind::Message, nullptr, true},
        {"/huge", HttpReplyKind::Other, nullptr, true},
        {"/huge?announced=1", HttpReplyKind::Picture, nullptr, true},
        {"/huge", HttpReplyKind::Page, nullptr, true},
        {"/small", HttpReplyKind::Message, nullptr, false},
        {"/small", HttpReplyKind::Message, "net.max_message_reply_bytes", true},
        {"/small", HttpReplyKind::Picture, "net.max_message_reply_bytes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(static_cast<int>(c.kind)) + (c.setting ? c.setting : ""));
        std::optional<platform::testing::ScopedSetting> bound;
        // Lives to the end of this round, so the override ends with it, also when an ASSERT leaves
        // the test.
        if (c.setting) bound.emplace(c.setting, "2000");
        // Taken in each round, since what earlier rounds left resident must not count against this
        // one.
        const auto before = residentBytes();
        Outcome outcome;
        HttpRequest r = at(c.path, outcome);
        r.replyKind = c.kind;
        sendAndWait(std::move(r), outcome);
        if (!kFreedMemoryStaysResident) {
            // 64 MiB of growth are allowed, for buffers and the servers' own use; the body of 100
            // MiB held as a whole would go past it.
            EXPECT_LT(residentBytes(), before + (64u << 20)) << "resident memory grew by " << (residentBytes() - before);
        }
        if (!c.fails) {
            ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            // With the bound of messages at 2000 bytes, the reply of 3000 fails as a Message but
            // arrives whole as a Picture: a setting reaches its own kind alone.
            EXPECT_EQ(outcome.response->body.size(), 3000u);
            continue;
        }
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::ReplyTooLarge)) << *outcome.error;
    }
    // A stream to a file, a sink or onData is the caller's to bound: a download goes on.
    Outcome saved;
    HttpRequest download = at("/huge", saved);
    download.replyKind = HttpReplyKind::Message;
    // Far below the 100 MiB that follow. The bound is for replies kept in memory, so the download
    // must get past it untouched.
    download.maxReplyBytes = 1000;
    download.download.emplace();
    download.download->destination = scratch("huge.bin");
    sendAndWait(std::move(download), saved);
    ASSERT_TRUE(saved.response) << saved.error.value_or(Error{});
    EXPECT_EQ(fs::file_size(scratch("huge.bin")), kHuge);
    fs::remove(scratch("huge.bin"));
}

TEST_F(HttpClientTest, ADownloadPastItsBoundFailsAndLeavesNoFileAsIfWhole) {
    auto sent = std::make_shared<std::atomic<std::size_t>>(0);
    routeHuge(server, sent);
    // 1 MiB, about a hundredth of the body, so that stopping at the bound and reading to the end
    // are easy to tell apart.
    constexpr std::uint64_t kBound = 1u << 20;
    struct Case {
        const char* path;
        bool bySetting;  // the bound from "net.max_download_bytes", not the request
        bool resume;
    } cases[] = {
        {"/huge", false, false},             // an endless body, as far as the bound goes
        {"/huge?announced=1", false, false},  // refused at its length
        {"/huge", true, false},
        {"/huge?announced=1", true, true},
    };
    const fs::path dest = scratch("bounded.bin");
    fs::path temp = dest;
    // Appends to the name itself, "bounded.bin" to "bounded.bin.temp", where /= would make a path
    // inside it. This is the name the client gives to the file it writes until the download is
    // whole.
    temp += ".temp";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.bySetting ? " by the setting" : "") + (c.resume ? " resumable" : ""));
        std::optional<platform::testing::ScopedSetting> bound;
        if (c.bySetting) bound.emplace("net.max_download_bytes", std::to_string(kBound));
        *sent = 0;
        Outcome outcome;
        HttpRequest r = at(c.path, outcome);
        r.download = HttpDownload{dest, {}, c.resume, nullptr};
        // Left unset in the rows by setting, so that the setting is what decides.
        if (!c.bySetting) r.download->maxBytes = kBound;
        sendAndWait(std::move(r), outcome);
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::ReplyTooLarge)) << *outcome.error;
        EXPECT_FALSE(fs::exists(dest));
        EXPECT_FALSE(fs::exists(temp));  // a resumable one too: nothing was written of a length past the bound
        // The transfer stopped: the server was not read to its end.
        EXPECT_LT(sent->load(), kHuge / 2);
        // Nothing happens if it isn't there. If a check above did fail, this keeps a left-over
        // part from being resumed by the next row.
        fs::remove(temp);
    }
    // Within the bound, the whole file.
    server.reply("GET", "/small", Reply::text(200, std::string(3000, 'y')));
    Outcome small;
    HttpRequest r = at("/small", small);
    r.download = HttpDownload{dest, {}, false, nullptr};
    // Exactly the size of the body: the bound is the largest length that still passes.
    r.download->maxBytes = 3000;
    sendAndWait(std::move(r), small);
    ASSERT_TRUE(small.response) << small.error.value_or(Error{});
    EXPECT_EQ(fs::file_size(dest), 3000u);
    fs::remove(dest);
}

TEST_F(HttpClientTest, ADownloadLongerThanTheRoomOnTheDiskFailsBeforeWriting) {
    if (!platform::testing::onASmallFilesystem()) return;
    auto sent = std::make_shared<std::atomic<std::size_t>>(0);
    // The body of 100 MiB has to be longer than the room on the small file system, which the
    // checks below count on.
    routeHuge(server, sent);
    const fs::path dest = scratch("room.bin");
    fs::path temp = dest;
    temp += ".temp";
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resumable" : "not resumable");
        Outcome outcome;
        HttpRequest r = at("/huge?announced=1", outcome);
        r.download = HttpDownload{dest, {}, resume, nullptr};
        sendAndWait(std::move(r), outcome);
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::FileError)) << *outcome.error;
        // Tells the refusal at the head from a write that failed later: both are a FileError, and
        // only the text separates them.
        EXPECT_NE(outcome.error->message.find("does not fit"), std::string::npos) << *outcome.error;
        EXPECT_FALSE(fs::exists(dest));
        EXPECT_FALSE(fs::exists(temp));
        // The server stopped far from the end, so the length alone was enough to refuse the body.
        EXPECT_LT(sent->load(), kHuge / 2);
    }
    // An endless body without a length fills the disk and fails; what came is not kept as if whole.
    Outcome endless;
    // No length is announced here, so there is nothing to compare with the free room beforehand,
    // and the failure has to come from writing.
    HttpRequest r = at("/huge", endless);
    r.download = HttpDownload{dest, {}, false, nullptr};
    sendAndWait(std::move(r), endless);
    ASSERT_TRUE(endless.error);
    EXPECT_TRUE(isHttpError(*endless.error, HttpErrorCode::FileError)) << *endless.error;
    EXPECT_FALSE(fs::exists(dest));
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(HttpClientTest, RangeAndDownloadProgress) {
    const std::string data = sandbox::GenericHttpStandIn::payload(300000, "big.bin");
    Outcome outcome;
    HttpRequest r = file("/files/big.bin?size=300000", outcome);
    // Both ends are included: 1000 to 1999 are 1000 bytes, the same as substr(1000, 1000).
    r.range = HttpRange{1000, 1999};
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->status, 206);
    EXPECT_EQ(outcome.response->headers.value("Content-Range"), "bytes 1000-1999/300000");
    EXPECT_EQ(outcome.response->text(), data.substr(1000, 1000));

    std::vector<HttpProgress> reports;
    Outcome whole;
    HttpRequest w = file("/files/big.bin?size=300000&chunk=50000&pause=20", whole);
    w.onProgress = [&](const HttpProgress& p) { reports.push_back(p); };
    sendAndWait(std::move(w), whole);
    ASSERT_TRUE(whole.response);
    // The body comes in six pieces with pauses between them, but pieces may be reported together,
    // so the exact number is left open.
    ASSERT_GE(reports.size(), 2u);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].received, reports[i - 1].received);
    // The last report has to cover the whole body; a caller that shows a bar would otherwise see
    // it stop short of its end.
    EXPECT_EQ(reports.back().received, 300000u);
    EXPECT_EQ(reports.back().expectedReceive, 300000u);
}

TEST_F(HttpClientTest, StreamsTheBodyToOnData) {
    std::string streamed;
    int chunks = 0;
    Outcome outcome;
    HttpRequest r = file("/files/stream.bin?size=200000&chunk=40000&pause=5", outcome);
    // With this handler set the body is passed on in pieces and not collected, which is why the
    // response's own body is empty below.
    r.onData = [&](const Bytes& chunk) {
        EXPECT_FALSE(outcome.done());  // every piece comes before the completion
        streamed += toString(chunk);
        ++chunks;
    };
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response);
    EXPECT_TRUE(outcome.response->body.empty());
    // How the pieces are cut is up to the network and the client, so what counts is that joined in
    // order they give the whole.
    EXPECT_GE(chunks, 1);
    EXPECT_EQ(streamed, sandbox::GenericHttpStandIn::payload(200000, "stream.bin"));
}

TEST_F(HttpClientTest, ABodySinkTakesThePiecesAndProgressTellsOfThem) {
    std::string sunk;
    std::uint64_t heard = 0;
    bool onMainLoop = true, dataHeard = false;
    Outcome outcome;
    HttpRequest r = file("/files/sink.bin?size=200000&chunk=40000&pause=5", outcome);
    r.bodySink = [&](const std::uint8_t* data, std::size_t size) {
        // Once false it stays false, so a single call away from the main thread is enough to fail
        // the check at the end.
        onMainLoop = onMainLoop && RunLoop::isMainThread();
        sunk.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    // Set beside the sink to show which one wins: the sink takes the bytes and this handler hears
    // nothing.
    r.onData = [&](const Bytes&) { dataHeard = true; };
    r.onProgress = [&](const HttpProgress& p) {
        // The sink gets a piece before the progress that includes it is told, so a listener may
        // read as far as the number says.
        EXPECT_LE(p.received, sunk.size());  // never told of more than the sink took
        heard = p.received;
    };
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_TRUE(outcome.response->body.empty());
    EXPECT_FALSE(dataHeard);
    EXPECT_TRUE(onMainLoop);
    EXPECT_EQ(heard, 200000u);
    EXPECT_EQ(sunk, sandbox::GenericHttpStandIn::payload(200000, "sink.bin"));

    // A sink that refuses fails the request, and a cancelled request's sink
    // hears no more, though the rest of the body is already there to read.
    for (bool refuse : {true, false}) {
        std::size_t calls = 0;
        Outcome stopped;
        // Declared before the request because the sink refers to it. It is assigned when start()
        // returns, and the first piece comes later, when the wait below runs the loop.
        std::shared_ptr<HttpTask> task;
        // Large enough to arrive in many pieces, so that a second call of the sink would be sure
        // to come if the transfer went on.
        HttpRequest s = file("/files/stop.bin?size=4000000", stopped);
        s.bodySink = [&](const std::uint8_t*, std::size_t) {
            if (++calls == 1 && !refuse) task->cancel();
            return !refuse;
        };
        task = HttpClient::shared().start(std::move(s));
        ASSERT_TRUE(waitFor(stopped));
        ASSERT_TRUE(nettest::waitUntilIdle());
        ASSERT_TRUE(stopped.error) << refuse;
        EXPECT_TRUE(isHttpError(*stopped.error, refuse ? HttpErrorCode::FileError : HttpErrorCode::Cancelled));
        // Refusing and cancelling both take effect with the piece in hand: no further one is
        // passed on, even if it has been received.
        EXPECT_EQ(calls, 1u) << refuse;
    }
}

TEST_F(HttpClientTest, DownloadsIntoAFileThroughItsTemporary) {
    const fs::path dest = scratch("d.bin");
    Outcome outcome;
    HttpRequest r = file("/files/d.bin?size=100000", outcome);
    // Called with the head, before any of the body, so status and headers are there and the body
    // is still empty.
    r.onResponse = [&](const HttpResponse& head) {
        EXPECT_EQ(head.status, 200);
        EXPECT_TRUE(head.body.empty());
    };
    // The third value says whether a part left from an earlier try is continued, the fourth can
    // name the file from the reply's head; null leaves the destination as given.
    r.download = HttpDownload{dest, {}, false, nullptr};
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_EQ(outcome.response->file, dest);
    EXPECT_TRUE(outcome.response->body.empty());
    EXPECT_EQ(readFile(dest), sandbox::GenericHttpStandIn::payload(100000, "d.bin"));
    // The bytes were written to the temporary file, which takes the destination's name at the end,
    // so a file under the final name is a whole one.
    EXPECT_FALSE(fs::exists(scratch("d.bin.temp")));

    // Cut short, a resumable download keeps what came in its temporary file,
    // and the next try continues from there.
    const fs::path cutDest = scratch("cut.bin");
    Outcome cut;
    // The server announces 10000 bytes and breaks off after 3000, so the client can tell the body
    // is short and reports a failure.
    HttpRequest c = file("/files/cut.bin?size=10000&cut=3000", cut);
    c.download = HttpDownload{cutDest, {}, true, nullptr};
    sendAndWait(std::move(c), cut);
    ASSERT_TRUE(cut.error);
    EXPECT_FALSE(fs::exists(cutDest));
    const std::string data = sandbox::GenericHttpStandIn::payload(10000, "cut.bin");
    EXPECT_EQ(readFile(scratch("cut.bin.temp")), data.substr(0, 3000));
    Outcome rest;
    HttpRequest again = file("/files/cut.bin?size=10000", rest);
    // Resuming is asked for again: the part of 3000 bytes is found by its name, beside the same
    // destination.
    again.download = HttpDownload{cutDest, {}, true, nullptr};
    sendAndWait(std::move(again), rest);
    ASSERT_TRUE(rest.response) << rest.error.value_or(Error{});
    // Only the remaining 7000 bytes were fetched; the comparison after it shows that the two parts
    // meet without a gap or an overlap.
    EXPECT_EQ(rest.response->resumedFrom, 3000u);
    EXPECT_EQ(readFile(cutDest), data);
}

TEST_F(HttpClientTest, ResumesATemporaryFileOnlyFromTheSameOffset) {
    const std::string data = sandbox::GenericHttpStandIn::payload(100000, "r.bin");
    const fs::path dest = scratch("r.bin");
    fs::path temp = dest;
    temp += ".temp";
    // Plays the part of an earlier try: the first 40000 of 100000 bytes, in the place and under
    // the name where the client looks.
    writeFile(temp, data.substr(0, 40000));

    Outcome outcome;
    HttpRequest r = file("/files/r.bin?size=100000", outcome);
    r.download = HttpDownload{dest, {}, true, nullptr};
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    // 206 and not 200: the server sent the part that was asked for. A 200 would carry the whole
    // body, which can't be appended to what is there.
    EXPECT_EQ(outcome.response->status, 206);
    EXPECT_EQ(outcome.response->resumedFrom, 40000u);
    // An open range from the size of the temporary file to the end.
    EXPECT_EQ(generic.requests("/files/r.bin").back().header("Range"), "bytes=40000-");
    EXPECT_EQ(readFile(dest), data);

    // A server that answers another range: the temporary file is not appended to.
    server.reply("GET", "/wrong", Reply::text(206, "0123456789").withHeader("Content-Range", "bytes 0-9/10"));
    const fs::path other = scratch("w.bin");
    fs::path otherTemp = other;
    otherTemp += ".temp";
    // Three bytes, so the client asks from offset 3 on, while the scripted reply claims to start
    // at 0. Appending it would give a file with the wrong bytes in the middle and no sign of it.
    writeFile(otherTemp, "abc");
    Outcome mismatch;
    HttpRequest m = at("/wrong", mismatch);
    m.download = HttpDownload{other, {}, true, nullptr};
    sendAndWait(std::move(m), mismatch);
    ASSERT_TRUE(mismatch.error);
    EXPECT_TRUE(isHttpError(*mismatch.error, HttpErrorCode::RangeMismatch)) << *mismatch.error;
    EXPECT_FALSE(fs::exists(other));
    // The part is thrown away as well, so the next try starts from the beginning and doesn't run
    // into the same mismatch.
    EXPECT_FALSE(fs::exists(otherTemp));
}

TEST_F(HttpClientTest, FailedOrRefusedDownloadsLeaveTheDestinationAlone) {
    const fs::path dest = scratch("keep.bin");
    struct Case {
        const char* path;
        bool refuse490;
        int status;                          // 0: a failure
        std::optional<HttpErrorCode> error;
        const char* body;
    } cases[] = {
        {"/status/404", false, 404, std::nullopt, "status 404"},          // the error page stays in memory
        {"/status/490", true, 490, std::nullopt, ""},                      // body refused at the head
        {"/files/cut.bin?size=10000&cut=3000", false, 0, HttpErrorCode::ConnectionLost, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Written anew in each row, so that a file damaged by one row doesn't hide or cause a
        // failure in the next.
        writeFile(dest, "old content");
        Outcome outcome;
        HttpRequest r = file(c.path, outcome);
        r.download = HttpDownload{dest, {}, false, nullptr};
        // Asked once the head is there. Refusing the body is no failure: the request completes
        // with its status, an empty body and bodySkipped set.
        if (c.refuse490) r.acceptBody = [](const HttpResponse& head) { return head.status != 490; };
        sendAndWait(std::move(r), outcome);
        if (c.error) {
            ASSERT_TRUE(outcome.error);
            EXPECT_TRUE(isHttpError(*outcome.error, *c.error)) << *outcome.error;
        } else {
            ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
            EXPECT_EQ(outcome.response->status, c.status);
            EXPECT_EQ(outcome.response->text(), c.body);
            // No file is named when nothing was saved, so a caller can tell an error page from a
            // finished download without looking at the status.
            EXPECT_FALSE(outcome.response->file);
            EXPECT_EQ(outcome.response->bodySkipped, c.refuse490);
        }
        // A failure, an error page or a refused body must leave the older file as it was: it is
        // replaced by a whole download or not at all.
        EXPECT_EQ(readFile(dest), "old content");
        EXPECT_FALSE(fs::exists(scratch("keep.bin.temp")));
    }
}

TEST_F(HttpClientTest, DownloadNamedFromTheHead) {
    const fs::path dir = scratch("into");
    fs::create_directories(dir);
    Outcome outcome;
    HttpRequest r = file("/files/named.bin?size=5000&disposition=1", outcome);
    r.download = HttpDownload{dir / "unnamed", {}, false, [dir](const HttpResponse& head) -> std::optional<fs::path> {
                                  // An absent field becomes an empty text, in which the search
                                  // below finds nothing.
                                  auto d = head.headers.value("Content-Disposition").value_or("");
                                  auto at = d.find("filename=");
                                  if (at == std::string::npos) return std::nullopt;
                                  // 9 is the length of "filename=". filename() keeps the last part
                                  // of what the server sent, so "../x.bin" becomes "x.bin" and the
                                  // file stays inside `dir`.
                                  return dir / fs::path(d.substr(at + 9)).filename();
                              }};
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_EQ(outcome.response->file, dir / "named.bin");
    EXPECT_EQ(readFile(dir / "named.bin"), sandbox::GenericHttpStandIn::payload(5000, "named.bin"));
    // The name given beforehand is not used, not even for an empty file, once the head has
    // supplied one.
    EXPECT_FALSE(fs::exists(dir / "unnamed"));
}

TEST_F(HttpClientTest, GzipBodiesArriveInflated) {
    Outcome outcome;
    sendAndWait(file("/files/z.bin?size=50000&gzip=1", outcome), outcome);
    ASSERT_TRUE(outcome.response);
    // The header still tells how the body travelled, although the text is already inflated; a
    // caller must not unpack it again because of it.
    EXPECT_EQ(outcome.response->headers.value("Content-Encoding"), "gzip");
    EXPECT_EQ(outcome.response->text(), sandbox::GenericHttpStandIn::payload(50000, "z.bin"));
}

TEST_F(HttpClientTest, UploadsAFileFromAnOffsetWithProgress) {
    const std::string data = sandbox::GenericHttpStandIn::payload(600000, "up");
    const fs::path source = scratch("up.bin");
    writeFile(source, data);
    server.reply("PUT", "/upload", Reply::text(201, "stored"));
    HttpProgress last;
    Outcome outcome;
    HttpRequest r = at("/upload", outcome);
    r.method = "PUT";
    r.bodyFile = source;
    // Skips the first 1000 of 600000 bytes, as when the server holds them already.
    r.bodyFileOffset = 1000;
    r.onProgress = [&](const HttpProgress& p) { last = p; };
    sendAndWait(std::move(r), outcome);
    ASSERT_TRUE(outcome.response) << outcome.error.value_or(Error{});
    EXPECT_EQ(outcome.response->status, 201);
    EXPECT_EQ(server.requests("/upload").at(0).body, data.substr(1000));
    // Progress counts what this request sends, not the file: 600000 - 1000 = 599000. A caller that
    // shows the whole file has to add the offset.
    EXPECT_EQ(last.sent, 599000u);
    EXPECT_EQ(last.expectedSend, 599000u);
}

TEST_F(HttpClientTest, Forms) {
    const fs::path attachment = scratch("note.txt");
    writeFile(attachment, "file body");

    Outcome multipart;
    HttpRequest m = file("/form", multipart);
    m.method = "POST";
    // The file's entry holds field name, path, file name and type. The name is left empty, and the
    // server sees "note.txt", taken from the path.
    m.form = HttpForm{HttpForm::Encoding::Multipart, {{"title", "a b&c"}}, {{"doc", attachment, "", "text/plain"}}};
    sendAndWait(std::move(m), multipart);
    ASSERT_TRUE(multipart.response);
    Value echoed = Value::parse(multipart.response->text());
    EXPECT_EQ(echoed["fields"]["title"], "a b&c");
    ASSERT_EQ(echoed["files"].size(), 1u);
    EXPECT_EQ(echoed["files"][0]["fileName"], "note.txt");
    EXPECT_EQ(echoed["files"][0]["contentType"], "text/plain");
    EXPECT_EQ(echoed["files"][0]["content"], "file body");

    Outcome encoded;
    HttpRequest u = file("/form", encoded);
    u.method = "POST";
    // The blank, "&", "=" and a letter outside ASCII all have a meaning or no place in this
    // encoding, so they arrive intact only if each was escaped.
    u.form = HttpForm{HttpForm::Encoding::UrlEncoded, {{"q", "a b&c=d"}, {"n", "中"}}, {}};
    sendAndWait(std::move(u), encoded);
    ASSERT_TRUE(encoded.response);
    echoed = Value::parse(encoded.response->text());
    EXPECT_EQ(echoed["contentType"], "application/x-www-form-urlencoded");
    // Compared as a whole, so a field too many, made for instance by an "&" that wasn't escaped,
    // would fail it as well.
    EXPECT_EQ(echoed["fields"], Value({{"n", "中"}, {"q", "a b&c=d"}}));

    Outcome missing;
    HttpRequest x = file("/form", missing);
    x.method = "POST";
    x.form = HttpForm{HttpForm::Encoding::Multipart, {}, {{"doc", scratch("absent.txt"), "", ""}}};
    sendAndWait(std::move(x), missing);
    // An attachment that can't be read fails the request; sending the form without it would look
    // like success to the caller.
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(isHttpError(*missing.error, HttpErrorCode::FileError));
}

TEST_F(HttpClientTest, BlockingFetchOnAWorkerThreadNeedsNoMainLoop) {
    HttpResult result;
    bool handlerOnWorker = false;
    std::thread worker([&] {
        HttpRequest r;
        r.url = generic.url("/status/200");
        r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
        auto me = std::this_thread::get_id();
        // With a blocking fetch the handlers run on the thread that called it, as no loop is
        // running that could take them.
        r.onCompletion = [&, me](const HttpResponse&) { handlerOnWorker = std::this_thread::get_id() == me; };
        result = HttpClient::fetch(std::move(r));
    });
    worker.join();  // the main loop does not run meanwhile
    ASSERT_TRUE(result.ok()) << result.error.value_or(Error{});
    EXPECT_EQ(result.response->status, 200);
    EXPECT_EQ(result.response->text(), "status 200");
    EXPECT_TRUE(handlerOnWorker);

    server.reply("GET", "/silent", Reply::silence());
    HttpResult timedOut;
    std::thread slow([&] {
        HttpRequest r;
        r.url = server.url("/silent");
        r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
        r.idleTimeout = std::chrono::milliseconds(300);
        // Retries work here as on the main loop: one retry makes the two requests counted at the
        // end.
        r.retries = 1;
        timedOut = HttpClient::fetch(std::move(r));
    });
    slow.join();
    ASSERT_TRUE(timedOut.error);
    EXPECT_TRUE(isHttpError(*timedOut.error, HttpErrorCode::TimedOut));
    EXPECT_EQ(server.requestCount("/silent"), 2u);
}

TEST_F(HttpClientTest, BlockingFetchesOfLiveThreadsOneAfterAnotherShareOneConnection) {
    // A pool's workers, alive all along, each fetching in its turn: the
    // connection of the first serves the next, and no worker keeps one (and
    // an engine) of its own.
    server.reply("GET", "/page", Reply::text(200, "page"));
    constexpr int kWorkers = 5;
    std::mutex mutex;
    std::condition_variable changed;
    // The number of the worker whose turn it is; together with `release` it is guarded by `mutex`.
    int turn = 0;
    bool release = false;
    std::vector<HttpResult> results(kWorkers);
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        // The index is captured by value: by reference, the workers would all see the loop's
        // variable change under them.
        workers.emplace_back([&, i] {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return turn == i; });
            // Given up during the fetch, so that the others can go on waiting and checking. Each
            // worker writes to its own element of `results`, which needs no lock.
            lock.unlock();
            HttpRequest r;
            r.url = server.url("/page");
            r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
            results[i] = HttpClient::fetch(std::move(r));
            lock.lock();
            ++turn;
            changed.notify_all();
            // Keeps the thread alive after its fetch. If it ended, the connection might be passed
            // on merely because its owner was gone, and that isn't what is tested.
            changed.wait(lock, [&] { return release; });
        });
    }
    {
        std::unique_lock lock(mutex);
        // All fetches are done and all five threads still live: this is the moment at which the
        // connections are counted.
        changed.wait(lock, [&] { return turn == kWorkers; });
    }
    for (const auto& result : results) EXPECT_TRUE(result.ok()) << result.error.value_or(Error{});
    EXPECT_EQ(server.requestCount("/page"), static_cast<std::size_t>(kWorkers));
    // Counted by the server: five requests over one connection, so each fetch took over what the
    // one before had left.
    EXPECT_EQ(server.openConnections(), 1u);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (auto& worker : workers) worker.join();
}

// This process's own connections to `port` still open, whatever the server did
// with its end (CLOSE_WAIT once the server has closed it).
std::size_t clientConnectionsTo(int port) {
    // The tables are the whole machine's: only this process's sockets count,
    // since another program's connection may come from a port of that number.
    std::set<std::string> ours;
    // With an error code the iterator becomes an empty range when the folder can't be read,
    // instead of throwing.
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code readError;
        const std::string target = std::filesystem::read_symlink(fd.path(), readError).string();
        // The link reads like "socket:[12345]": 8 characters before the number and 1 after it. Of
        // its 14 characters, substr(8, 14 - 9) leaves "12345", the inode number listed in the
        // tables below.
        if (!readError && target.rfind("socket:[", 0) == 0) ours.insert(target.substr(8, target.size() - 9));
    }
    std::size_t count = 0;
    for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        // The first line holds the column titles.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream row(line);
            // Ten columns, of which four are used; the others have to be read to get to the inode.
            // Pairs joined by a colon, like the two queues, are one word each.
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            row >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            // The port stands behind the last colon, in hexadecimal: ":1F90" is 8080.
            const auto remotePort = std::stoi(remote.substr(remote.rfind(':') + 1), nullptr, 16);
            // "01" is an established connection, "08" one whose other side has closed. The
            // server's sockets belong to this process too, but they carry the port as their local
            // one and so don't match.
            if (remotePort == port && (state == "01" || state == "08") && ours.count(inode)) ++count;
        }
    }
    return count;
}

TEST_F(HttpClientTest, ABlockingFetchsEngineLeftIdleClosesItsConnections) {
    // The server closes its end after two idle seconds; an idle engine's
    // connections would stay half closed for good, each a descriptor.
    Settings::shared().set("net.idle_engine_seconds", 1.0);
    server.reply("GET", "/page", Reply::text(200, "page"));
    // Runs each fetch on a thread that is gone when it returns, so a connection still open
    // afterwards is held by the engine and not by the thread.
    auto fetchOnAWorker = [&] {
        HttpResult result;
        std::thread([&] {
            HttpRequest r;
            r.url = server.url("/page");
            r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
            result = HttpClient::fetch(std::move(r));
        }).join();
        return result;
    };
    ASSERT_TRUE(fetchOnAWorker().ok());
    // Right after the fetch the connection has to be there, or its absence later would prove
    // nothing.
    EXPECT_EQ(clientConnectionsTo(server.port()), 1u);
    // Within the limit the next fetch takes the same connection.
    ASSERT_TRUE(fetchOnAWorker().ok());
    // Still one, after a second fetch from another thread: the idle engine was taken up again with
    // its connection.
    EXPECT_EQ(server.openConnections(), 1u);
    // No request is made in the meantime, so the engine has to be ended by the passing of its idle
    // second and not by the next fetch.
    EXPECT_TRUE(platform::testing::waitFor([&] { return clientConnectionsTo(server.port()) == 0; },
                                           std::chrono::seconds(5)));
    // A fetch after it makes a new engine and connection.
    ASSERT_TRUE(fetchOnAWorker().ok());
    EXPECT_EQ(clientConnectionsTo(server.port()), 1u);
}

TEST_F(HttpClientTest, AKeptConnectionTheServerClosedGoesWithTheNextRequestToAnyHost) {
    // curl looks for kept connections that are dead as a transfer starts, at
    // most once a second: one the server closed while the phone made no
    // request is half closed until then, one descriptor of a bounded few.
    server.reply("GET", "/page", Reply::text(200, "page"));
    Outcome first;
    sendAndWait(at("/page", first), first);
    ASSERT_TRUE(first.response) << first.error.value_or(Error{});
    ASSERT_TRUE(nettest::waitUntilIdle());
    // Shows that the connection was kept, seen from the client's side; the server's own count
    // can't tell a socket that this side has yet to close.
    ASSERT_EQ(clientConnectionsTo(server.port()), 1u);
    // The server closes it once idle for its keep-alive time.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.openConnections() == 0; }, std::chrono::seconds(30)));
    // A request to another server drops it, and it is never used again.
    for (int round = 0; round < 20 && clientConnectionsTo(server.port()) > 0; ++round) {
        // Spreads the requests over several seconds, since one that comes too soon after the last
        // look wouldn't lead to another. The loop ends as soon as the old connection is gone.
        RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(300));
        Outcome other;
        // Goes to the generic server, so the connection to the scripted one can only be dropped,
        // not used.
        sendAndWait(file("/files/slow.bin?size=10&chunk=10&pause=0", other), other);
        ASSERT_TRUE(other.response) << other.error.value_or(Error{});
    }
    EXPECT_EQ(clientConnectionsTo(server.port()), 0u);
    Outcome again;
    sendAndWait(at("/page", again), again);
    ASSERT_TRUE(again.response) << again.error.value_or(Error{});
    EXPECT_EQ(again.reports, 1);
    // One new connection and no trace of the old one.
    EXPECT_EQ(clientConnectionsTo(server.port()), 1u);
}

TEST_F(HttpClientTest, ABlockingFetchCanBeCancelledFromAnotherThread) {
    server.reply("GET", "/silent", Reply::silence());
    // Guards `task`, which the worker sets from within fetch() and this thread reads.
    std::mutex mutex;
    std::shared_ptr<HttpTask> task;
    HttpResult result;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        HttpRequest r;
        r.url = server.url("/silent");
        r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
        // The second argument is called with the task when the request starts. fetch() itself
        // returns at the end of the request, so this is the way another thread gets hold of it.
        result = HttpClient::fetch(std::move(r), [&](const std::shared_ptr<HttpTask>& t) {
            std::lock_guard lock(mutex);
            task = t;
        });
        done = true;
    });
    // Once the server has the request, the callback has run and fetch() is waiting for the reply,
    // so the cancel has to wake a thread that is blocked.
    ASSERT_TRUE(platform::testing::waitFor([&] { return server.requestCount("/silent") == 1; }));
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(task);
        task->cancel();
    }
    ASSERT_TRUE(platform::testing::waitFor([&] { return done.load(); }));
    worker.join();
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(isHttpError(*result.error, HttpErrorCode::Cancelled));
}

TEST_F(HttpClientTest, HandlersRunOnTheQueueTheCallerNames) {
    auto queue = Dispatch::serial("http-test");
    // Atomic, because the handlers run on the queue's thread while this one waits for the count.
    std::atomic<int> onQueue{0}, reports{0};
    HttpRequest r;
    r.url = generic.url("/files/q.bin?size=100000&chunk=20000&pause=5");
    r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
    r.queue = queue;
    // Adds 1 when the call runs on the named queue and nothing otherwise.
    r.onData = [&](const Bytes&) { onQueue += queue->isCurrent(); };
    r.onCompletion = [&](const HttpResponse&) {
        onQueue += queue->isCurrent();
        ++reports;
    };
    HttpClient::shared().start(std::move(r));
    ASSERT_TRUE(platform::testing::waitFor([&] { return reports == 1; }));
    // At least one piece of the body and the completion, both on the queue; into how many pieces
    // the body falls is left open.
    EXPECT_GE(onQueue.load(), 2);
    // `reports` goes up before the handler has returned. An empty job, run behind it on the same
    // serial queue, makes sure it has, as the handlers refer to variables of this test.
    queue->sync([] {});
}

TEST_F(HttpClientTest, RefusesWhatCannotBeSentSafely) {
    struct Case {
        const char* name;
        std::string url;
        // Empty in the rows where the address alone is wrong.
        std::string header, value;
        HttpErrorCode error;
    } cases[] = {
        {"line break in a value", generic.url("/echo"), "X-Note", "a\r\nX-Injected: 1", HttpErrorCode::BadRequest},
        {"separator in a name", generic.url("/echo"), "X:Bad", "1", HttpErrorCode::BadRequest},
        {"scheme other than http", "file:///etc/passwd", "", "", HttpErrorCode::BadRequest},
        {"nothing listens", "http://127.0.0.1:1/", "", "", HttpErrorCode::CannotConnect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        generic.clearRequests();
        Outcome outcome;
        HttpRequest r = requestTo(c.url, outcome);
        if (!c.header.empty()) r.headers.set(c.header, c.value);
        sendAndWait(std::move(r), outcome);
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, c.error)) << *outcome.error;
        // Refused before a byte went out: a value with a line break would reach the server as a
        // second header, so the error alone would not be enough.
        EXPECT_EQ(generic.requestCount(), 0u);
    }
}

TEST_F(HttpClientTest, CookiesAreKeptSentAndDeleted) {
    auto& cookies = CookieStore::shared();
    // The store is shared by the process, so cookies of earlier tests are removed to make the
    // exact counts below hold.
    cookies.deleteAll();
    Outcome set;
    sendAndWait(file("/cookies/set?session=abc", set), set);
    ASSERT_TRUE(set.response);
    auto all = cookies.cookies();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "session");
    EXPECT_EQ(all[0].value, "abc");
    // Kept on disk by the time the request has completed, not just in memory.
    ASSERT_TRUE(fs::exists(cookies.jarPath()));
    struct stat st {};
    ASSERT_EQ(::stat(cookies.jarPath().c_str(), &st), 0);
    // The mask leaves the permission bits and drops the file type. Read and write for the owner
    // and nothing for others, since a session cookie is as good as a login.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Outcome echo;
    sendAndWait(file("/cookies", echo), echo);
    EXPECT_EQ(echo.response->text(), "session=abc");

    Outcome without;
    HttpRequest r = file("/cookies", without);
    // Turns off sending the stored cookies for this request; the store itself keeps them.
    r.useCookies = false;
    sendAndWait(std::move(r), without);
    EXPECT_EQ(without.response->text(), "");

    cookies.deleteAll();
    EXPECT_TRUE(cookies.cookies().empty());
    // Deleting all of them takes the file along, so nothing comes back from disk; the request
    // after it shows that curl's side has let go of them too.
    EXPECT_FALSE(fs::exists(cookies.jarPath()));
    Outcome after;
    sendAndWait(file("/cookies", after), after);
    EXPECT_EQ(after.response->text(), "");
}

TEST_F(HttpClientTest, OneCookieIsDeletedAndTheOthersStayAndAreSent) {
    auto& cookies = CookieStore::shared();
    cookies.deleteAll();
    Outcome set;
    sendAndWait(file("/cookies/set?session=abc", set), set);
    ASSERT_TRUE(set.response);
    auto all = cookies.cookies();
    ASSERT_EQ(all.size(), 1u);
    // A copy of a real cookie, so that host and path match the server and the two differ in name,
    // value and httpOnly alone.
    Cookie other = all[0];
    other.name = "keep";
    other.value = "1";
    other.httpOnly = true;
    cookies.setCookie(other);
    ASSERT_EQ(cookies.cookies().size(), 2u);

    // Names one of two cookies of the same host: a deletion that went by the host would take both.
    cookies.deleteCookie(all[0]);
    auto left = cookies.cookies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "keep");
    EXPECT_TRUE(left[0].httpOnly);
    Outcome echo;
    sendAndWait(file("/cookies", echo), echo);
    // What is really sent, and not just what the store lists: the deleted cookie must be gone from
    // the transfers as well.
    EXPECT_EQ(echo.response->text(), "keep=1");
    cookies.deleteAll();
}

}  // namespace

namespace {

// What the request observers are told, in order, as "ID started METHOD URL" and "ID ended HOW STATUS WHY".
class HeardRequests : public RequestObserver {
public:
    // The members are ready before the body runs, so a report may come as soon as the observer is
    // added.
    HeardRequests() { RequestObserver::add(*this); }
    // Taken off the list before the members are destroyed, so no report can reach a mutex or a
    // list that is gone.
    ~HeardRequests() override { RequestObserver::remove(*this); }
    void requestStarted(std::uint64_t id, std::string_view method, std::string_view url) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(fmt::format("{} started {} {}", id, method, url));
    }
    void requestEnded(std::uint64_t id, End how, int status, std::string_view why) override {
        // Indexed by the value of End, so the order must follow that of the enum: a new kind of
        // end needs its name here.
        static const char* const names[] = {"answered", "failed", "cancelled"};
        std::lock_guard lock(mutex_);
        lines_.push_back(fmt::format("{} ended {} {} {}", id, names[static_cast<int>(how)], status, why));
    }
    // Those of request `id`.
    std::vector<std::string> of(std::uint64_t id) const {
        std::lock_guard lock(mutex_);
        // The lines of one request in the order they came, without the number. The blank behind
        // the id is part of the match, so request 7 doesn't collect the lines of 70.
        std::vector<std::string> out;
        for (const auto& line : lines_)
            if (line.rfind(std::to_string(id) + " ", 0) == 0) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace

// At the default level no line of the engine tells a request's start or end:
// the observers hear them all the same, once each, whatever the end.
TEST_F(HttpClientTest, RequestObserversHearEachStartAndEndAtInfoLevel) {
    // Put back at the end of the test, as the logger is shared with the tests that follow.
    const auto level = Log::system().level();
    // At this level the engine's own lines on start and end are left out, so the observers can't
    // depend on them.
    Log::system().set_level(spdlog::level::info);
    HeardRequests heard;
    server.reply("GET", "/held", Reply::text(200, "done"));
    server.reply("GET", "/silent", Reply::silence());

    // Answered, once it is let go: under way until then.
    auto hold = server.holdNext([](const httplib::Request& r) { return r.path == "/held"; });
    Outcome answered;
    // The query is left out of what the observers are told: the address expected below is "/held"
    // without the token.
    auto task = HttpClient::shared().start(at("/held?token=x", answered));
    ASSERT_TRUE(platform::testing::waitFor([&] { return hold->caught(); }));
    // Lets the loop turn while the reply is held back, so that an end reported too early would be
    // in the list by now.
    RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(heard.of(task->identifier()), (std::vector<std::string>{"started GET " + server.url("/held")}));
    hold->release();
    ASSERT_TRUE(waitFor(answered));
    // The line ends in a blank because an answered request has no reason to give: the last field
    // is empty.
    EXPECT_EQ(heard.of(task->identifier()),
              (std::vector<std::string>{"started GET " + server.url("/held"), "ended answered 200 "}));

    // Cancelled while held.
    hold = server.holdNext([](const httplib::Request& r) { return r.path == "/held"; });
    Outcome cancelled;
    task = HttpClient::shared().start(at("/held", cancelled));
    ASSERT_TRUE(platform::testing::waitFor([&] { return hold->caught(); }));
    // The start is heard once; this also makes sure that the last line read below is the end and
    // not the start.
    ASSERT_EQ(heard.of(task->identifier()).size(), 1u);
    task->cancel();
    // Heard within cancel(), before the loop runs again. The status is 0, as no reply had come.
    EXPECT_EQ(heard.of(task->identifier()).back(), "ended cancelled 0 cancelled");
    // Frees the server's thread that still holds the request; the client has given it up already.
    hold->release();
    ASSERT_TRUE(waitFor(cancelled));

    // Given up after its retry: one start for both tries.
    Outcome given;
    HttpRequest r = at("/silent", given);
    r.idleTimeout = std::chrono::milliseconds(300);
    r.retries = 1;
    task = HttpClient::shared().start(std::move(r));
    ASSERT_TRUE(waitFor(given));
    EXPECT_EQ(server.requestCount("/silent"), 2u);
    // The server saw two requests, the observers one: a retry is no new start, and the end tells
    // how many tries there were.
    EXPECT_EQ(heard.of(task->identifier()),
              (std::vector<std::string>{"started GET " + server.url("/silent"),
                                        "ended failed 0 no progress for 300 ms (2 tries)"}));
    ASSERT_TRUE(nettest::waitUntilIdle());
    Log::system().set_level(level);
}
