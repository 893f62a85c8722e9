/*
 * Checks the HTTP layer against a local server: how parameters become bodies, queries and headers,
 * which replies count as valid, and how XML turns into dictionaries. Each request gets an Outcome,
 * whose reply or error is filled by the callbacks the fixture makes, and wait() polls until one of
 * them is there. After that the tests compare the outcome with the requests the server recorded.
 * Requests sent together can arrive in either order, so those tests sort or swap the record first.
 * The last test feeds the XML reader a response built by hand and needs no server.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/net/DataProvider.h"
#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"
#include "sandbox/StandInServer.h"

using namespace platform;
using sandbox::Reply;

namespace {

// What one request ended in.
struct Outcome {
    std::optional<Value> reply;
    std::optional<std::string> error;
    // Either ending counts. A test that expects a reply therefore still has to look at which of
    // the two was filled.
    bool done() const { return reply || error; }
};

// Supplies the callbacks and a server without any routes of its own; each test adds those it needs
// before sending.
class TelvixHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        telvixtest::trustSandbox();
        server.start();
    }
    void TearDown() override {
        server.stop();
        Settings::shared().clearOverrides();
    }
    BaseAFHTTPManager::Completion completes(Outcome& o) {
        // Holds the Outcome by reference, so it must live until the request has ended. Tests
        // therefore wait for each one before returning.
        return [&o](const Value& reply) { o.reply = reply; };
    }
    BaseAFHTTPManager::Failure fails(Outcome& o) {
        return [&o](const std::string& error) { o.error = error; };
    }
    // The GET's failure block also receives the task. It is ignored here so that both kinds of
    // failure end in the same Outcome.
    BaseAFHTTPManager::GetFailure getFails(Outcome& o) {
        return [&o](const std::shared_ptr<HttpTask>&, const std::string& error) { o.error = error; };
    }
    static void wait(const Outcome& o) { ASSERT_TRUE(telvixtest::waitFor([&] { return o.done(); })); }

    sandbox::StandInServer server;
};

}  // namespace

TEST_F(TelvixHttpTest, TheAuthkeyParameterIsAlsoAHeader) {
    server.reply("POST", "/box", Reply::json(Value{{"code", 0}}));
    Outcome with, without;
    BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/box", Value{{"authkey", "k-77"}, {"uid", 12}}, completes(with), fails(with));
    // Waiting here keeps the two requests in order, so sent[0] is the one with the key and sent[1]
    // the one without.
    wait(with);
    BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/box", Value{{"uid", 12}}, completes(without), fails(without));
    wait(without);
    ASSERT_EQ(with.reply, Value({{"code", 0}}));
    auto sent = server.requests("/box");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("authkey"), "k-77");
    // The key is copied to the header, not moved: it stays in the form body too. The number 12 is
    // written as plain text.
    EXPECT_EQ(sent[0].body, "authkey=k-77&uid=12");
    // Compares the beginning alone, so a charset after the type is allowed.
    EXPECT_EQ(sent[0].header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_FALSE(sent[1].hasHeader("authkey"));
    EXPECT_EQ(sent[1].body, "uid=12");
}

TEST_F(TelvixHttpTest, TheGetReadsJsonServedAsPlainTextAndThePostDoesNot) {
    // The same reply is served to both methods, so the different results can come only from the
    // types each of them accepts.
    Reply plain = Reply::text(200, R"({"code":0,"uid":"7"})");  // text/plain
    server.reply("GET", "/service", plain);
    server.reply("POST", "/service", plain);
    Outcome got, posted;
    BaseAFHTTPManager::getRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/service", Value{{"username", "13800000000"}, {"idType", 1}}, completes(got), getFails(got));
    BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/service", Value::object(), completes(posted), fails(posted));
    wait(got);
    wait(posted);
    EXPECT_EQ(got.reply, Value::parse(R"({"code":0,"uid":"7"})"));
    ASSERT_TRUE(posted.error);
    // The message names the refused type. The body was valid JSON and the status 200, so the type
    // alone decides.
    EXPECT_EQ(*posted.error, "Request failed: unacceptable content-type: text/plain");
    for (const auto& r : server.requests("/service")) {
        if (r.method == "GET") {
            // The query has its keys in alphabetical order, although the call lists "username"
            // first.
            EXPECT_EQ(r.query, "idType=1&username=13800000000");
        }
    }
}

TEST_F(TelvixHttpTest, JsonPostBodiesAndWhatFails) {
    server.reply("POST", "/json", Reply::json(Value::array({1, 2})));
    Outcome empty, full, failed, dropped;
    // A null parameter value sends an empty body, not the text "null".
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/json", Value(), completes(empty), fails(empty));
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/json", Value{{"imei", "A"}}, completes(full), fails(full));
    // The server closes this connection without answering, which must end in the failure block and
    // not leave the request hanging.
    server.reply("POST", "/gone", Reply::drop());
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/gone", Value(), completes(dropped), fails(dropped));
    // A bare string is valid JSON, yet it has to fail, while the array served at "/json" is
    // accepted.
    server.reply("POST", "/scalar", Reply::json(Value("just a text")));
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl(), "/scalar", Value(), completes(failed), fails(failed));
    wait(empty), wait(full), wait(dropped), wait(failed);
    EXPECT_EQ(empty.reply, Value::array({1, 2}));
    auto sent = server.requests("/json");
    ASSERT_EQ(sent.size(), 2u);
    // The two went out at once: either may have arrived first.
    if (!sent[0].body.empty()) std::swap(sent[0], sent[1]);
    EXPECT_TRUE(sent[0].body.empty());
    // Compares parsed values, so spacing in the body does not matter. A body that cannot be parsed
    // makes the comparison fail instead of throwing.
    EXPECT_EQ(Value::parse(sent[1].body, nullptr, false), Value({{"imei", "A"}}));
    EXPECT_EQ(sent[1].header("Content-Type"), "application/json");
    EXPECT_TRUE(dropped.error);
    // Only objects and arrays are JSON replies here.
    EXPECT_TRUE(failed.error);
}

TEST_F(TelvixHttpTest, XmlRepliesBecomeDictionaries) {
    const char* xml = R"(<?xml version="1.0"?>
<playbill version="2">
  <!-- a comment -->
  <channel id="7">CCTV-1<alias>综合</alias></channel>
  <item>first</item>
  <item>second</item>
  <empty/>
  <title>  新闻  </title>
</playbill>)";
    // XML labelled as HTML is accepted on this path, though the bare reader in the last test
    // refuses that type until it is added.
    server.reply("GET", "/bill.xml", Reply::text(200, xml).withHeader("Content-Type", "text/html; charset=utf-8"));
    Reply failing = Reply::text(500, xml);
    // The type is acceptable and the body well formed, so the status 500 is the one reason left
    // for the failure.
    failing.contentType = "application/xml";
    server.reply("GET", "/fail.xml", failing);
    Outcome read, failed;
    auto task = BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure("/bill.xml", server.baseUrl(),
                                                                                   completes(read), fails(read));
    EXPECT_TRUE(task);
    BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure("/fail.xml", server.baseUrl(), completes(failed),
                                                                       fails(failed));
    wait(read), wait(failed);
    ASSERT_TRUE(read.reply) << read.error.value_or("");
    const Value& bill = *read.reply;
    // The root's tag name is kept under "__name", while its attributes get a single underscore, so
    // they cannot clash with child elements.
    EXPECT_EQ(bill["__name"], "playbill");
    EXPECT_EQ(bill["_version"], "2");
    // An element with attributes or children becomes a dictionary, with its own text under
    // "__text". The exact match shows that nested elements carry no "__name".
    EXPECT_EQ(bill["channel"], Value({{"_id", "7"}, {"alias", "综合"}, {"__text", "CCTV-1"}}));
    // Repeated tags are gathered into an array in document order; a tag that occurs once stays a
    // single value.
    EXPECT_EQ(bill["item"], Value::array({"first", "second"}));
    // Spaces around the text are trimmed, and an element without content is left out instead of
    // giving an empty string.
    EXPECT_EQ(bill["title"], "新闻");
    EXPECT_FALSE(bill.contains("empty"));
    ASSERT_TRUE(failed.error);
    EXPECT_NE(failed.error->find("(500)"), std::string::npos);
}

TEST_F(TelvixHttpTest, StartedRequestsAndAddresses) {
    server.reply("GET", "/", Reply::json(Value{{"root", true}}));
    server.reply("GET", "/guide", Reply::json(Value{{"ok", 1}}).withHeader("Content-Type", "text/html"));
    Outcome root, guide, provided;
    // With no path, the host string is the whole address. The next call does the reverse: the host
    // is empty and the first argument is complete.
    BaseAFHTTPManager::getRequestOperationForHostForParamForParametersCompletionFailure(
        server.baseUrl() + "/", std::nullopt, Value(), completes(root), getFails(root));
    BaseAFHTTPManager::requestJsonWithParameterForHostCompletionFailure(
        server.url("/guide?q={\"day\":\"2017 03\"}"), "", completes(guide), fails(guide));
    // An instance of DataProvider must give the same result as the static call for the same kind
    // of request.
    DataProvider provider;
    provider.requestJsonWithParameterForHostCompletionFailure("/guide", server.baseUrl(), completes(provided),
                                                              fails(provided));
    wait(root), wait(guide), wait(provided);
    EXPECT_EQ(root.reply, Value({{"root", true}}));
    EXPECT_EQ(guide.reply, Value({{"ok", 1}}));
    EXPECT_EQ(provided.reply, Value({{"ok", 1}}));
    std::vector<std::string> queries;
    for (const auto& r : server.requests("/guide")) queries.push_back(r.query);
    std::sort(queries.begin(), queries.end());
    // Braces, quotes and the space are escaped, while "=" and ":" stay as they are. Sorting puts
    // the empty query of the second request first.
    EXPECT_EQ(queries, (std::vector<std::string>{"", "q=%7B%22day%22:%222017%2003%22%7D"}));

    EXPECT_EQ(BaseAFHTTPManager::p_getURLWithParametersForHost(std::nullopt, "https://h/a"), "https://h/a");
    // Characters outside ASCII are escaped byte by byte from their UTF-8 form, three bytes for
    // each of these two.
    EXPECT_EQ(BaseAFHTTPManager::p_getURLWithParametersForHost("/节目", "https://h"), "https://h/%E8%8A%82%E7%9B%AE");
    // The scheme is compared without regard to case, and plain HTTP gets no security policy.
    EXPECT_TRUE(BaseAFHTTPManager::usesCustomSecurityPolicy("HTTPS://epg.example"));
    EXPECT_FALSE(BaseAFHTTPManager::usesCustomSecurityPolicy("http://epg.example"));
    EXPECT_TRUE(BaseAFHTTPManager::customSecurityPolicy().validatesDomainName);
}

TEST_F(TelvixHttpTest, ACancelledStartedRequestReportsTheFailure) {
    // The server never answers, so the request is still open when it is cancelled and the outcome
    // can come from the cancel alone.
    server.reply("GET", "/slow", Reply::silence());
    Outcome o;
    auto task = BaseAFHTTPManager::requestJsonWithParameterForHostCompletionFailure("/slow", server.baseUrl(),
                                                                                    completes(o), fails(o));
    task->cancel();
    // Cancelling also reports through the failure block, so a caller should expect that call and
    // keep its captured objects alive until then.
    wait(o);
    EXPECT_TRUE(o.error);
}

TEST(TelvixXmlReaderTest, TheSerializerChecksStatusAndType) {
    HTXMLParserResponseSerializer reader = HTXMLParserResponseSerializer::serializer();
    HttpResponse response;
    response.status = 200;
    response.headers.set("Content-Type", "text/html");
    response.body = toBytes("<a><b>1</b></a>");
    std::string error;
    // Status 200 and sound markup are not enough: the type is checked as well, and the reason is
    // written to the error string.
    EXPECT_FALSE(reader.responseObjectForResponseDataError(response, &error));
    EXPECT_EQ(error, "Request failed: unacceptable content-type: text/html");
    // The set is changed in place on this reader, and the same response is then accepted.
    reader.acceptableContentTypes().insert("text/html");
    EXPECT_EQ(reader.responseObjectForResponseDataError(response, &error), Value({{"b", "1"}, {"__name", "a"}}));
    // With status and type now in order, the unclosed tags alone make the result empty.
    response.body = toBytes("<a><b>");
    EXPECT_FALSE(reader.responseObjectForResponseDataError(response, &error));
}
