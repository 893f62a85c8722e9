#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "app/mobileSDK.h"
#include "app/myDataBase.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/net/Reachability.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/CertificateAuthority.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/collector/CollectorStandIn.h"

using namespace platform;
using platform::testing::ScopedSetting;

namespace {

myDataBase& db() { return myDataBase::sharedMyDataBase(); }

Value storedDocument(const std::string& body) {
    return Value::parse(toString(Base64::decode(body).value()));
}

void startAt(const char* time) {
    Clock::setNow(DateFormatter("yyyy-MM-dd HH:mm:ss.SSS").dateFromString(time).value());
}

class StatisticsClient : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(db().path());
        collector.start();
        url = std::make_unique<ScopedSetting>("stats.collector_url", collector.url("/TRACEProbeService/accept?"));
        startAt("2016-03-10 09:00:00.000");
        for (const char* key : {"session_id", "launchTime", "className", "startActivityTime", "lat", "lng"})
            UserDefaults::standard().removeObjectForKey(key);
    }
    void TearDown() override {
        Clock::release();
        Reachability::setStatusOverride(std::nullopt);
    }
    // A start that waits for every answer of its upload.
    void start() {
        mobileSDK::startWithAppkey("7b2e5d9c0f6a1e83c5b7d2904e6f1a3c");
        ASSERT_TRUE(platform::testing::waitFor([] { return mobileSDK::sharedMobileSDK().uploadsInFlight() == 0; }));
    }
    void visit(const std::string& page, double seconds) {
        mobileSDK::startActivityWithClassName(page);
        Clock::advance(seconds);
        mobileSDK::endActivityWithClassName(page);
    }

    sandbox::CollectorStandIn collector;
    std::unique_ptr<ScopedSetting> url;
};

TEST_F(StatisticsClient, FirstStartSendsNothingAndBeginsASession) {
    // The store records its path once, when the process first makes it (a
    // sign-out in an earlier test empties the user defaults).
    if (!platform::testing::inAProcessOfItsOwn()) return;
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    start();
    EXPECT_EQ(collector.requestCount(), 0u);
    auto session = UserDefaults::standard().stringForKey("session_id").value();
    std::string device = mobileSDK::deviceIdentifier();
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(session, device + std::to_string(Clock::now().millisecondsSince1970()));
    EXPECT_EQ(UserDefaults::standard().stringForKey("launchTime"), "20160310090000000");
    EXPECT_EQ(UserDefaults::standard().stringForKey("baseFilePath"), db().path().string());
    const Value& header = mobileSDK::sharedMobileSDK().deviceHeader();
    EXPECT_EQ(header["44"], "unknown");
    EXPECT_EQ(header["45"], "unknown");
    EXPECT_EQ(header["41"], "3G");
    EXPECT_EQ(header["39"], "568*320");
    EXPECT_EQ(header["5"], "7b2e5d9c0f6a1e83c5b7d2904e6f1a3c");
    EXPECT_EQ(header["52"], "appStore");
    EXPECT_EQ(header["29"], "35");
    EXPECT_EQ(header["33"], 100);
    EXPECT_EQ(mobileSDK::deviceIdentifier(), device);  // kept in the keychain
}

TEST_F(StatisticsClient, ConnectionTypesOfTheHeader) {
    const std::pair<ReachabilityStatus, const char*> cases[] = {
        {ReachabilityStatus::WiFi, "WIFI"}, {ReachabilityStatus::Cellular, "3G"}, {ReachabilityStatus::None, "NO CONNECT"}};
    for (auto [status, text] : cases) {
        Reachability::setStatusOverride(status);
        start();
        EXPECT_EQ(mobileSDK::sharedMobileSDK().deviceHeader()["41"], text);
    }
}

TEST_F(StatisticsClient, PagesAndBackgroundMovesMakeDocuments) {
    start();
    visit("A", 1.5);
    visit("B", 2);
    visit("A", 0.25);
    mobileSDK::startActivityWithClassName("C");
    Clock::advance(3);
    mobileSDK::setTerminateProgram();  // C is on screen
    mobileSDK::startActivityWithClassName("C");
    Clock::advance(1);
    mobileSDK::setTerminateProgram();  // C again directly: one entry with the newest duration

    auto rows = db().fillData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, 1);
    EXPECT_EQ(rows[1].first, 2);
    Value first = storedDocument(rows[0].second), second = storedDocument(rows[1].second);
    EXPECT_EQ(first["21"]["8"], second["21"]["8"]);
    EXPECT_EQ(first["21"]["15"], Value::array());
    const Value& terminate = first["21"]["11"].at(0);
    EXPECT_EQ(terminate["4"], Value::parse(R"([["A","1500"],["B","2000"],["A","250"],["C","3000"]])"));
    EXPECT_EQ(terminate["1"], "6750");
    EXPECT_EQ(terminate["6"], first["21"]["8"][0]["6"]);
    EXPECT_EQ(second["21"]["11"].at(0)["4"], Value::parse(R"([["A","1500"],["B","2000"],["A","250"],["C","1000"]])"));
    EXPECT_EQ(second["21"]["11"].at(0)["1"], "7750");
    EXPECT_EQ(rows[0].second.find('\n'), std::string::npos);
}

TEST_F(StatisticsClient, TheStoreKeepsTheFiveNewestDocuments) {
    start();
    for (int i = 0; i < 6; ++i) mobileSDK::setTerminateProgram();
    db().fillData();
    EXPECT_EQ(db().dataArray(), (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(db().getID(), 2);
    EXPECT_EQ(db().getGroupID(), 6);
}

TEST_F(StatisticsClient, EachAnswerDeletesTheDocumentItAcknowledges) {
    start();
    for (const char* page : {"First", "Refused", "Third"}) {
        visit(page, 1);
        mobileSDK::setTerminateProgram();
    }
    // The middle document fails, so the smallest number is not the one that stays.
    collector.setReplyFor([](const Value& document) -> std::optional<sandbox::Reply> {
        if (document["21"]["11"][0]["4"].size() == 2) return sandbox::Reply::drop();
        return std::nullopt;
    });
    platform::testing::LogCapture log;
    start();
    EXPECT_EQ(collector.requestCount(), 3u);
    EXPECT_EQ(collector.documents().size(), 2u);
    db().fillData();
    EXPECT_EQ(db().dataArray(), (std::vector<std::int64_t>{2}));
    EXPECT_NE(log.text().find("数据接收错误:"), std::string::npos);

    auto sent = collector.requests("/TRACEProbeService/accept");
    for (const auto& request : sent) {
        EXPECT_EQ(request.body.find_first_of("+/=", 8), std::string::npos) << "escaped form body";
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    }
    EXPECT_NE(sent[0].body.find("%3D"), std::string::npos);
}

TEST_F(StatisticsClient, OtherStatusesKeepTheDocument) {
    start();
    mobileSDK::setTerminateProgram();
    collector.setReplyFor([](const Value&) { return std::optional<sandbox::Reply>(sandbox::Reply::text(503, "busy")); });
    start();
    EXPECT_EQ(collector.requestCount(), 1u);
    EXPECT_EQ(db().count(), 1u);
}

// Over HTTPS the collector is trusted only through the bundled anchor: a
// chain to any other CA is refused, even one the rest of the system trusts.
TEST_F(StatisticsClient, AnHttpsCollectorMustChainToTheAnchorAlone) {
    sandbox::CollectorStandIn secure(sandbox::StandInServer::Options{});
    secure.start();
    ScopedSetting https("stats.collector_url", secure.url("/TRACEProbeService/accept?"));
    ScopedSetting trusted("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
    const auto strangerFile = platform::testing::testRunFolder("stats-anchor") / "stranger.pem";
    sandbox::CertificateAuthority("Another test CA").certificate().writeCertificate(strangerFile);
    start();
    mobileSDK::setTerminateProgram();
    {
        ScopedSetting anchor("stats.collector_anchor_file", strangerFile.string());
        platform::testing::LogCapture log;
        start();
        EXPECT_EQ(secure.requestCount(), 0u);
        EXPECT_EQ(db().count(), 1u) << "the document stays for the next start";
        EXPECT_NE(log.text().find("数据接收错误:"), std::string::npos);
    }
    ScopedSetting anchor("stats.collector_anchor_file", sandbox::SandboxCertificates::shared().caFile().string());
    start();
    EXPECT_EQ(secure.documents().size(), 1u);
    EXPECT_EQ(db().count(), 0u);
}

TEST(CollectorStandIn, RefusesWhatIsNotAnEscapedDocument) {
    std::string why;
    EXPECT_FALSE(sandbox::CollectorStandIn::parseUpload("content=e30=", &why));
    EXPECT_EQ(why, "the content is not percent-escaped");
    EXPECT_FALSE(sandbox::CollectorStandIn::parseUpload("content=e30%3D", &why));  // "{}": no header
    EXPECT_EQ(why, "the device header is incomplete");
    EXPECT_FALSE(sandbox::CollectorStandIn::parseUpload("data=x", &why));
    EXPECT_FALSE(sandbox::CollectorStandIn::parseUpload("content=%%%", &why));
}

}  // namespace

// A document refused on a full disk, the store first used there, leaves it
// working: the next one is kept once there is room.
TEST(StatisticsStore, AStoreFirstUsedOnAFullDiskKeepsDocumentsOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_FALSE(db().insertDataGroupID("{}", 1));
    SmallFilesystem::unfill();
    EXPECT_TRUE(db().insertDataGroupID("{}", 2));
    EXPECT_EQ(db().count(), 1u);
    EXPECT_EQ(db().getGroupID(), 2);
}

// A damaged file of waiting documents would refuse every document on every
// start: it goes aside on the first use of the run, and the next document is kept.
TEST(StatisticsStore, ADamagedFileIsMovedAsideAndTheNextDocumentKept) {
    if (!platform::testing::inAProcessOfItsOwn()) return;  // looked at once a run
    const auto path = db().path();
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path) << std::string(4096, 'z'); }
    EXPECT_TRUE(db().insertDataGroupID("{}", 1));
    EXPECT_EQ(db().count(), 1u);
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged-1"));
}
