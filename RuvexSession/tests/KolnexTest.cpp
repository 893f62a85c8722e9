/*
 * Sends traffic-offence and train requests to a local platform server and checks the MACs, the
 * serial numbers and the reading of replies. The fixture redirects the channel's address in the
 * settings and restores it afterwards. A test makes its session, runs the blocking call on a
 * worker thread, and then takes the request the server saw from last(). Expected MACs are built
 * again from that request's own serial number and time stamp, since both are new each time.
 */
#include <gtest/gtest.h>

#include <future>
#include <regex>

#include "RuvexSession/TrafficOffencesSession.h"
#include "RuvexSession/TrainSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/wallet/KolnexStandIn.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// Both channels against the platform stand-in, which checks every MAC.
class Kolnex : public ::testing::Test {
protected:
    // The address comes from the running server, so it must be started before the setting is
    // written.
    void SetUp() override {
        for (const char* key : {"net.extra_ca_file", "wallet.kolnex_url"})
            previous.emplace_back(key, Settings::shared().value(key));
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
        Settings::shared().set("wallet.kolnex_url", server.url("/didadi"));
    }
    void TearDown() override {
        server.stop();
        for (auto& p : previous) Settings::shared().set(p.first, p.second);
    }
    template <class Fn>
    auto onWorker(Fn fn) {
        auto future = std::async(std::launch::async, fn);
        // A wait that runs out is recorded as a failure, and get() below still waits for the
        // worker.
        EXPECT_TRUE(platform::testing::waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return future.get();
    }
    // The failure for an empty list is not fatal, so an empty request is returned rather than
    // calling back() on an empty vector.
    sandbox::KolnexRequest last() {
        auto all = server.kolnexRequests();
        EXPECT_FALSE(all.empty());
        return all.empty() ? sandbox::KolnexRequest{} : all.back();
    }
    // A serial is a 14-digit time stamp, the channel name and a counter. For KOLNEX_TRAFFIC,
    // itself 14 characters long, the counter starts at place 28, and 000007 reads as 7. The
    // channel must be the serial's own: KOLNEX on a traffic serial leaves letters in front, and
    // stoll throws.
    static long long counterOf(const std::string& serial, const std::string& channel) {
        return std::stoll(serial.substr(14 + channel.size()));
    }

    sandbox::KolnexStandIn server;
    std::vector<std::pair<std::string, Value>> previous;
};

}  // namespace

TEST_F(Kolnex, TrafficRequestsCarryTheirMacsAndSerials) {
    TrafficOffencesSession traffic;
    auto info = onWorker([&] { return traffic.GET_USER_INFOValidNumberPunishMoneyPunishScore("P1", "V1", 200, 3); });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ERR_NO, "0000");
    auto first = last();
    EXPECT_EQ(first.refusal, "");
    // The key P12003 is the arguments P1, 200 and 3 run together; V1 is not part of it. No time
    // stamp enters this MAC, unlike the train requests'.
    EXPECT_EQ(first.headValue("MAC"), TrafficOffencesSession::getMd5(first.headValue("SERIAL_NO") + "P12003" +
                                                                     Settings::shared().string("wallet.kolnex_traffic_password")));
    EXPECT_EQ(first.bodyValue("transInfo.punishMoney"), "200");
    std::string serial = first.headValue("SERIAL_NO");
    // The counter has at least six digits and may grow longer, so nothing may rely on a fixed
    // length.
    EXPECT_TRUE(std::regex_match(serial, std::regex("\\d{14}KOLNEX_TRAFFIC\\d{6,}"))) << serial;
    EXPECT_EQ(serial.substr(0, 14), first.headValue("TIME_STAMP"));

    // The payment MAC leaves the serial number out; values that look like markup stay values.
    auto paid = onWorker([&] {
        return traffic.USER_PAYMENTCONTENT_IDMOBILE_NOCALLBACK_URLPAY_AMT("C<1>", "K", "139", "https://x/?a=1&b=2", "8");
    });
    ASSERT_TRUE(paid);
    auto payment = last();
    EXPECT_EQ(payment.refusal, "");
    EXPECT_EQ(payment.bodyValue("CONT_NO"), "C<1>");
    // The second request of the channel takes the next number, although it is another operation.
    EXPECT_EQ(counterOf(payment.headValue("SERIAL_NO"), "KOLNEX_TRAFFIC"), counterOf(serial, "KOLNEX_TRAFFIC") + 1);

    // Another password: the platform refuses the MAC, and the reply says so.
    traffic.CHANNAL_PWD = "000000";
    auto refused = onWorker([&] { return traffic.HCP_URL("139"); });
    // A refusal is still a reply: the optional is filled and ERR_NO tells the reason. An empty
    // optional is kept for the cases without a usable reply.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ERR_NO, sandbox::KolnexStandIn::kRefused);
    EXPECT_EQ(last().refusal, "MAC");
}

TEST_F(Kolnex, RepliesAreReadAsTheyCome) {
    TrafficOffencesSession traffic;
    // A reply with nothing but an error number in its HEAD. The other fields must stay unset
    // rather than become empty texts, so that a caller can tell missing from empty.
    server.script("GOODS_LIST", "<?xml version=\"1.0\"?><ROOT><HEAD><ERR_NO>0102</ERR_NO></HEAD></ROOT>");
    auto bare = onWorker([&] { return traffic.GOODS_LIST("139"); });
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->ERR_NO, "0102");
    EXPECT_FALSE(bare->SERIAL_NO);
    EXPECT_FALSE(bare->NOTE);
    EXPECT_FALSE(bare->BUSI_CODE);
    EXPECT_FALSE(bare->BUSI_NOTE);
    EXPECT_FALSE(bare->bodyElements);

    auto found = onWorker([&] { return traffic.GET_TRAFFIC_BY_PUNISHEDPunishedName("3301", "张三"); });
    ASSERT_TRUE(found && found->bodyElements);
    EXPECT_EQ((*found->bodyElements)["punishMoney"], "200");

    // An empty text, one that is not XML and a ROOT without a HEAD all give nothing.
    for (const char* text : {"", "not xml", "<ROOT><BODY><A>1</A></BODY></ROOT>"})
        EXPECT_FALSE(TrafficOffencesSession::getTrafficRespFromXml(text)) << text;
    // Points the channel at an address where the request is expected to fail; TearDown puts the
    // setting back.
    Settings::shared().set("wallet.kolnex_url", "https://127.0.0.1:1/didadi");
    EXPECT_FALSE(onWorker([] { return TrafficOffencesSession().HCP_URL("139"); }));
}

TEST_F(Kolnex, TrainRequestsCarryTheirMacsAndTheirOwnCounter) {
    TrainSession train;
    std::string password = Settings::shared().string("wallet.kolnex_train_password");
    auto paid = onWorker([&] { return train.PAY_ORDERORDER_IDORDER_ID_CHANNAL("https://cb", "T100", "CH1"); });
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->ERR_NO, "0000");
    auto pay = last();
    EXPECT_EQ(pay.refusal, "");
    EXPECT_EQ(pay.headValue("VERSION"), "1.0.0");
    EXPECT_EQ(pay.headValue("MAC"),
              TrainSession::getMd5(pay.headValue("SERIAL_NO") + pay.headValue("TIME_STAMP") + "T100https://cb" + password));
    // The starting point for the counter check further down, where the refund must carry n + 1.
    long long n = counterOf(pay.headValue("SERIAL_NO"), "KOLNEX");

    onWorker([] { return TrafficOffencesSession().HCP_URL("139"); });  // another channel's counter
    auto refund = onWorker([&] {
        return train.ORDER_REFUNDORDER_ID_CHANNALREQUEST_ID_CHANNALORDER_IDREFUND_TYPEREFUNDINFOSREQUEST_ID(
            "late", "CH1", "RQC", "T100", "1", "[]", "RQ100");
    });
    ASSERT_TRUE(refund);
    auto r = last();
    EXPECT_EQ(r.refusal, "");
    // Seven arguments but six BODY values, because REQUEST_ID enters the MAC alone.
    EXPECT_EQ(r.body.size(), 6u);
    EXPECT_EQ(counterOf(r.headValue("SERIAL_NO"), "KOLNEX"), n + 1);

    // A key-less request: serial number, time stamp and password only.
    auto cities = onWorker([&] { return train.QUERY_CITYS("6"); });
    ASSERT_TRUE(cities && cities->bodyElements);
    auto c = last();
    EXPECT_EQ(c.refusal, "");
    EXPECT_EQ(c.bodyValue("VERSION"), "6");
    EXPECT_EQ(c.headValue("MAC"), TrainSession::getMd5(c.headValue("SERIAL_NO") + c.headValue("TIME_STAMP") + password));
    // Both cities are kept under the one name CITY.
    EXPECT_EQ((*cities->bodyElements)["CITY"].size(), 2u);
}
