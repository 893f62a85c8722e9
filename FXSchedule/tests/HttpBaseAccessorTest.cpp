#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include <filesystem>

#include "FXCore/X/HttpEngine/FXHTTPTaskManager.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "platform/foundation/Files.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace fxtest;
namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::string>;

// A service accessor with one handler, for request type 1.
class StatusAccessor : public FXHttpBaseAccessor {
public:
    // The constructor is private, so an accessor is always owned by a shared_ptr. make_shared
    // could not reach that constructor, hence the plain new.
    static std::shared_ptr<StatusAccessor> create() { return std::shared_ptr<StatusAccessor>(new StatusAccessor()); }
    Log handled;

    void parseStatusWithInfo(FXId response, FXId info) {
        auto reply = FXCast<FXHttpAccessorResponse>(response);
        handled.add(FXFormat("%d %@", reply->statusCode(), reply->responseString()));
        // Writes into the dictionary that the caller receives afterwards, which is how a test can
        // tell that the handler ran first.
        FXDictionaryOf(info)->setObjectForKey(FXId(std::string("parsed")), "resultCode");
    }

private:
    StatusAccessor() {
        // The selector has to be exposed before it is registered, because registering a handler
        // that the class does not implement raises.
        exposeSelector("parseStatus:withInfo:", &StatusAccessor::parseStatusWithInfo);
        registerAccessorHandlerForRequestType("parseStatus:withInfo:", 1);
    }
};

// A service callback target keeping every dictionary it receives and where.
struct Caller {
    // Guards the three lists, which are filled on framework threads while the test reads them from
    // its own.
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> replies;
    std::vector<std::shared_ptr<FXDictionary>> progress;
    // Entry i is the thread on which replies[i] arrived; both are pushed under one lock, so the
    // indexes stay paired.
    std::vector<std::shared_ptr<FXThread>> threads;
    // Declared after the lists because its methods write to them. They capture this, so a Caller
    // must outlive its requests and stay where it is; the mutex already rules out copying.
    std::shared_ptr<FXBlockTarget> target =
        FXBlockTarget::targetWithMethods({{"didReply:", 1,
                                           [this](std::vector<FXId>& args) {
                                               std::lock_guard guard(lock);
                                               replies.push_back(FXDictionaryOf(args[0]));
                                               threads.push_back(FXThread::current());
                                           }},
                                          {"didProgress:", 1, [this](std::vector<FXId>& args) {
                                               std::lock_guard guard(lock);
                                               progress.push_back(FXDictionaryOf(args[0]));
                                           }}});

    std::size_t replyCount() {
        std::lock_guard guard(lock);
        return replies.size();
    }
    // Hands out the shared pointer and releases the lock, so the dictionary is read unlocked. An
    // index without a reply throws, so wait for the count first.
    std::shared_ptr<FXDictionary> reply(std::size_t index = 0) {
        std::lock_guard guard(lock);
        return replies.at(index);
    }
};

// Reads a typed entry from a reply. A missing one records a failure and yields T{}, so the test
// goes on and an EXPECT_FALSE on an absent flag cannot pass unnoticed.
template <class T>
T valueOf(const std::shared_ptr<FXDictionary>& dictionary, const std::string& key) {
    auto value = dictionary->objectForKeyAs<T>(key);
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T{};
}

// Owns the servers for the suite and one accessor for each test, and builds the plain GET requests
// that most tests start from.
class HttpBaseAccessorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox::StandInServer::Options options;
        options.scheme = sandbox::StandInServer::Scheme::Http;
        server = new sandbox::GenericHttpStandIn(options);
        server->start();
        // Requests that never get an answer go to a server of their own, so
        // that no connection they leave behind is used for another request.
        silent = new sandbox::StandInServer(options);
        // Takes the request and never answers, so a request to this path stays open until it times
        // out or is cancelled.
        silent->reply("*", "/slow", sandbox::Reply::silence());
        silent->start();
    }
    static void TearDownTestSuite() {
        server->stop();
        delete server;
        silent->stop();
        delete silent;
    }

    // Sends a GET and returns its sequence at once; the reply comes later to the caller's
    // "didReply:". The path "/slow" goes to the silent server and every other path to the
    // answering one. An empty callback object leaves its key out of the reply.
    std::uint32_t get(const std::string& path, std::int32_t type, Caller& caller, FXId callbackObject = {},
                      double timeout = 25.0) {
        auto request = FXHttpAccessorRequest::request();
        request->setUrl(path == "/slow" ? silent->url(path) : server->url(path));
        request->setRequestType(type);
        request->setTimeout(timeout);
        request->setServiceCallbackTarget(caller.target);
        request->setServiceCallbackSelector("didReply:");
        request->setServiceCallbackObject(std::move(callbackObject));
        return accessor->sendRequest(request);
    }

    static inline sandbox::GenericHttpStandIn* server = nullptr;
    static inline sandbox::StandInServer* silent = nullptr;
    std::shared_ptr<StatusAccessor> accessor = StatusAccessor::create();
};

}  // namespace

TEST(FXHttpAccessorRecords, NewRecordsHaveTheirDefaults) {
    auto request = FXHttpAccessorRequest::request();
    EXPECT_EQ(request->timeout(), 25.0);
    EXPECT_EQ(request->method(), FXHttpMethodGet);
    // Type -1 stands for no handler: a reply of this type goes straight to the caller.
    EXPECT_EQ(request->requestType(), -1);
    EXPECT_TRUE(request->shouldUrlEncode());
    EXPECT_TRUE(request->header().empty());
    // The three flags are joined with "or", so this passes only when all of them are off.
    EXPECT_FALSE(request->shouldCompressRequestBody() || request->isAllowCompressResponse() ||
                 request->shouldContinueWhenAppEntersBackground());
    EXPECT_EQ(FXHttpAccessorUploadRequest::request()->method(), FXHttpMethodPost);
    EXPECT_EQ(FXHttpAccessorDownloadRequest::request()->method(), FXHttpMethodGet);
    auto form = FXHttpAccessorFormRequest::request();
    EXPECT_EQ(form->method(), FXHttpMethodPost);
    EXPECT_EQ(form->postFormat(), 0);
    ASSERT_NE(form->formData(), nullptr);
    EXPECT_TRUE(form->formData()->postData().empty());

    form->formData()->addPostValueForKey(FXId(12), "n");
    form->formData()->addFileForKey("/tmp/a.jpg", "photo");
    // The number 12 is kept as the text "12", since post values are stored as strings.
    EXPECT_EQ(form->formData()->postData().dump(), R"([{"key":"n","value":"12"}])");
    // A file part holds just the path at this point, not the file's content.
    EXPECT_EQ(form->formData()->fileData().dump(), R"([{"key":"photo","data":"/tmp/a.jpg"}])");

    auto response = FXHttpAccessorResponse::
        responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
            true, 200, std::nullopt, std::nullopt, {}, FXId{}, -1);
    EXPECT_TRUE(response->headers().empty());
    // Searches for a part of the text, as the description may have more around it. Absent strings
    // print as (null) and true prints as 1.
    EXPECT_NE(response->description().find("{success:1, statusCode:200, responseString:(null), requestType:-1}"),
              std::string::npos);
}

TEST_F(HttpBaseAccessorTest, AnErrorStatusIsACompletedExchangeThatTheHandlerSeesFirst) {
    Caller caller;
    auto sequence = get("/status/500", 1, caller, FXId(std::string("context")));
    EXPECT_TRUE(FXIsValidSequence(sequence));
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 1; }));
    auto reply = caller.reply();
    EXPECT_EQ(valueOf<std::uint32_t>(reply, kFXHttpRespOpSeq), sequence);
    // The success flag says that the exchange completed, not that the status was good, so a 500
    // still counts as success and the caller has to look at the code.
    EXPECT_TRUE(valueOf<bool>(reply, kFXHttpRespIsSucc));
    EXPECT_EQ(valueOf<int>(reply, kFXHttpRespHttpResultCode), 500);
    EXPECT_EQ(valueOf<std::string>(reply, kFXHttpRespCbkObj), "context");
    EXPECT_EQ(valueOf<std::string>(reply, "resultCode"), "parsed");
    // The path key belongs to downloads and must not appear in the reply to a plain request.
    EXPECT_FALSE(reply->containsKey(kFXHttpDldNFlPath));
    auto response = reply->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->responseString(), std::optional<std::string>("status 500"));
    EXPECT_EQ(response->requestType(), 1);
    EXPECT_FALSE(response->headers().empty());
    EXPECT_EQ(accessor->handled.events(), Events{"500 status 500"});
    // Sent from the main thread, delivered on a framework worker thread.
    EXPECT_TRUE(FXThreadManager::shareManager()->isPermanentThread(caller.threads[0]));
    // There is no wait here: the check counts on the sequence being over by the time the reply has
    // been delivered.
    EXPECT_FALSE(accessor->operationProcessor().operationEffective(sequence));

    // Sent from a worker thread, delivered on that very thread.
    Caller fromWorker;
    std::shared_ptr<FXThread> sender;
    // onWorker blocks until its body has run, so sender is set before it is compared below.
    onWorker([&] {
        sender = FXThread::current();
        get("/status/200", -1, fromWorker);
    });
    ASSERT_TRUE(waitFor([&] { return fromWorker.replyCount() == 1; }));
    EXPECT_EQ(fromWorker.threads[0], sender);
    EXPECT_EQ(accessor->handled.events().size(), 1u);  // type -1 runs no handler
}

TEST_F(HttpBaseAccessorTest, TransportFailuresReachTheCallerWithTheEngineCodeAndNoHandler) {
    // Takes the replies of both failing requests. The first goes to the silent server with a
    // timeout of 0.3 and so ends as a timeout.
    Caller caller;
    get("/slow", 1, caller, FXId{}, 0.3);
    // Built by hand because get() only knows the suite's servers. It aims at a local port where
    // nothing is expected to listen, so the connection is refused.
    auto refused = FXHttpAccessorRequest::request();
    refused->setUrl("http://127.0.0.1:1/nothing");
    refused->setRequestType(1);
    refused->setServiceCallbackTarget(caller.target);
    refused->setServiceCallbackSelector("didReply:");
    accessor->sendRequest(refused);
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 2; }));
    // The two failures may arrive in either order, so their codes are collected in a set and
    // compared as a whole.
    std::set<int> codes;
    for (std::size_t i = 0; i < 2; ++i) {
        auto reply = caller.reply(i);
        EXPECT_FALSE(valueOf<bool>(reply, kFXHttpRespIsSucc));
        codes.insert(valueOf<int>(reply, kFXHttpRespHttpResultCode));
        // A failed request still carries a response object, so callers may read it, but it has no
        // headers.
        EXPECT_TRUE(reply->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject)->headers().empty());
        EXPECT_FALSE(reply->containsKey(kFXHttpRespCbkObj));
    }
    EXPECT_EQ(codes, (std::set<int>{static_cast<int>(FXHTTPConnectionFailureError),
                                    static_cast<int>(FXHTTPRequestTimedOutError)}));
    // Both requests had type 1, which has a handler, yet a transport failure does not run it.
    EXPECT_TRUE(accessor->handled.events().empty());
}

TEST_F(HttpBaseAccessorTest, ACancelledRequestCallsNobodyAndATargetWithoutTheSelectorEndsQuietly) {
    Caller caller;
    auto waiting = get("/slow", 1, caller);
    accessor->cancelOperation(waiting);
    // A second cancel, and one for a number that was never handed out here, must both pass without
    // effect.
    accessor->cancelOperation(waiting);
    accessor->cancelOperation(12345);
    EXPECT_FALSE(accessor->operationProcessor().operationEffective(waiting));

    // A cancelled form takes the files written for its byte parts along.
    auto form = FXHttpFormDataEntity::entity();
    // A byte part is written to a temporary file for posting, so the cancel below has something to
    // remove.
    form->addDataForKey(platform::Bytes{'x'}, "part");
    auto posting =
        accessor
            ->formRequestWithHeadPostFormatFormBodyWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
                silent->url("/slow"), {}, 0, form, caller.target, "didReply:", "", FXId{});
    accessor->cancelOperation(posting);
    // Scans right after the cancel, so the files must be gone when it returns. rfind with position
    // 0 gives 0 only when the name begins with the prefix: "fx-form-12" gives 0 and "a-fx-form-12"
    // gives npos.
    for (auto& entry : fs::directory_iterator(platform::Files::tmpDir()))
        EXPECT_NE(entry.path().filename().string().rfind("fx-form-", 0), 0u) << entry.path();

    auto deaf = FXHttpAccessorRequest::request();
    deaf->setUrl(server->url("/status/200"));
    // Knows only another selector, so the reply finds no method to call; the operation must still
    // end without an error.
    deaf->setServiceCallbackTarget(FXBlockTarget::targetWithSelector("somethingElse:", nullptr));
    deaf->setServiceCallbackSelector("didReply:");
    auto quiet = accessor->sendRequest(deaf);
    // No callback will ever come for this request, so the end of its sequence is the only sign to
    // wait for.
    ASSERT_TRUE(waitFor([&] { return !accessor->operationProcessor().operationEffective(quiet); }));

    get("/status/202", -1, caller);
    // The same caller was named in the cancelled requests. A callback from one of those would
    // raise the count or take index 0, where the 202 is expected.
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 1; }));
    EXPECT_EQ(valueOf<int>(caller.reply(), kFXHttpRespHttpResultCode), 202);
}

TEST_F(HttpBaseAccessorTest, HandlerRegistrationAndDeliveryMisuseRaise) {
    // The accessor's constructor has already taken type 1, and even registering the same handler
    // for it again raises.
    EXPECT_EQ(
        misuseReason([&] { accessor->registerAccessorHandlerForRequestType("parseStatus:withInfo:", 1); }),
        "You can NOT register multiple accessors to one requestType! handler:parseStatus:withInfo:, requestType:1");
    // Only the start of the message is compared, since the class name follows the bracket.
    EXPECT_EQ(
        misuseReason([&] {
            accessor->registerAccessorHandlerForRequestType("missing:withInfo:", 2);
        }).rfind("Your registered accessor handler[missing:withInfo:] for request[2] NOT IMPLEMENTED in class[", 0),
        0u);

    // A reply of a type without handler, even a failed one, ends its sequence and raises.
    Caller caller;
    // Filled by hand so that the delivery step can be called directly, without a server or a
    // request.
    auto userData = std::make_shared<FXHttpAccessorUserData>();
    // A live sequence is needed here, otherwise the later check that it has ended would prove
    // nothing.
    userData->sequence = accessor->operationProcessor().operationBegin();
    userData->serviceCallbackTarget = caller.target;
    userData->serviceCallbackSelector = "didReply:";
    userData->response = FXHttpAccessorResponse::
        responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
            false, 2, std::nullopt, std::nullopt, {}, FXId{}, 2);
    std::string reason;
    // The exception is caught on the worker itself, and reason is ready on return because onWorker
    // waits for the body.
    onWorker([&] { reason = misuseReason([&] { accessor->handleHttpResponseInBack(userData); }); });
    EXPECT_EQ(reason.rfind("You MUST register accessor callback for request[2] in class[", 0), 0u) << reason;
    EXPECT_FALSE(accessor->operationProcessor().operationEffective(userData->sequence));
    // The raise comes in place of delivery, so the caller is not told even though its target and
    // selector were set.
    EXPECT_EQ(caller.replyCount(), 0u);
}

TEST_F(HttpBaseAccessorTest, ADownloadCarriesItsPathAndReportsProgress) {
    auto dir = platform::testing::testHome() / "accessor";
    // The directory is created before the request names a destination inside it.
    fs::create_directories(dir);
    auto destination = (dir / "d.bin").string();
    Caller caller;
    auto sequence =
        accessor
            ->downloadFileWithHeadDestinationPathWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
                server->url("/files/d.bin?size=3000"), {}, destination, caller.target,
                "didReply:", "didProgress:", FXId(std::string("dl")));
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 1; }));
    auto reply = caller.reply();
    EXPECT_EQ(valueOf<std::string>(reply, kFXHttpDldNFlPath), destination);
    auto response = reply->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject);
    EXPECT_EQ(response->statusCode(), 200);
    // The body went to the file, so the response offers it neither as a string nor as bytes.
    EXPECT_EQ(response->responseString(), std::nullopt);
    EXPECT_EQ(response->responseData(), std::nullopt);
    // The expected content comes from the same generator the server uses, with the size and name
    // given in the URL.
    EXPECT_EQ(platform::Files::readText(destination), sandbox::GenericHttpStandIn::payload(3000, "d.bin"));

    // Held until the test ends, so reply() and replyCount() must not be called below: they take
    // the same lock, which is not recursive, and would block.
    std::lock_guard guard(caller.lock);
    ASSERT_FALSE(caller.progress.empty());
    auto last = caller.progress.back();
    // The last report must have both counters at the full size, 3000 of 3000.
    EXPECT_EQ(valueOf<std::uint64_t>(last, kFXHttpRespUdCPgs), 3000u);
    EXPECT_EQ(valueOf<std::uint64_t>(last, kFXHttpRespUdTPgs), 3000u);
    EXPECT_EQ(valueOf<std::uint32_t>(last, kFXHttpRespOpSeq), sequence);
    EXPECT_EQ(valueOf<std::string>(last, kFXHttpRespCbkObj), "dl");
    EXPECT_EQ(valueOf<std::string>(last, kFXHttpDldNFlPath), destination);
}

TEST_F(HttpBaseAccessorTest, UploadsSendExactlyTheirBatchOrTheirBytes) {
    auto file = platform::testing::testHome() / "upload.txt";
    std::string content;
    // The letters repeat every 26 bytes, so a slice that starts one byte off differs. Position 100
    // holds 'w', since 100 % 26 is 22, and position 250 holds 'q', since 250 % 26 is 16.
    for (int i = 0; i < 300; ++i) content += static_cast<char>('a' + i % 26);
    platform::Files::writeAtomically(file, content);

    Caller caller;
    // Parses the JSON in which the server describes the request it got. The response string is
    // dereferenced unchecked, so call this only after the reply with that index has arrived.
    auto echoed = [&](std::size_t index) {
        auto response = caller.reply(index)->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject);
        return platform::Value::parse(*response->responseString());
    };
    // Offset 100 with a batch size of 50 must send bytes 100 to 149 and nothing else of the 300.
    accessor
        ->uploadFileWithHeadSourcePathUploadOffsetUploadBatchSizeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
            server->url("/echo"), {{"X-Part", "2"}}, file.string(), 100, 50, caller.target, "didReply:", "", FXId{});
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 1; }));
    auto batch = echoed(0);
    EXPECT_EQ(batch["method"], "POST");
    EXPECT_EQ(batch["body"], content.substr(100, 50));
    EXPECT_EQ(batch["headers"]["X-Part"], "2");

    // A batch size of 0 means everything from the offset on, so offset 250 sends the last 50
    // bytes.
    accessor
        ->uploadFileWithHeadSourcePathUploadOffsetUploadBatchSizeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
            server->url("/echo"), {}, file.string(), 250, 0, caller.target, "didReply:", "", FXId{});
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 2; }));
    EXPECT_EQ(echoed(1)["body"], content.substr(250));

    // Sends bytes straight from memory, with no file, offset or batch involved.
    accessor
        ->uploadRequestWithHeadUploadDataWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
            server->url("/echo"), {}, platform::Bytes{'h', 'i'}, caller.target, "didReply:", "", FXId{});
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 3; }));
    EXPECT_EQ(echoed(2)["body"], "hi");
}

TEST_F(HttpBaseAccessorTest, RequestsCarryCommonAndOwnHeadersTheirBodyAndForms) {
    // Created before the first header call, so that the refusal of the empty value falls inside
    // the part it reads.
    TraceTail trace;
    accessor->addCommonHeaderForName(std::string("common"), "X-Common");
    accessor->addCommonHeaderForName(std::string("replaced"), "X-Both");
    // An empty value is refused and traced, not stored as an empty header.
    accessor->addCommonHeaderForName(std::string(""), "X-Empty");
    EXPECT_TRUE(trace.contains("Common header name or value can NOT be nil!"));
    Caller caller;
    accessor
        ->httpRequestWithHeadWithBodyIsAllowCompressDataWithPriorityWithRequestTypeWithRequestObjectWithMethodTypeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceCallbackObject(
            server->url("/echo?q=1"), {{"X-Both", "own"}}, std::string("<xml/>"), false, 9, -1,
            FXId(std::string("obj")), FXHttpMethodPut, caller.target, "didReply:", FXId{});
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 1; }));
    auto response = caller.reply()->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject);
    auto echo = platform::Value::parse(*response->responseString());
    EXPECT_EQ(echo["method"], "PUT");
    EXPECT_EQ(echo["query"], "q=1");
    EXPECT_EQ(echo["body"], "<xml/>");
    EXPECT_EQ(echo["headers"]["X-Common"], "common");
    // The name was set both as a common header and on the request, and the request's own value
    // wins.
    EXPECT_EQ(echo["headers"]["X-Both"], "own");
    // The request object comes back on the response, unlike the callback object, which has its own
    // key in the reply dictionary.
    EXPECT_EQ(FXDescription(response->requestObject()), "obj");

    accessor->removeCommonHeaderForName("X-Common");
    auto form = FXHttpFormDataEntity::entity();
    form->addPostValueForKey(FXId(12), "count");
    // Given a file name and content type, the bytes are posted as a file part, so the server lists
    // them under files and not under fields.
    form->addDataWithFileNameAndContentTypeForKey(platform::Bytes{'x', 'y', 'z'}, "note.txt", "text/plain", "note");
    accessor
        ->formRequestWithHeadPostFormatFormBodyWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
            server->url("/form"), {}, 0, form, caller.target, "didReply:", "", FXId{});
    ASSERT_TRUE(waitFor([&] { return caller.replyCount() == 2; }));
    auto posted = platform::Value::parse(
        *caller.reply(1)->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject)->responseString());
    EXPECT_EQ(posted["fields"]["count"], "12");
    ASSERT_EQ(posted["files"].size(), 1u);
    EXPECT_EQ(posted["files"][0]["fileName"], "note.txt");
    EXPECT_EQ(posted["files"][0]["content"], "xyz");
    // Only the beginning is compared, because a multipart content type goes on with a boundary.
    EXPECT_EQ(posted["contentType"].get<std::string>().rfind("multipart/form-data", 0), 0u);
    // The byte part's file is gone once the reply is delivered.
    std::size_t leftovers = 0;
    // Counts what is left by the name prefix. The reply has been seen at this point, so a file
    // removed later than the delivery could still be counted.
    for (auto& entry : fs::directory_iterator(platform::Files::tmpDir()))
        if (entry.path().filename().string().rfind("fx-form-", 0) == 0) ++leftovers;
    EXPECT_EQ(leftovers, 0u);

    EXPECT_EQ(accessor->urlEncoding(), "utf8");
    accessor->setUrlEncoding("latin1");
    // An unsupported encoding is traced and the previous one stays in force, while a supported one
    // such as "gb2312" replaces it.
    EXPECT_EQ(accessor->urlEncoding(), "utf8");
    EXPECT_TRUE(trace.contains("NOT support url encoding[latin1]"));
    accessor->setUrlEncoding("gb2312");
    EXPECT_EQ(accessor->urlEncoding(), "gb2312");
}
