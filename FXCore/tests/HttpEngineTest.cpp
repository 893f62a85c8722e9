#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "FXCore/X/HttpEngine/FXHTTPClient.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXCore/X/HttpEngine/FXQueuedHTTPTaskManager.h"
#include "FXCore/tests/FXTestSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/generic/GenericHttpStandIn.h"

namespace fs = std::filesystem;

namespace {

// Everything a request reports, in order.
class Recorder : public FXHTTPRequestDelegate {
public:
    // Without a verdict the recorder claims not to handle responses, so the engine judges the
    // status by itself. With one, the engine asks handleResponse and takes the stored answer.
    explicit Recorder(std::optional<bool> verdict = std::nullopt) : verdict_(verdict) {}
    bool respondsToHandleResponse() const override { return verdict_.has_value(); }
    bool handleResponse(const std::shared_ptr<FXHTTPResponse>& r) override {
        // Recorded as a separate event, so a test can check that the verdict was asked for before
        // the outcome arrived.
        events.push_back("head " + std::to_string(r->responseCode()));
        // Dereferencing is valid only while verdict_ holds a value; respondsToHandleResponse tells
        // the engine so beforehand.
        return *verdict_;
    }
    void requestSuccessWithResponse(const std::shared_ptr<FXHTTPRequest>&, const std::shared_ptr<FXHTTPResponse>& r) override {
        events.push_back("success " + std::to_string(r->responseCode()));
        response = r;
        onMain = platform::RunLoop::isMainThread();
    }
    void requestFailWithError(const std::shared_ptr<FXHTTPRequest>&, const platform::Error& e) override {
        events.push_back("fail " + e.domain + " " + std::to_string(e.code));
        error = e;
        onMain = platform::RunLoop::isMainThread();
    }
    void requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>&, std::uint64_t size,
                                          std::uint64_t total) override {
        // Kept apart from events, because the number of reports depends on timing and would upset
        // exact comparisons of the event list.
        progress.emplace_back(size, total);
    }
    // Turns true on either outcome, which makes it the condition that the waits below poll.
    bool ended() const { return response || error; }

    std::vector<std::string> events;
    std::shared_ptr<FXHTTPResponse> response;
    std::optional<platform::Error> error;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    bool onMain = false;

private:
    std::optional<bool> verdict_;
};

// Captures the system log's lines. Loggers are kept for the process, since
// other threads may still hold the one they looked up.
struct LogCapture {
    LogCapture() {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(*out);
        // Only the message itself is written, with no time or level, so text() is empty exactly
        // when nothing was logged.
        sink->set_pattern("%v");
        keep(std::make_shared<spdlog::logger>("capture", sink));
    }
    // The replacement logger has no sinks, so lines logged after the capture ends go nowhere.
    ~LogCapture() { keep(std::make_shared<spdlog::logger>("quiet")); }
    std::string text() const { return out->str(); }
    static void keep(std::shared_ptr<spdlog::logger> logger) {
        // Allocated once and never deleted, so the list and its loggers also outlast the
        // destruction of statics at process exit.
        static auto* kept = new std::vector<std::shared_ptr<spdlog::logger>>();
        kept->push_back(logger);
        platform::Log::setSystem(logger);
    }
    std::shared_ptr<std::ostringstream> out = std::make_shared<std::ostringstream>();
};

// One server lives for the whole suite, while the client is new for each test. SetUp and TearDown
// bracket a test with known settings, since FXHTTPConfig is a single shared instance that would
// carry changes into the next test.
class FXHttpEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox::StandInServer::Options options;
        // Plain http is chosen here so that most tests need no certificate setup; the TLS test
        // starts a second server with default options.
        options.scheme = sandbox::StandInServer::Scheme::Http;
        server = new sandbox::GenericHttpStandIn(options);
        server->start();
    }
    static void TearDownTestSuite() {
        server->stop();
        delete server;
    }
    void SetUp() override {
        // A test run again finds no file of its last run (a cut download's
        // temporary file would be resumed).
        fs::remove_all(platform::testing::testHome() / "http");
        client = FXHTTPClient::clientWithBaseURL(server->baseUrl());
        FXHTTPConfig::getInstance()->setProgressReportType(2);  // every report
    }
    void TearDown() override {
        FXHTTPConfig::getInstance()->setProgressReportType(0);
        // Drops codes such as the 490 added by the download test, which would otherwise still stop
        // bodies in later tests.
        FXHTTPConfig::getInstance()->setRejectableStatusCodes({});
    }
    // Sends a request through the fixture's client and waits for its outcome. The default argument
    // is evaluated per call, so each call without a recorder gets a fresh one. If the wait times
    // out, the failure is noted but the recorder is still returned, with response and error both
    // empty.
    std::shared_ptr<Recorder> run(const std::shared_ptr<FXHTTPRequest>& request,
                                  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>()) {
        request->setDelegate(recorder);
        client->doRequest(request);
        EXPECT_TRUE(fxWaitFor([&] { return recorder->ended(); }));
        return recorder;
    }
    // Creates the directory, parents included, below the "http" directory that SetUp deletes, so
    // what a test stores here is gone before the next one starts.
    static std::string folder(const std::string& name) {
        auto dir = platform::testing::testHome() / "http" / name;
        fs::create_directories(dir);
        return dir.string();
    }
    static inline sandbox::GenericHttpStandIn* server = nullptr;
    std::shared_ptr<FXHTTPClient> client;
};

}  // namespace

TEST_F(FXHttpEngine, NumbersRequestsAndJudgesStatuses) {
    // The request counter is the process's: its first number shows only in a process of its own.
    if (!platform::testing::inAProcessOfItsOwn()) return;
    LogCapture log;
    auto notFound = FXHTTPRequest::initWithPath("status/404");
    auto first = client->doRequest(notFound);
    EXPECT_EQ(first, 10000) << "the process-wide counter starts at 10000";
    auto recorder = std::make_shared<Recorder>();
    // Attaching the delegate after doRequest still works: the outcome is delivered on the main
    // thread, which does not get to it until the wait below.
    notFound->setDelegate(recorder);
    ASSERT_TRUE(fxWaitFor([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"fail FXHTTPService 404"});
    EXPECT_TRUE(recorder->onMain);
    // A status judged as failure also ends the request through the cancel path, which leaves this
    // line with the request's id.
    EXPECT_NE(log.text().find("HTTP:cancel request,id=10000"), std::string::npos);
    EXPECT_FALSE(client->taskManager()->isInFlight(first));

    auto partial = FXHTTPRequest::initWithPath("files/p?size=100");
    // Both ends of a byte range are inclusive, so 10-19 asks for ten bytes, matching substr(10,
    // 10) below. The 206 answer counts as success, just as 200 does.
    partial->setValueForHTTPHeaderField(std::string("bytes=10-19"), "Range");
    auto ok = run(partial);
    EXPECT_EQ(ok->events, std::vector<std::string>{"success 206"});
    EXPECT_EQ(platform::toString(ok->response->responseData()), sandbox::GenericHttpStandIn::payload(100, "p").substr(10, 10));
    // Ids are handed out one after the other, so this second request is 10001, and the response
    // carries the id of the request it answers.
    EXPECT_EQ(ok->response->requestId(), first + 1);

    auto held = FXHTTPRequest::initWithPath("redirect?to=/status/200");
    // With redirects off, the 302 itself becomes the final status and is judged a failure. The
    // same path with the default setting ends at the target's 200.
    held->setAutoRedirect(false);
    EXPECT_EQ(run(held)->events, std::vector<std::string>{"fail FXHTTPService 302"});
    EXPECT_EQ(run(FXHTTPRequest::initWithPath("redirect?to=/status/200"))->events,
              std::vector<std::string>{"success 200"});

    // a delegate whose verdict always passes hears every status as success
    auto accepting = run(FXHTTPRequest::initWithPath("status/500"), std::make_shared<Recorder>(true));
    EXPECT_EQ(accepting->events, (std::vector<std::string>{"head 500", "success 500"}));
    EXPECT_EQ(accepting->response->responseString(), "status 500");

    // blocks work like the delegate
    auto viaBlocks = FXHTTPRequest::initWithPath("status/200");
    bool succeeded = false;
    // The response block plays the part of handleResponse: its return value decides whether the
    // success block is called.
    viaBlocks->setResponseBlock([](const std::shared_ptr<FXHTTPResponse>& r) { return r->responseCode() == 200; });
    viaBlocks->setSuccessBlock([&](auto&, auto&) { succeeded = true; });
    client->doRequest(viaBlocks);
    ASSERT_TRUE(fxWaitFor([&] { return succeeded; }));
}

TEST_F(FXHttpEngine, TransportFailuresCarryTheEngineCodes) {
    // Nothing is expected to listen on this port, so connecting fails before any HTTP is spoken.
    // run() would use the fixture's client, so this request is sent and awaited by hand.
    auto refused = FXHTTPClient::clientWithBaseURL("http://127.0.0.1:1");
    auto recorder = std::make_shared<Recorder>();
    auto request = FXHTTPRequest::initWithPath("x");
    request->setDelegate(recorder);
    refused->doRequest(request);
    ASSERT_TRUE(fxWaitFor([&] { return recorder->ended(); }));
    // Transport failures have a domain of their own, unlike the FXHTTPService domain used when a
    // status is judged a failure.
    EXPECT_EQ(recorder->error->domain, kFXHTTPTransportErrorDomain);
    EXPECT_EQ(recorder->error->code, FXHTTPConnectionFailureError);
    EXPECT_EQ(recorder->error->message, "A connection failure occurred");

    // TLS is verified even when the configuration says not to: an unknown CA fails
    sandbox::GenericHttpStandIn tls;
    tls.start();
    // The flag is read when a request is created. The setting is false just long enough to create
    // this one, and the request keeps false after the shared value is put back.
    FXHTTPConfig::getInstance()->setIsValidatesSecureCertificate(false);
    auto secure = FXHTTPRequest::initWithFullPath(tls.url("/status/200"));
    FXHTTPConfig::getInstance()->setIsValidatesSecureCertificate(true);
    EXPECT_FALSE(secure->isValidatesSecureCertificate());
    EXPECT_EQ(run(secure)->error->code, FXHTTPConnectionFailureError);
    // Naming the sandbox's CA file makes the same server acceptable, which shows that the failure
    // above came from the certificate and not from the connection.
    platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    EXPECT_EQ(run(FXHTTPRequest::initWithFullPath(tls.url("/status/200")))->events, std::vector<std::string>{"success 200"});
    // Overrides last for the process, so without this the later tests would run with the extra CA
    // file still set.
    platform::Settings::shared().clearOverrides();
    tls.stop();
}

TEST_F(FXHttpEngine, DownloadsNameTheirFilesSafelyAndMoveThemOnlyWhenWhole) {
    // Each query makes the server send a different Content-Disposition, or none. Only the last
    // path component is used: "dir/sub/name.txt" gives "name.txt" and "../../evil" gives "evil".
    // When nothing usable is left, as with "..", an empty name or no header, a generated name of
    // 32 hex digits is taken instead.
    struct Case {
        std::string query;
        std::string expectName;  // empty: 32 hex digits
    } cases[] = {
        {"&disposition=1", "report.bin"},
        {"&disposition=attachment%3B%20filename%3Ddir%2Fsub%2Fname.txt", "name.txt"},
        {"&disposition=attachment%3B%20filename%3D..", ""},
        {"&disposition=attachment%3B%20filename%3D..%2F..%2Fevil", "evil"},
        {"&disposition=attachment%3B%20filename%3D", ""},
        {"", ""},
    };
    // Iterating by reference matters: &c - cases is the index of the case only while c refers into
    // the array.
    for (const auto& c : cases) {
        // Every case saves into its own directory, named0 to named5, so two cases that end up with
        // the same name cannot hide each other's result.
        auto dir = folder("named" + std::to_string(&c - cases));
        auto download = FXDownloadRequest::initWithPath("files/report.bin?size=300" + c.query);
        download->setSavePath(dir);
        download->setShouldUrlEncode(false);  // the query is written escaped already
        auto recorder = run(download);
        ASSERT_TRUE(recorder->response) << c.query;
        // The save path was set to a directory; once the download is done it holds the full path
        // of the file that was written.
        auto saved = fs::path(download->savePath());
        // The file must lie directly in the chosen directory, which rules out both subdirectories
        // and climbing out through "..".
        EXPECT_EQ(saved.parent_path(), fs::path(dir)) << c.query;
        if (c.expectName.empty())
            EXPECT_TRUE(std::regex_match(saved.filename().string(), std::regex("[0-9a-f]{32}"))) << saved;
        else
            EXPECT_EQ(saved.filename(), c.expectName);
        EXPECT_EQ(platform::Files::readText(saved), sandbox::GenericHttpStandIn::payload(300, "report.bin")) << c.query;
        // The body is collected under the ".temp" name first, and a finished download leaves no
        // such file behind.
        EXPECT_FALSE(fs::exists(saved.string() + ".temp"));
    }

    // to a file path: through "<path>.temp", compressed bodies inflated
    auto file = folder("plain") + "/out.bin";
    auto gz = FXDownloadRequest::initWithPath("files/z?size=5000&gzip=1");
    gz->setSavePath(file);
    gz->setIsAllowCompressResponse(true);
    run(gz);
    // A save path that is not an existing directory is taken as the file itself and stays
    // unchanged.
    EXPECT_EQ(gz->savePath(), file);
    EXPECT_EQ(platform::Files::readText(file), sandbox::GenericHttpStandIn::payload(5000, "z"));

    // a rejectable status stops the body and leaves the file as it was
    FXHTTPConfig::getInstance()->addRejectableStatusCode(490);
    auto keep = folder("reject") + "/existing.bin";
    std::ofstream(keep) << "old content";
    auto rejected = FXDownloadRequest::initWithPath("status/490");
    rejected->setSavePath(keep);
    // The delegate accepts every status, so the request ends in success even though its code is
    // rejectable. The two decisions are separate: the verdict picks the outcome, the code list
    // decides whether the body is taken.
    auto outcome = run(rejected, std::make_shared<Recorder>(true));
    EXPECT_EQ(outcome->events, (std::vector<std::string>{"head 490", "success 490"}));
    EXPECT_TRUE(outcome->response->responseData().empty());
    EXPECT_EQ(platform::Files::readText(keep), "old content");
    auto none = folder("reject") + "/never.bin";
    auto rejectedNew = FXDownloadRequest::initWithPath("status/490");
    rejectedNew->setSavePath(none);
    run(rejectedNew, std::make_shared<Recorder>(true));
    // Where no file existed before, a rejected status must not leave an empty one either.
    EXPECT_FALSE(fs::exists(none));

    // a cut transfer never replaces the destination
    auto cutFile = folder("cut") + "/cut.bin";
    std::ofstream(cutFile) << "previous";
    // The server announces 4000 bytes but breaks off early, so the transfer ends in an error and
    // the earlier content has to survive.
    auto cut = FXDownloadRequest::initWithPath("files/c?size=4000&cut=1000");
    cut->setSavePath(cutFile);
    EXPECT_TRUE(run(cut)->error);
    EXPECT_EQ(platform::Files::readText(cutFile), "previous");
}

TEST_F(FXHttpEngine, PausedDownloadsResumeFromTheirTemporaryFile) {
    auto file = folder("resume") + "/big.bin";
    // 200000 bytes in chunks of 20000 make ten chunks with a pause between them, which leaves time
    // to stop the transfer part way.
    auto download = FXDownloadRequest::initWithPath("files/big?size=200000&chunk=20000&pause=20");
    download->setSavePath(file);
    auto recorder = std::make_shared<Recorder>();
    download->setDelegate(recorder);
    auto id = client->doRequest(download);
    // Pausing earlier could leave nothing to resume from. The wait needs a first progress report
    // and also bytes that have reached the temporary file.
    ASSERT_TRUE(fxWaitFor([&] { return !recorder->progress.empty() && fs::exists(file + ".temp") && fs::file_size(file + ".temp") > 0; }));
    client->pauseRequestWithID(id);
    EXPECT_TRUE(client->taskManager()->isPaused(id));
    auto kept = fs::file_size(file + ".temp");
    client->resumeRequestWithID(id);
    // The original id and delegate stay in use after resuming, so the same recorder hears the end.
    ASSERT_TRUE(fxWaitFor([&] { return recorder->ended(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(recorder->response) << recorder->error->message;
    EXPECT_EQ(recorder->response->requestId(), id);
    // 206 rather than 200 shows that the server sent just the remainder and not the whole file
    // again.
    EXPECT_EQ(recorder->response->responseCode(), 206);
    auto whole = platform::Files::readText(file).value_or("");
    EXPECT_EQ(whole.size(), 200000u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 200000
    // characters.
    EXPECT_TRUE(whole == sandbox::GenericHttpStandIn::payload(200000, "big")) << "resumed file differs";
    EXPECT_GT(kept, 0u);
    // Progress counts the whole file, including the part fetched before the pause; it does not
    // restart at zero or shrink to the remainder.
    EXPECT_EQ(recorder->progress.back(), (std::pair<std::uint64_t, std::uint64_t>{200000, 200000}));
    auto requests = server->requests("/files/big");
    std::smatch range;
    // The last recorded request is the resumed one. Its header is stored in a variable because the
    // match results point into that string.
    auto header = requests.back().header("Range");
    // The range has a start and no end, so the server sends everything from that offset onwards.
    ASSERT_TRUE(std::regex_match(header, range, std::regex(R"(bytes=(\d+)-)"))) << header;
    EXPECT_GE(std::stoull(range[1]), kept);  // what the stopped transfer still flushed counts too
    EXPECT_FALSE(client->taskManager()->isPaused(id));

    // pausing what is not in flight, or resuming what is not paused, does nothing
    LogCapture log;
    client->pauseRequestWithID(id);
    client->resumeRequestWithID(id);
    EXPECT_EQ(log.text(), "");
}

TEST_F(FXHttpEngine, UploadsStartAtTheirRangeAndFormsPostTheirParts) {
    auto path = folder("upload") + "/body.bin";
    std::string content;
    // The letters repeat every 26 bytes, so most wrong offsets show up in the comparison. Offset
    // 1000 falls on 'm', since 1000 % 26 is 12.
    for (int i = 0; i < 3000; ++i) content += static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << content;
    auto upload = FXUploadRequest::initWithPath("echo");
    upload->setFile(path);
    // The range is a start offset: the first 1000 bytes are skipped and the remaining 2000 are
    // sent.
    upload->setRange(1000);
    auto recorder = run(upload, std::make_shared<Recorder>(true));
    auto echoed = platform::Value::parse(recorder->response->responseData());
    EXPECT_EQ(echoed["method"], "POST");
    EXPECT_EQ(echoed["body"], content.substr(1000));
    ASSERT_FALSE(recorder->progress.empty());
    // Skipped bytes count as already sent. Reports therefore begin at 1000 or more and end at 3000
    // of 3000, not at 2000 of 2000.
    EXPECT_GE(recorder->progress.front().first, 1000u);
    EXPECT_EQ(recorder->progress.back(), (std::pair<std::uint64_t, std::uint64_t>{3000, 3000}));

    auto fromMemory = FXUploadRequest::initWithPath("echo");
    fromMemory->setPostData(platform::toBytes("0123456789"));
    // The offset applies to a body held in memory as well: starting at 4, "0123456789" is sent as
    // "456789".
    fromMemory->setRange(4);
    fromMemory->setShouldKeepRequestBody(false);
    auto memory = run(fromMemory, std::make_shared<Recorder>(true));
    EXPECT_EQ(platform::Value::parse(memory->response->responseData())["body"], "456789");
    // The body is released once the request is over, because keeping it was switched off above.
    EXPECT_TRUE(fromMemory->postData().empty());

    auto form = FXFormRequest::initWithPath("form");
    // The server sees the name given here, "body.txt", and not the "body.bin" the file has on
    // disk.
    form->addFileWithFileNameAndContentTypeForKey(path, "body.txt", "text/plain", "attachment");
    form->addPostValueForKey("hello world", "greeting");
    auto posted = run(form);
    auto parts = platform::Value::parse(posted->response->responseData());
    EXPECT_EQ(parts["fields"]["greeting"], "hello world");
    EXPECT_EQ(parts["files"][0]["fileName"], "body.txt");
    EXPECT_EQ(parts["files"][0]["size"], 3000);

    auto missing = FXFormRequest::initWithPath("form");
    // A file that cannot be found is reported through the delegate like any other transport
    // failure.
    missing->addFileForKey(path + ".gone", "attachment");
    auto failed = run(missing);
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->domain, kFXHTTPTransportErrorDomain);
}

TEST_F(FXHttpEngine, CancelAllSilencesEveryRequestAndTheEngineGoesOn) {
    auto manager = FXHTTPTaskManager::getInstance();
    std::vector<std::shared_ptr<Recorder>> recorders;
    for (int i = 0; i < 4; ++i) {
        // One hundred chunks with pauses between them keep these requests running well past the
        // cancel call.
        auto slow = FXHTTPRequest::initWithPath("files/s?size=100000&chunk=1000&pause=50");
        recorders.push_back(std::make_shared<Recorder>());
        slow->setDelegate(recorders.back());
        client->doRequest(slow);
    }
    client->cancelAllRequest();
    // A normal request after the mass cancel shows the engine still works, and waiting for it
    // gives stray callbacks of the cancelled ones a chance to arrive.
    EXPECT_EQ(run(FXHTTPRequest::initWithPath("status/200"))->events, std::vector<std::string>{"success 200"});
    platform::RunLoop::main().runFor(std::chrono::milliseconds(50));
    // Cancelled requests stay silent: the delegate hears neither success nor failure.
    for (auto& r : recorders) EXPECT_TRUE(r->events.empty());

    // cancelling an id nobody holds only logs
    LogCapture log;
    client->cancelRequestWithID(424242);
    EXPECT_NE(log.text().find("HTTP:cancel request,id=424242"), std::string::npos);
}

TEST(FXHTTPClient, AddressesHeadersAndFlags) {
    auto client = FXHTTPClient::clientWithBaseURL("http://host/api");
    // A base with a path gets a closing slash so that relative paths can be appended to it; a base
    // that is just a host is left alone.
    EXPECT_EQ(client->baseURL(), "http://host/api/");
    EXPECT_EQ(FXHTTPClient::clientWithBaseURL("http://host")->baseURL(), "http://host");
    EXPECT_THROW(FXHTTPClient::clientWithBaseURL(""), platform::Exception);

    auto request = FXHTTPRequest::initWithPath("a b?x=1&y=2");
    request->setClient(client);
    // Escaping turns the space into %20 but keeps '?', '&' and '=', so the query still works as
    // one.
    EXPECT_EQ(request->URL(), "http://host/api/a%20b?x=1&y=2");
    request->setShouldUrlEncode(false);
    EXPECT_EQ(request->URL(), "http://host/api/a b?x=1&y=2");
    // A full path replaces the joined address entirely, and the client's base plays no part.
    request->setFullPath("http://other/z");
    EXPECT_EQ(request->URL(), "http://other/z");
    auto slash = FXHTTPRequest::initWithPath("/lead");
    slash->setClient(client);
    // Joining is plain concatenation: the base's closing slash and the path's leading one both
    // remain.
    EXPECT_EQ(slash->URL(), "http://host/api//lead");

    client->setShouldCompressRequestBody(true);
    client->setShouldContinueWhenAppEntersBackground(false);
    auto own = FXHTTPRequest::initWithPath("x");
    // Values set on the request itself win over the client's, even though the client is attached
    // afterwards. The request below sets nothing and so takes the client's value.
    own->setShouldCompressRequestBody(false);
    own->setShouldContinueWhenAppEntersBackground(true);
    own->setClient(client);
    EXPECT_FALSE(own->shouldCompressRequestBody());
    EXPECT_TRUE(own->shouldContinueWhenAppEntersBackground());
    EXPECT_TRUE(own->isAllowCompressResponse());
    auto plain = FXHTTPRequest::initWithPath("x");
    plain->setClient(client);
    EXPECT_TRUE(plain->shouldCompressRequestBody());

    EXPECT_TRUE(client->defaultValueForHeader("User-Agent"));
    EXPECT_NE(client->defaultValueForHeader("Accept-Language")->find(", en-us;q=0.8"), std::string::npos);
    client->setAuthorizationHeaderWithUsernamePassword("user", "");
    // This is the Base64 form of "user:"; the colon stays even when the password is empty.
    EXPECT_EQ(client->defaultValueForHeader("Authorization"), "Basic dXNlcjo=");
    client->setAuthorizationHeaderWithToken("abc");
    EXPECT_EQ(client->defaultValueForHeader("Authorization"), "Token token=\"abc\"");
    client->clearAuthorizationHeader();
    EXPECT_FALSE(client->defaultValueForHeader("Authorization"));

    FXHTTPConfig::getInstance()->setAutoRedirect(false);
    // As with the certificate flag, redirect handling is copied from the configuration on
    // creation, so putting the shared value back does not change this request.
    auto later = FXHTTPRequest::init();
    FXHTTPConfig::getInstance()->setAutoRedirect(true);
    EXPECT_FALSE(later->autoRedirect());
    EXPECT_TRUE(FXHTTPRequest::init()->autoRedirect());
    EXPECT_FALSE(FXHTTPResponse().responseString());

    auto detached = FXHTTPClient::clientWithBaseURL("http://host");
    detached->detachTaskManager();
    EXPECT_NE(detached->taskManager(), FXHTTPTaskManager::getInstance());
    auto mine = detached->taskManager();
    // Detaching a second time keeps the manager made by the first call, so requests already handed
    // to it are not orphaned.
    detached->detachTaskManager();
    EXPECT_EQ(detached->taskManager(), mine);
}

TEST(FXHTTPTaskManager, ThrottlesProgressReports) {
    auto manager = FXHTTPTaskManager::createRealTaskManager();
    auto config = FXHTTPConfig::getInstance();
    // Feeds a new request a number of equal steps and returns the sizes that got through the
    // throttle. The manager adds up the steps, so ten steps of 10 are offered as 10, 20 and so on
    // up to 100.
    auto count = [&](int type, float interval, std::uint64_t total, int steps, std::uint64_t step) {
        config->setProgressReportType(type);
        config->setProgressReportInterval(interval);
        auto request = FXUploadRequest::init();
        // This request is never sent, so it does not get a number from doRequest and takes one
        // here.
        request->setRequestId(FXHTTPClient::nextRequestId());
        std::vector<std::uint64_t> reported;
        request->setProgressBlock([&](auto&, std::uint64_t size, std::uint64_t) { reported.push_back(size); });
        // The vector is returned right after this loop without a run loop turn, so the block has
        // to be called inside the report call itself.
        for (int i = 0; i < steps; ++i) manager->reportProgressWithSizeWithTotal(request, step, total);
        return reported;
    };
    // by percent: 5 % of 1000 bytes is every 50 bytes
    EXPECT_EQ(count(1, 5, 1000, 10, 10), (std::vector<std::uint64_t>{50, 100}));
    // by time: the first report, then only the one that reaches the total
    EXPECT_EQ(count(0, 1000, 100, 10, 10), (std::vector<std::uint64_t>{10, 100}));
    // no total: time decides even for type 1
    EXPECT_EQ(count(1, 1000, 0, 5, 10), std::vector<std::uint64_t>{10});
    // any other type: every report
    EXPECT_EQ(count(7, 1000, 100, 4, 10).size(), 4u);
    // Puts the shared configuration back for tests that run later in this process.
    config->setProgressReportType(0);
    config->setProgressReportInterval(1.0f);

    EXPECT_EQ(FXHTTPTaskManager::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The name is taken as it stands in the header, quotes included.
    EXPECT_EQ(FXHTTPTaskManager::downloadFileName(std::string("attachment; filename=\"a.txt\""), "u", 1), "\"a.txt\"");
}
