#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/UserBehaviorManager.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/net/Reachability.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using sandbox::IptvStandIn;

namespace {

class TelvixWatchUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        telvixtest::trustSandbox();
        server.start();
        Settings::shared().set("telvix.box_api_base_url", server.baseUrl());
        TelvixGlobals::sharedInstance().setUid(Value(1000000000000731LL));
    }
    void TearDown() override {
        server.stop();
        Reachability::setStatusOverride(std::nullopt);
        CTTelephonyNetworkInfo::reset();
        Settings::shared().clearOverrides();
    }
    IptvStandIn server;
};

}  // namespace

TEST_F(TelvixWatchUploadTest, TheRecordOfAPeriod) {
    auto program = TVProgram::modelObjectWithDictionary(Value{{"programId", 1234.0}, {"programName", "午间新闻"}});
    Value record = UserBehaviorManager::watchRecord(program, "20170305081502", "20170305082000");
    EXPECT_EQ(record, Value::parse(R"({"uid":"1000000000000731","data":[{"programeId":"1234","objectName":"午间新闻",
                                      "startTime":"20170305081502","endTime":"20170305082000"}]})"));
    Value bare = UserBehaviorManager::watchRecord(std::nullopt, std::nullopt, "20170305082000");
    EXPECT_EQ(bare["data"][0], Value({{"programeId", "0"}, {"endTime", "20170305082000"}}));
}

TEST_F(TelvixWatchUploadTest, OnlyMobileDataPeriodsAreSent) {
    auto program = TVProgram::modelObjectWithDictionary(Value{{"programId", 1234.0}, {"programName", "午间新闻"}});
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    EXPECT_FALSE(UserBehaviorManager::sharedInstance().reportWatchPeriod(program, "20170305081502"));

    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(CTRadioAccessTechnologyLTE);
    EXPECT_TRUE(UserBehaviorManager::sharedInstance().reportWatchPeriod(std::nullopt, "20170305081502"));
    ASSERT_TRUE(telvixtest::waitFor([&] { return server.decoded(IptvStandIn::kUploadWatchDataPath).size() == 1; }));
    // The stand-in took it: the headers, the length and the cipher checked out.
    EXPECT_EQ(server.requestCount(IptvStandIn::kUploadWatchDataPath), 1u);
    Value record = server.decoded(IptvStandIn::kUploadWatchDataPath)[0].fields;
    EXPECT_EQ(record["uid"], "1000000000000731");
    EXPECT_EQ(record["data"][0]["programeId"], "0");
    EXPECT_EQ(record["data"][0]["endTime"].get<std::string>().size(), 14u);
    const auto sent = server.requests(IptvStandIn::kUploadWatchDataPath)[0];
    EXPECT_EQ(sent.body.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(TelvixWatchUploadStandInTest, AnUploadThatIsNotUpperHexIsRefused) {
    std::string why;
    EXPECT_FALSE(IptvStandIn::openWatchUpload("abcdef", &why));
    EXPECT_NE(why.find("hexadecimal"), std::string::npos);
    EXPECT_FALSE(IptvStandIn::openWatchUpload("00112233445566778899AABBCCDDEEFF", &why));
}
