/*
 * Sends requests through the accessor to two sandbox servers, one reached over HTTP and one over
 * HTTPS, and checks what arrives there and what comes back. A test installs a small builder and
 * reader for a request type, sends it with a Replies object as the target, waits for the numbered
 * reply and then looks at the servers' recorded requests or the reply dictionary. Both servers
 * live for the whole suite, while configuration, user and recorded requests are set anew before
 * each test. Builders and readers belong to the accessor's class and not to a test, so they are
 * taken out again afterwards. One test goes round the accessor and posts by hand, to pin down
 * which bodies and headers the servers take.
 */
#include <algorithm>
#include <map>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace {

// Receives the accessor's callbacks and keeps their dictionaries in order of arrival. The target's
// block holds a pointer to this object, so it must not be moved and has to outlive the replies
// still on their way.
struct Replies {
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    // The selector text has to match the one send() passes, since that name is how the reply finds
    // this block. The lock is needed because replies can arrive while the test is waiting.
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("didReply:", [this](const FXId& d) {
        std::lock_guard l(lock);
        received.push_back(FXDictionaryOf(d));
    });
    // Counts from one over everything received since this object was made. A test's second request
    // therefore waits for 2, even if its first reply was already looked at.
    std::shared_ptr<FXDictionary> wait(std::size_t n) {
        EXPECT_TRUE(fxtest::waitFor([&] {
            std::lock_guard l(lock);
            return received.size() >= n;
        }));
        // The lock is taken again because the one inside the condition ends with it. If the wait
        // ran out, null is returned, and the reading helpers below turn that into values a
        // comparison can report.
        std::lock_guard l(lock);
        return received.size() >= n ? received[n - 1] : nullptr;
    }
};

class NDServiceIFAccessorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        NDManager::shareInstance();  // its HTTP settings: verified TLS, 490 rejected
        NDServiceIFAccessor::defaultAccessor();  // installs the codecs before the tests replace them
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        // Having two servers is what makes the choice of address testable: the one that recorded a
        // request tells which base was used.
        plain = new sandbox::CloudStandIn(http);
        secure = new sandbox::CloudStandIn();
        // These tests look at the transport: bare bodies, answered without the disk.
        plain->useDiskModel(false);
        secure->useDiskModel(false);
        plain->start();
        secure->start();
    }
    static void TearDownTestSuite() {
        plain->stop();
        secure->stop();
        delete plain;
        delete secure;
    }
    // Writes every address, switch and credential again, so a test that changes the token or a
    // switch leaves nothing behind for the next one.
    void SetUp() override {
        auto config = NDUtils::getConfigInfo();
        config->strRifUrl = plain->baseUrl();
        config->strHttpsRifUrl = secure->baseUrl();
        config->strMarketUrl = secure->baseUrl();
        // With these switches a file request such as type 20 goes to the secure server and a share
        // request such as type 6 to the plain one.
        config->use_https_all = false;
        config->use_https_orlenta_file = true;
        config->use_https_orlenta_share = false;
        config->use_https_orlenta_msg = false;
        config->strUserID = "13800000000";
        config->strToken = "sandbox-cloud-token";
        NDUtils::saveConfigInfo(config);
        // The accessor's device header is expected to be the MD5 of this text, and both servers
        // are told the same token below.
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        sandbox::CloudStandIn::User user;
        user.deviceToken = "device-1";
        plain->setUser(user);
        secure->setUser(user);
        // Request counts are compared exactly, so what an earlier test sent must not be included.
        plain->clearRequests();
        secure->clearRequests();
    }
    void TearDown() override {
        // Clearing comes before the codecs are installed again. The other way round, this loop
        // would remove the builders and readers just put back.
        for (int type = 0; type < NDServiceIFAccessor::kRequestTypeCount; ++type) {
            NDServiceIFAccessor::setBuilderForRequestType(type, nullptr);
            NDServiceIFAccessor::setReaderForRequestType(type, nullptr);
        }
        // The real codecs back for the tests that follow (their transfers and event reports).
        NDUtils::installCatalogCodec();
        NDUtils::installLinkCodec();
        NDUtils::installAccountCodec();
        NDUtils::installMessageCodec();
        NDUtils::installTransferCodec();
        NDUtils::releaseConfigInfo();
    }
    // A builder that sends `body`, or the bare root of the type.
    static void bodyFor(std::int32_t type, std::optional<std::string> body = std::nullopt) {
        // The codec's forms: the root alone for types 5, 6, 26 and 27, a whole document for the others used here.
        std::string declaration =
            type == 5 || type == 6 || type == 26 || type == 27 ? "" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        // Type 20 without a body, for example, sends the declaration followed by "<getDisk/>",
        // while type 26 sends just "<delCatalogContent/>".
        std::string text = body ? *body : declaration + "<" + NDServiceIFAccessor::requestType(type).root + "/>";
        // The text is captured by value because the builder runs when a request is sent, long
        // after this function has returned.
        NDServiceIFAccessor::setBuilderForRequestType(type, [text](const FXId&) {
            auto request = std::make_shared<NDHttpRequest>();
            request->strBody = text;
            return request;
        });
        // Reads the root element alone, with no element of its own to fill. That is enough for
        // these tests, which look up entries such as resultCode and desc in the dictionary.
        NDServiceIFAccessor::setReaderForRequestType(type, [](const std::optional<std::string>& reply,
                                                               const std::shared_ptr<FXDictionary>& dict) {
            NDUtils::parseRootelementOutputElementOutputDict(reply, nullptr, dict);
        });
    }
    // Returns the accessor's request number, where 0 means nothing was sent. Tests check that
    // first, as there would be no reply to wait for.
    std::uint32_t send(std::int32_t type, Replies& replies, FXId input = {}) {
        return NDServiceIFAccessor::defaultAccessor()->sendRequestTypeWithInputWithTargetWithActionWithObject(
            type, input, replies.target, "didReply:", FXId(std::string("op")));
    }

    static inline sandbox::CloudStandIn* plain = nullptr;
    static inline sandbox::CloudStandIn* secure = nullptr;
    // The HTTP settings verify TLS, so the sandbox's certificate authority has to be known before
    // the secure server can be reached.
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
};

// A null dictionary, as after a wait that ran out, reads the same as a missing entry, so the
// caller's comparison fails instead of the program.
std::string replyText(const std::shared_ptr<FXDictionary>& d, const std::string& key) {
    auto v = d ? d->objectForKeyAs<std::string>(key) : nullptr;
    return v ? *v : "<none>";
}

// The value -1 is no HTTP status, so a reply without one can't pass for 400 or 490.
int status(const std::shared_ptr<FXDictionary>& d) {
    auto v = d ? d->objectForKeyAs<int>(kFXHttpRespHttpResultCode) : nullptr;
    return v ? *v : -1;
}
// Success has to be stated: a missing dictionary or flag counts as failure.
bool succeeded(const std::shared_ptr<FXDictionary>& d) {
    auto v = d ? d->objectForKeyAs<bool>(kFXHttpRespIsSucc) : nullptr;
    return v && *v;
}

}  // namespace

TEST_F(NDServiceIFAccessorTest, EveryTypeHasItsRowAndAHandler) {
    auto accessor = NDServiceIFAccessor::defaultAccessor();
    // The table is looked up by number, and each row repeats its own. A row inserted or swapped in
    // the wrong place shows here as a number that differs from its index.
    for (int type = 0; type < NDServiceIFAccessor::kRequestTypeCount; ++type)
        EXPECT_EQ(NDServiceIFAccessor::requestType(type).type, type);
    EXPECT_STREQ(NDServiceIFAccessor::requestType(31).path, "/solvaneApp/devapp/ICatalog");
    EXPECT_EQ(NDServiceIFAccessor::requestType(31).base, NDServiceBase::Trans);
    EXPECT_STREQ(NDServiceIFAccessor::requestType(13).path, "/solvaneApp/devapp/ICatalog");
    EXPECT_TRUE(accessor->respondsToSelector("handleDelCatalogContentResponse:withCallbackInfo:"));
    Replies replies;
    // The accessor installs the codecs when it is first made, so a builder may be present and has
    // to be taken out for this check.
    NDServiceIFAccessor::setBuilderForRequestType(20, nullptr);
    EXPECT_EQ(send(20, replies), 0u) << "no builder: nothing sent";
    EXPECT_EQ(accessor->getDiskInfoWithMsisdnWithTargetWithActionWithObject(std::nullopt, replies.target, "didReply:", {}),
              0u);
}

// The reply handler each type registers, by the name the base stores and
// performs: the types with their own handler, and the generic one for the rest.
TEST_F(NDServiceIFAccessorTest, EveryReplyHandlerNameResolvesToItsMember) {
    auto accessor = NDServiceIFAccessor::defaultAccessor();
    // The expected selectors by type. A type missing from this map must have no handler of its
    // own, so giving one to a further type means adding it here too.
    const std::map<int, std::string> own = {
        {1, "handleGetContentInfosByType:withCallbackInfo:"},
        {2, "handleGetAllContentInfosBySuffix:withCallbackInfo:"},
        {4, "handleUpdateContentInfoResponse:withCallbackInfo:"},
        {5, "handleGetMutiCtnThbnlURLs:withCallbackInfo:"},
        {18, "handleSearchCtlgCntntResponse:withCallbackInfo:"},
        {26, "handleDelCatalogContentResponse:withCallbackInfo:"},
        {27, "handleCopyContentCatalog:withCallbackInfo:"},
        {29, "handleMgtVirDirInfo:withCallbackInfo:"},
    };
    const std::string generic = "handleServiceIFAccessorResponse:withOutCallbackInfo:";
    EXPECT_TRUE(accessor->respondsToSelector(generic));
    EXPECT_EQ(accessor->argumentsCountForSelector(generic), 2);
    for (int type = 0; type < NDServiceIFAccessor::kRequestTypeCount; ++type) {
        const auto& handler = NDServiceIFAccessor::requestType(type).ownHandler;
        auto listed = own.find(type);
        if (listed == own.end()) {
            EXPECT_EQ(handler.selector, nullptr) << type;
            continue;
        }
        // Stops the test on a null selector, since comparing a null character pointer with a
        // std::string is undefined.
        ASSERT_NE(handler.selector, nullptr) << type;
        EXPECT_EQ(handler.selector, listed->second) << type;
        EXPECT_TRUE(accessor->respondsToSelector(listed->second)) << type;
        EXPECT_EQ(accessor->argumentsCountForSelector(listed->second), 2) << type;
    }
    // Each own handler is a member of its own, so no two types share one.
    std::vector<decltype(NDServiceIFAccessor::ReplyHandler::member)> members;
    for (const auto& [type, name] : own) {
        // Comparing the members finds what comparing names can't: two types with different
        // selectors whose rows point at the same function. A vector with a linear count is used
        // because member pointers can be compared for equality but not ordered.
        auto member = NDServiceIFAccessor::requestType(type).ownHandler.member;
        EXPECT_EQ(std::count(members.begin(), members.end(), member), 0) << type;
        members.push_back(member);
    }
}

TEST_F(NDServiceIFAccessorTest, AddressesAndHeadersFollowTheSwitches) {
    for (int type : {20, 6, 83, 26, 3}) bodyFor(type);
    // One object collects the replies of this whole test, so the waits run from 1 to 6. Waiting
    // after each send also means that the server has recorded the request before the counts are
    // read.
    Replies replies;
    ASSERT_NE(send(20, replies), 0u);
    auto getDisk = replies.wait(1);
    EXPECT_EQ(replyText(getDisk, "resultCode"), "0");
    ASSERT_NE(send(6, replies), 0u);
    replies.wait(2);
    ASSERT_NE(send(83, replies), 0u);
    replies.wait(3);
    ASSERT_NE(send(26, replies), 0u);
    replies.wait(4);
    ASSERT_NE(send(3, replies), 0u);
    replies.wait(5);

    // Type 20 follows the file switch, which is on, and type 6 the share switch, which is off. One
    // request is therefore expected on the secure catalog path and one on the plain link path.
    ASSERT_EQ(secure->requestCount("/solvaneApp/devapp/ICatalog"), 1u);
    EXPECT_EQ(plain->requestCount("/solvaneApp/devapp/ICatalog"), 0u);
    ASSERT_EQ(plain->requestCount("/solvaneApp/devapp/IOutLink"), 1u);
    auto advert = secure->requests("/nimmk/api/IAdvert").at(0);
    // The advert request goes out without the user's credentials but still forbids caching.
    EXPECT_FALSE(advert.hasHeader("Authorization"));
    EXPECT_EQ(advert.header("Pragma"), "no-cache");
    auto remove = secure->requests("/solvaneApp/devapp/IContent");
    // Types 26 and 3 share this path, so the body's root has to tell them apart. Only the delete
    // request may carry the device header.
    ASSERT_EQ(remove.size(), 2u);
    for (const auto& r : remove) {
        bool isRemove = r.body.find("delCatalogContent") != std::string::npos;
        EXPECT_EQ(r.hasHeader("x-deviceid"), isRemove) << r.body;
        if (isRemove) {
            EXPECT_EQ(r.header("x-deviceid"), Utils::md5(std::string("device-1")));
        }
    }

    // all switches to the HTTPS base
    auto config = NDUtils::getConfigInfo();
    // The share switch stays off, so type 6 can only reach the secure server because this switch
    // overrides it. The count there is 1, as the first link request went to the plain server.
    config->use_https_all = true;
    NDUtils::saveConfigInfo(config);
    ASSERT_NE(send(6, replies), 0u);
    replies.wait(6);
    EXPECT_EQ(secure->requestCount("/solvaneApp/devapp/IOutLink"), 1u);
}

TEST_F(NDServiceIFAccessorTest, ExtraHeadersCountOnlyWhereTheTypeTakesThem) {
    bodyFor(27);
    bodyFor(20);
    auto input = std::make_shared<NDRequestBase>();
    // The same input object serves both sends, so a difference between the two requests comes from
    // the type and not from the input.
    input->requestHeader["X-Extra"] = "1";
    Replies replies;
    ASSERT_NE(send(27, replies, FXWrap(input)), 0u);
    replies.wait(1);
    ASSERT_NE(send(20, replies, FXWrap(input)), 0u);
    replies.wait(2);
    // The root in the body tells type 27's request from type 20's: the extra header must be on the
    // first and absent from the second.
    for (const auto& r : secure->requests("/solvaneApp/devapp/ICatalog"))
        EXPECT_EQ(r.hasHeader("X-Extra"), r.body.find("copyContentCatalog") != std::string::npos) << r.body;
}

TEST_F(NDServiceIFAccessorTest, RepliesAreTracedCutAndMasked) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // The body has one field to be masked and one to be left readable, so masking too little and
    // masking too much both show.
    bodyFor(11, declaration + "<addMsg><pwd>s3cret</pwd><name>n</name></addMsg>");
    Replies replies;
    {
        NDTraceTail trace;
        // Both servers get the same script, so the reply doesn't depend on which base type 11
        // takes.
        secure->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2001, 'a')));
        plain->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2001, 'a')));
        ASSERT_NE(send(11, replies), 0u);
        // A body that is no XML still ends in a reply to the target, just one without a result
        // code.
        auto reply = replies.wait(1);
        EXPECT_EQ(replyText(reply, "resultCode"), "<none>") << "not XML: nothing read";
        // With 2001 characters the reply is one over the limit: 2000 are traced, followed by dots.
        // The next check makes sure the whole text isn't traced anywhere else.
        EXPECT_TRUE(trace.contains("responseSummary:" + std::string(2000, 'a') + "..."));
        EXPECT_FALSE(trace.contains(std::string(2001, 'a')));
        EXPECT_TRUE(trace.contains("createAddMsg, strXml:" + declaration + "<addMsg><pwd>***</pwd><name>n</name></addMsg>."));
        EXPECT_FALSE(trace.contains("s3cret"));
        EXPECT_FALSE(trace.contains("sandbox-cloud-token"));
    }
    {
        NDTraceTail trace;
        // Exactly 2000 characters is the longest reply traced whole, under responseString and not
        // responseSummary. Together with the 2001 above this fixes both sides of the limit.
        plain->script("addMsg", sandbox::CloudStandIn::Scripted::notXml(std::string(2000, 'b')));
        ASSERT_NE(send(11, replies), 0u);
        replies.wait(2);
        EXPECT_TRUE(trace.contains("responseString:" + std::string(2000, 'b')));
    }
}

TEST_F(NDServiceIFAccessorTest, TheStandInRefusesWhatTheServiceWould) {
    Replies replies;
    // The root is opened but not closed, so the body isn't well-formed.
    bodyFor(20, std::string("<getDisk>"));
    ASSERT_NE(send(20, replies), 0u);
    auto notWellFormed = replies.wait(1);
    EXPECT_EQ(status(notWellFormed), 400);
    // This root belongs to the link path, while type 20 posts to the catalog path.
    bodyFor(20, std::string("<getOutLink/>"));
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_EQ(status(replies.wait(2)), 400) << "root of another path";
    // The good body is put back first, so that the token is the only thing wrong with the third
    // request.
    bodyFor(20);
    auto config = NDUtils::getConfigInfo();
    config->strToken = "stale";
    NDUtils::saveConfigInfo(config);
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_EQ(status(replies.wait(3)), 400) << "another user's token";
}

// Each form the codec never writes is refused with its reason, and the forms
// it does write pass: sent by hand, so the headers can be broken too.
TEST_F(NDServiceIFAccessorTest, TheStandInTakesOnlyTheCodecsBodyAndHeaderForms) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Differs from the one above in its single quotes, the standalone attribute and the blank
    // before the end; the sandbox tells the two forms apart.
    const std::string declared = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";
    const std::string page = "<getDisk><catalogID>ROOT</catalogID><startNumber>1</startNumber><endNumber>10</endNumber></getDisk>";
    const char* catalog = "/solvaneApp/devapp/ICatalog";
    const char* content = "/solvaneApp/devapp/IContent";
    const char* events = "/solvaneApp/devapp/saes_timeline.IEvent";
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        std::map<std::string, std::string> headers;  // over the good ones; "" takes one out
        std::string refusal;                          // empty: taken
    };
    // The refusal text is a fragment looked for in the server's answer, so a case fails if the
    // request is refused for another reason. Several entries sit on either side of a rule: "-1" is
    // taken while "+1" and "0x1" are not. A user agent needs four fields, but the first may be
    // empty: "|Phone|ios 10.3.1|1.0.0" passes and "476|Phone|ios 10.3.1" is one field short.
    const std::vector<Case> cases = {
        {"the writer's document", catalog, decl + page, {}, ""},
        {"the writer's document with its line break", catalog, decl + "\n" + page, {}, ""},
        {"indented", catalog, decl + "\n<getDisk>\n  <startNumber>1</startNumber>\n</getDisk>", {}, "indented"},
        {"another encoding", catalog, "<?xml version=\"1.0\" encoding=\"GBK\"?>" + page, {}, "declaration"},
        {"another version", catalog, "<?xml version=\"1.1\" encoding=\"UTF-8\"?>" + page, {}, "declaration"},
        {"a document type without its declaration", catalog, page, {}, "whole document"},
        {"an element type with a declaration", content, decl + "<delCatalogContent/>", {}, "element alone"},
        {"an element type alone", content, "<delCatalogContent/>", {}, ""},
        {"the declared element form", catalog, declared + page, {}, ""},
        {"a bare element type with the fixed declaration", "/solvaneApp/devapp/IOutLink", declared + "<getOutLink/>",
         {}, "element alone"},
        {"a declared element type as the writer's document", "/solvaneApp/devapp/IUploadAndDownload",
         decl + "<delUploadTask/>", {}, "fixed declaration"},
        {"a document type behind the fixed declaration", "/solvaneApp/devapp/ISearch", declared + "<simpleSearch/>", {},
         "whole document"},
        {"the fixed declaration on a line of its own", catalog, declared + "\n" + page, {}, "new line"},
        {"a hexadecimal integer", catalog, decl + "<getDisk><startNumber>0x1</startNumber></getDisk>", {}, "decimal"},
        {"a plus sign", catalog, decl + "<getDisk><startNumber>+1</startNumber></getDisk>", {}, "decimal"},
        {"a negative integer", catalog, decl + "<getDisk><startNumber>-1</startNumber></getDisk>", {}, ""},
        {"sub-objects as text", events, decl + "<newEvent><subObjects>a&lt;b</subObjects></newEvent>", {}, "CDATA"},
        {"sub-objects in CDATA", events, decl + "<newEvent><subObjects><![CDATA[a<b]]></subObjects></newEvent>", {}, ""},
        {"no user agent", catalog, decl + page, {{"x-UserAgent", ""}}, "x-UserAgent"},
        {"a user agent of one field", catalog, decl + page, {{"x-UserAgent", "Phone"}}, "x-UserAgent"},
        {"a user agent of three fields", catalog, decl + page, {{"x-UserAgent", "476|Phone|ios 10.3.1"}}, "x-UserAgent"},
        {"a user agent without a client type", catalog, decl + page, {{"x-UserAgent", "|Phone|ios 10.3.1|1.0.0"}}, ""},
        {"no Pragma", catalog, decl + page, {{"Pragma", ""}}, "Pragma"},
        {"a zip marker", catalog, decl + page, {{"Content_Encoding", "gzip"}}, "Content_Encoding"},
    };
    // Posts directly to the plain server, because the accessor would write its own headers.
    httplib::Client client(plain->host(), plain->port());
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers = {
            {"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"},
            {"Pragma", "no-cache"},
            {"Authorization", "Basic " + platform::Base64::encode(platform::bytesOf("mobile:13800000000:sandbox-cloud-token"))},
            {"x-deviceid", Utils::md5(std::string("device-1"))}};
        // Overwrites a good header or adds one that isn't there, as the zip marker case does.
        for (const auto& [name, value] : c.headers) headers[name] = value;
        httplib::Headers sent;
        for (const auto& [name, value] : headers)
            if (!value.empty()) sent.emplace(name, value);
        auto reply = client.Post(c.path, sent, c.body, "text/xml;charset=UTF-8");
        // Without a reply there is no status or body to look at, so the test has to stop here.
        ASSERT_TRUE(reply) << c.what;
        if (c.refusal.empty()) {
            EXPECT_EQ(reply->status, 200) << c.what << ": " << reply->body;
        } else {
            EXPECT_EQ(reply->status, 400) << c.what;
            EXPECT_NE(reply->body.find(c.refusal), std::string::npos) << c.what << ": " << reply->body;
        }
    }
}

TEST_F(NDServiceIFAccessorTest, ScriptedOutcomes) {
    bodyFor(20);
    Replies replies;
    // The HTTP exchange itself succeeds here; the failure lies in the body, so code and
    // description must reach the caller as they were sent.
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::code("200049101", "bad"));
    ASSERT_NE(send(20, replies), 0u);
    auto coded = replies.wait(1);
    EXPECT_EQ(replyText(coded, "resultCode"), "200049101");
    EXPECT_EQ(replyText(coded, "desc"), "bad");
    // The accessor's HTTP settings reject 490, so the status arrives but no body is read.
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::httpStatus(490));
    ASSERT_NE(send(20, replies), 0u);
    auto rejected = replies.wait(2);
    EXPECT_EQ(status(rejected), 490);
    EXPECT_FALSE(rejected->containsKey("resultCode")) << "a rejected status ends without its body";
    // The connection ends without an answer, and the target must still be called, or the wait
    // would run out.
    secure->script("getDisk", sandbox::CloudStandIn::Scripted::drop());
    ASSERT_NE(send(20, replies), 0u);
    EXPECT_FALSE(succeeded(replies.wait(3)));
}
