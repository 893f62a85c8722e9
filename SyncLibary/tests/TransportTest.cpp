#include <set>

#include "SyncLibary/CVGzipUtility.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/HMNetworking.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncTestSupport.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/net/HttpOperationQueue.h"

using platform::Value;
using synctest::waitFor;

namespace {

struct Outcome {
    bool succeeded = false, failed = false;
    std::optional<Value> result;
    platform::Error error;
    bool done() const { return succeeded || failed; }
};

HMNetworking::Operation post(const std::string& method, Outcome& outcome, bool withSuccess = true) {
    HMNetworking::Success success;
    if (withSuccess)
        success = [&outcome](const std::optional<Value>& result) {
            outcome.succeeded = true;
            outcome.result = result;
        };
    return HMNetworking::POSTNimbraWithMethodParametersSuccessFailure(
        method, Value{{"error_code", Value::array({"13_1_-99"})}}, success, [&outcome](const platform::Error& error) {
            outcome.failed = true;
            outcome.error = error;
        });
}

}  // namespace

class TransportTest : public synctest::SyncTest {};

TEST_F(TransportTest, EnvelopeCarriesTheCommonValuesAndTheCallersKeysWin) {
    signIn();
    auto envelope = HMNetworking::paramWithMethod(Value{{"session", "mine"}, {"extra", "1"}}, "contact/list");
    ASSERT_TRUE(envelope);
    EXPECT_EQ((*envelope)["jsonrpc"], "2.0");
    EXPECT_EQ((*envelope)["method"], "contact/list");
    EXPECT_EQ((*envelope)["id"].get<std::string>().size(), 36u);
    const Value& params = (*envelope)["params"];
    EXPECT_EQ(params["client_id"], "1");
    EXPECT_EQ(params["session"], "mine");
    EXPECT_EQ(params["from"], "8801");
    EXPECT_EQ(params["extra"], "1");
    EXPECT_EQ(params["version"].get<std::string>(), CVBasicManager::bundleVersion());
    EXPECT_FALSE(HMNetworking::paramWithMethod(Value::object(), ""));
    auto again = HMNetworking::paramWithMethod(Value::object(), "contact/list");
    EXPECT_NE((*again)["id"], (*envelope)["id"]);
}

TEST_F(TransportTest, RepliesReachTheBlocksThroughTheFilters) {
    struct Case {
        Value reply;
        bool success;
        long code;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {Value::parse(R"({"result": null, "error": {"code": "5", "message": "m"}})"), false, 5, "m"},
        {Value::parse(R"({"error": {"code": -32074, "message": "register"}})"), false, -1, "register"},
        {Value::parse(R"({"error": {"code": "7", "message": ""}})"), false, 7, "对不起，网络异常，请稍候重试"},
        {Value::parse(R"({"id": "x"})"), true, 0, ""},
        {Value::parse(R"({"result": {"n": 3}})"), true, 0, ""},
    };
    for (const auto& c : cases) {
        server->setReply("log/errorcode", c.reply);
        Outcome outcome;
        ASSERT_TRUE(post("log/errorcode", outcome)) << c.reply;
        ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.succeeded, c.success) << c.reply;
        if (c.success) {
            ASSERT_TRUE(outcome.result);
            if (c.reply.contains("result")) EXPECT_EQ(*outcome.result, c.reply["result"]);
            else EXPECT_EQ((*outcome.result)["id"], "x");
        } else {
            EXPECT_EQ(outcome.error.domain, kHMNimbraErrorDomain);
            EXPECT_EQ(outcome.error.code, c.code) << c.reply;
            EXPECT_EQ(outcome.error.message, c.reason);
        }
    }
}

TEST_F(TransportTest, WithoutASuccessBlockNeitherBlockRuns) {
    server->setReply("log/errorcode", Value::parse(R"({"error": {"code": "5", "message": "m"}})"));
    Outcome outcome;
    post("log/errorcode", outcome, false);
    ASSERT_TRUE(waitFor([&] { return server->calls("log/errorcode").size() == 1; }));
    ASSERT_TRUE(waitFor([] { return platform::HttpOperationQueue::shared().runningCount() == 0; }));
    EXPECT_FALSE(outcome.done());
}

TEST_F(TransportTest, ATransportFailureCarriesTheNetworkText) {
    server->setRawReply("log/errorcode", sandbox::Reply::text(503, "busy"));
    Outcome outcome;
    post("log/errorcode", outcome);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error.code, 503);
    EXPECT_EQ(outcome.error.message, "对不起，网络异常，请稍候重试");

    Outcome nowhere;
    EXPECT_FALSE(HMNetworking::POSTWithMethodParametersSuccessFailure("not a url", "log/errorcode", Value::object(),
                                                                       nullptr, nullptr));
}

TEST_F(TransportTest, RootNodeParsesErrorsAndEmptyReplies) {
    auto parsed = [](const char* text) {
        return CVNetworkDataModel::objectWithJsonDic<CVNetworkDataRootNode>(Value::parse(text));
    };
    auto numeric = parsed(R"({"id": "a", "jsonrpc": "2.0", "error": {"code": -32074, "message": "register"}})");
    EXPECT_EQ(numeric->error()->code, -32074);
    EXPECT_EQ(numeric->id_, "a");
    auto empty = parsed(R"({"error": {"code": "7", "message": ""}})");
    EXPECT_EQ(empty->error()->code, 7);
    EXPECT_EQ(empty->error()->message, "error_message");
    auto nothing = parsed("{}");
    EXPECT_EQ(nothing->error()->code, -2);
    EXPECT_EQ(nothing->error()->message, "对不起，网络异常，请稍候重试");
    auto fine = parsed(R"({"result": 1})");
    EXPECT_EQ(fine->error()->code, 0);
    EXPECT_FALSE(fine->error()->message);
}

TEST(GzipUtility, CompressesIntoOneBufferAndInflatesGzipOrZlib) {
    synctest::LogCapture log;
    CVBasicManager::setLogEnabled(true);
    EXPECT_FALSE(CVGzipUtility::cv_gzipData({}));
    EXPECT_NE(log.text().find("Can't compress an empty or null NSData object."), std::string::npos);
    const platform::Bytes incompressible = {0x8f, 0x13, 0xd2, 0x44, 0x01, 0xee, 0x7a, 0x90, 0x3c, 0x65};
    EXPECT_FALSE(CVGzipUtility::cv_gzipData(incompressible));
    EXPECT_NE(log.text().find("Ran out of output buffer for writing compressed bytes."), std::string::npos);
    CVBasicManager::setLogEnabled(false);

    const platform::Bytes text = platform::toBytes(std::string(4000, 'a') + "{\"k\": \"值\"}");
    auto packed = CVGzipUtility::cv_gzipData(text);
    ASSERT_TRUE(packed);
    EXPECT_EQ((*packed)[0], 0x1f);  // a gzip wrapper
    EXPECT_EQ(CVGzipUtility::cv_ungzipData(*packed), text);
    EXPECT_EQ(CVGzipUtility::cv_ungzipData({}), platform::Bytes{});
    EXPECT_FALSE(CVGzipUtility::cv_ungzipData(platform::toBytes("{}")));
    EXPECT_FALSE(CVGzipUtility::cv_ungzipData(platform::Bytes(packed->begin(), packed->end() - 4)));

    // A reply that says more than the bound of a reply read into memory is refused as it inflates.
    const platform::Bytes huge(64u << 20, ' ');
    auto bomb = CVGzipUtility::cv_gzipData(huge);
    ASSERT_TRUE(bomb);
    ASSERT_LT(bomb->size(), 1u << 20);
    EXPECT_FALSE(CVGzipUtility::cv_ungzipData(*bomb));
    platform::ScopedSetting bound("net.max_reply_bytes", static_cast<long long>(huge.size()));
    auto whole = CVGzipUtility::cv_ungzipData(*bomb);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), huge.size());
}

TEST(JsonCategory, NullIsAbsentAndOnlyTheTextOneIsTrue) {
    const Value dictionary = Value::parse(R"({"n": 1, "t": "1", "z": null, "s": "12abc"})");
    EXPECT_FALSE(CVJSON::cv_boolJsonValueForKey(dictionary, "n"));
    EXPECT_TRUE(CVJSON::cv_boolJsonValueForKey(dictionary, "t"));
    EXPECT_FALSE(CVJSON::cv_jsonObjectForKey(dictionary, "z"));
    EXPECT_EQ(CVJSON::integerValue(dictionary["s"]), 12);
    EXPECT_FALSE(CVJSON::CVJSONString(Value("text")));
    EXPECT_EQ(CVJSON::CVJSONString(Value::parse(R"({"a":[1,"b"]})")), R"({"a":[1,"b"]})");
    EXPECT_FALSE(CVJSON::objectFromCVJSONString("{not json"));
}
