// An order the application's server makes for payment is registered with the
// payment server: the order book notes the order a successful reply names.
#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "sandbox/OrderBook.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;

namespace {

class OrderBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        sandbox::OrderBook::shared().clear();
        server.start();
    }
    void TearDown() override {
        server.stop();
        sandbox::OrderBook::shared().clear();
        platform::Settings::shared().clearOverrides();
    }
    // A utility bill's order, on the plain-JSON path as the bill screen sends
    // it; the session id the reply names, empty when there is none.
    std::string order(const std::string& payment) {
        const Value body{{"msgType", "chargeWaterElectronicGasAccount"},
                         {"createTime", "2026-12-27 20:00:00"},
                         {"content",
                          {{"cellphone", "13800000000"}, {"accessToken", "T"}, {"type", "water"}, {"account", "1001"},
                           {"pubsysId", "1"}, {"sequenceId", "9"}, {"selectId", "1"}, {"payment", payment}}}};
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.url(sandbox::MsgPortStandIn::kPath);
        const std::string text = body.dump();
        request.body = platform::Bytes(text.begin(), text.end());
        request.headers.set("cellphone", "13800000000");
        const auto result = platform::HttpClient::fetch(request);
        EXPECT_TRUE(result.ok() && result.response->status == 200);
        if (!result.ok()) return "";
        const Value reply = Value::parse(result.response->text(), nullptr, false);
        return reply.is_object() ? reply.value("content", Value::object()).value("sessionId", "") : "";
    }
    sandbox::MsgPortStandIn server;
};

TEST_F(OrderBookTest, AnOrderAnsweredWithASessionIdIsNotedWithItsRequest) {
    const std::string session = order("72.00");
    ASSERT_NE(session, "");
    auto made = sandbox::OrderBook::shared().find(session);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->msgType, "chargeWaterElectronicGasAccount");
    EXPECT_EQ(made->fields.value("payment", ""), "72.00");
    EXPECT_EQ(made->fields.value("type", ""), "water");
    // The next order of the same session replaces it.
    ASSERT_EQ(order("30.50"), session);
    EXPECT_EQ(sandbox::OrderBook::shared().find(session)->fields.value("payment", ""), "30.50");
}

// The server keeps its orders across a restart, for a day, and the file
// holds neither the user's number nor the session token.
TEST_F(OrderBookTest, AnOrderOutlivesARestartForADay) {
    const std::string session = order("72.00");
    sandbox::OrderBook restarted;
    auto made = restarted.find(session);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->fields.value("payment", ""), "72.00");
    const std::string text = platform::Files::readText(sandbox::OrderBook::file()).value_or("");
    EXPECT_NE(text.find("72.00"), std::string::npos);
    EXPECT_EQ(text.find("13800000000"), std::string::npos);
    EXPECT_EQ(text.find("accessToken"), std::string::npos);

    Value kept = Value::parse(text);
    const auto day = std::chrono::seconds(sandbox::OrderBook::kKept).count();
    kept[session]["madeAt"] = kept[session]["madeAt"].get<std::int64_t>() - day - 1;
    ASSERT_TRUE(platform::Files::writeAtomically(sandbox::OrderBook::file(), kept.dump()));
    EXPECT_FALSE(sandbox::OrderBook().find(session));
}

TEST_F(OrderBookTest, ARefusedOrderIsNotNoted) {
    server.setReply("chargeWaterElectronicGasAccount",
                    Value{{"msgType", "chargeWaterElectronicGasAccountRsp"},
                          {"content", {{"resultCode", "-1"}, {"resultMsg", "失败"}, {"sessionId", "SESS0009"}}}});
    EXPECT_EQ(order("72.00"), "SESS0009");
    EXPECT_FALSE(sandbox::OrderBook::shared().find("SESS0009"));
}

}  // namespace
