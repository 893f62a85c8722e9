#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "shell/AppManager.h"
#include "features/speedtest/MultiDownload.h"
#include "features/speedtest/NetTestDashCircleProgressView.h"
#include "features/speedtest/NetTestMainViewController.h"
#include "features/speedtest/NetTestRecordViewController.h"
#include "features/speedtest/NetTestViewController.h"
#include "features/speedtest/NetTestingViewController.h"
#include "features/speedtest/tests/SpeedTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using speedtest::SpeedTestTest;

namespace {

// The discovery list the test screens go back to.
class FindViewController : public PelixBaseViewController {
public:
    const char* className() const override { return "FindViewController"; }
};

class TestRunTest : public SpeedTestTest {
protected:
    void SetUp() override {
        SpeedTestTest::SetUp();
        server.setReply(NetTestService::kServerAction, {{"resultCode", "0000"}, {"httpserver", server.baseUrl()}});
        server.setByteRate(0);
        server.setDownloadSize(200000);
    }
    // Steps the loop clock until `done` holds and gives the clock time that
    // took. Real time passes beside the steps (much of it under the
    // sanitizers), so a timer is judged by when it fired, not at an edge.
    double clockSecondsUntil(const std::function<bool()>& done, double limit = 30) {
        const auto start = RunLoop::main().now();
        for (double waited = 0; !done() && waited < limit; waited += 0.05) driver.wait(0.05);
        return std::chrono::duration<double>(RunLoop::main().now() - start).count();
    }
    // The run over the discovery list and a test home, its server choice and
    // question answered; without the list, over a screen that entered the
    // test by its entry screen.
    std::shared_ptr<NetTestingViewController> openRun(const std::string& net = "LTE", int count = 2,
                                                      bool overDiscoveryList = true) {
        auto location = AppManager::defaultManager()->userLocation();
        location->updateUserLocation();
        EXPECT_TRUE(waitFor([&] { return !location->cityName().empty(); }));
        if (overDiscoveryList) {
            discovery = std::make_shared<FindViewController>();
            show(discovery);
        } else {
            entered = std::make_shared<PelixBaseViewController>();
            show(entered);
            nav->pushViewControllerAnimated(std::make_shared<NetTestViewController>(), false);
        }
        // A plain screen stands for the test home: the home's busy indicator
        // would fade during the test's clock steps and move the clock on.
        home = std::make_shared<PelixBaseViewController>();
        nav->pushViewControllerAnimated(home, false);
        run = std::make_shared<NetTestingViewController>();
        run->setNet_type(net);
        run->setSpace("9900200");
        run->setPosition("维莫市和平路18号");
        run->setCarrier_operator("Dovra");
        run->setTestCount(count);
        nav->pushViewControllerAnimated(run, false);
        driver.settle();
        // Back as soon as the answer starts the URL-open step, so its ticks are the test's.
        EXPECT_TRUE(waitFor([&] { return !run->downloadServerIp().empty(); }));
        return run;
    }
    // Ends the URL-open step with its ticks.
    void pastUrlOpen() {
        driver.wait(1.1);
        ASSERT_TRUE(run->isOpenURL());
    }
    // Runs the whole test in real time on a small file, then the closing ticks.
    void runToTheEnd() {
        pastUrlOpen();
        ASSERT_TRUE(waitFor([&] { return run->questionTitle().size() > 0; }));
        ASSERT_TRUE(waitFor([&] { return run->nettestProgress() >= 90; }))
            << run->nettestProgress() << " " << (run->multiDownloader() ? run->multiDownloader()->currentRead() : -1) << " "
            << (run->multiDownloader() ? run->multiDownloader()->totalLength() : -1);
        // The closing ticks: a turn that real time made late skips the ticks it missed.
        clockSecondsUntil([&] { return run->hasFinishTest(); });
        ASSERT_TRUE(run->hasFinishTest()) << run->nettestProgress() << " " << run->hasDownload();
        driver.wait(1.1);  // the questionnaire comes a second later, with its animation
        driver.settle();
        ASSERT_TRUE(run->submitButton());
    }
    double percentShown() const { return std::stod(run->nettestProgressNumLabel()->text()); }
    static double clockNow() { return std::chrono::duration<double>(RunLoop::main().now().time_since_epoch()).count(); }

    std::shared_ptr<FindViewController> discovery;
    std::shared_ptr<PelixBaseViewController> entered, home;
    std::shared_ptr<NetTestingViewController> run;
};

TEST_F(TestRunTest, TheServerChoiceNamesTheDownloadServerOrTheCityDefaultIsUsed) {
    server.setHoldDownloads(true);
    openRun();
    EXPECT_EQ(run->downloadServerIp(), server.baseUrl());
    EXPECT_EQ(sent(NetTestService::kServerAction)[0].content.all(), (Value{{"city", "2"}}));  // the first city, 维莫
    pastUrlOpen();
    ASSERT_TRUE(run->multiDownloader());
    EXPECT_EQ(run->multiDownloader()->url(), server.baseUrl() + "/test/download/download.rar");

    Settings::shared().set("speedtest.server_b", "https://127.0.0.1:1");
    locateAt(30.5, 118.7);  // 欧瑞: city id "5", server B
    AppManager::defaultManager()->userLocation()->updateUserLocation();
    ASSERT_TRUE(waitFor([&] { return AppManager::defaultManager()->userLocation()->cityName() == "欧瑞"; }));
    for (const Value& reply : {Value{{"resultCode", "00"}, {"httpserver", server.baseUrl()}}, Value{{"resultCode", "0000"}}}) {
        server.clearRequests();
        server.setReply(NetTestService::kServerAction, reply);
        auto again = std::make_shared<NetTestingViewController>();
        nav->pushViewControllerAnimated(again, false);
        ASSERT_TRUE(waitForRequests(NetTestService::kServerAction, 1));
        EXPECT_EQ(sent(NetTestService::kServerAction).back().content.all(), (Value{{"city", "5"}}));
        EXPECT_EQ(again->downloadServerIp(), "https://127.0.0.1:1") << reply.dump();
    }
}

TEST_F(TestRunTest, ASlowPublicPageEndsTheUrlStepOnTheEleventhTick) {
    server.setPublicPageDelay(std::chrono::seconds(3));
    server.setHoldDownloads(true);
    openRun();
    driver.wait(1.0);
    EXPECT_EQ(run->nettestProgress(), 10);
    driver.wait(0.1);
    EXPECT_TRUE(run->isOpenURL());
    // Eleven ticks of the loop clock; the page's answer at 3 s came too late.
    EXPECT_GE(run->urlTime(), 1095);
    EXPECT_LT(run->urlTime(), 2900);
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "10%");
    EXPECT_EQ(run->stepStatusLabel(0)->text(), localized("network_test_test_finish1"));
    EXPECT_EQ(run->stepStatusLabel(1)->text(), localized("network_test_in_testing1"));
}

TEST_F(TestRunTest, AWholeFileInSixSecondsEndsTheDownloadAtNinety) {
    server.setHoldDownloads(true);  // the reports come from the test
    server.setPublicPageDelay(std::chrono::seconds(3));
    openRun();
    // The download starts between these two readings of the clock. Real time
    // moves the clock on beside the steps (seconds of it under the sanitizers
    // at load), so its use time is judged against the clock, not a fixed span.
    const double beforeItStarted = clockNow();
    pastUrlOpen();
    const double afterItStarted = clockNow();
    driver.wait(6);
    run->onMultidownloadProgressEnd(1000, 2000);
    EXPECT_EQ(run->nettestProgress(), 50);
    const double beforeTheWhole = clockNow();
    run->onMultidownloadProgressEnd(2000, 2000);
    const double afterTheWhole = clockNow();
    EXPECT_EQ(run->nettestProgress(), 90);
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "90%");
    EXPECT_FALSE(run->multiDownloader());
    EXPECT_GE(run->useTime(), 6);
    EXPECT_GE(run->useTime(), beforeTheWhole - afterItStarted);
    EXPECT_LE(run->useTime(), afterTheWhole - beforeItStarted);
    EXPECT_EQ(run->hasDownload(), 2000);
    const double closing = clockSecondsUntil([&] { return run->hasFinishTest(); });
    EXPECT_TRUE(run->hasFinishTest());
    EXPECT_GE(closing, 5.0);
    EXPECT_LT(closing, 9.0);
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "100%");
    driver.wait(15);  // the 20 s limit had nothing left to do
    EXPECT_EQ(run->nettestProgress(), 100);
}

TEST_F(TestRunTest, TheLimitEndsTheDownloadAndTheClosingStepTakesFiveAndAHalfSeconds) {
    server.setHoldDownloads(true);
    server.setPublicPageDelay(std::chrono::seconds(3));
    openRun();
    pastUrlOpen();
    run->onMultidownloadProgressEnd(3125, 10000);  // 35 %
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "35%");
    // Real time moves the loop clock on beside the steps (seconds of it under
    // the sanitizers at load), so the limit is judged by the clock time at
    // which it ended the download, not by a look at a fixed step.
    clockSecondsUntil([&] { return !run->multiDownloader(); });
    ASSERT_FALSE(run->multiDownloader());
    // Not before the limit, and by it: the size never came, so timed from the step's start.
    EXPECT_GE(run->useTime(), 19.9);
    EXPECT_LT(run->useTime(), 25);
    EXPECT_EQ(run->nettestProgress(), 90);
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "35%");  // until the first closing tick
    const double firstTick = clockSecondsUntil([&] { return run->nettestProgressNumLabel()->text() != "35%"; });
    EXPECT_EQ(run->nettestProgressNumLabel()->text(), "91%");
    EXPECT_LT(firstTick, 1.0);
    const double closing = firstTick + clockSecondsUntil([&] { return run->hasFinishTest(); });
    EXPECT_TRUE(run->hasFinishTest());
    EXPECT_GE(closing, 5.0);
    EXPECT_LT(closing, 9.0);
    EXPECT_EQ(run->hasDownload(), 3125);
    EXPECT_TRUE(run->netTestingView()->isHidden());
    EXPECT_FALSE(run->mScrollView()->isHidden());
}

TEST_F(TestRunTest, GradesFollowTheNetworkAndTheSpeed) {
    const double mbit = 1024.0 * 1024 / 8;  // bytes per second of 1 Mbit/s
    struct Case {
        const char* net;
        double mbps;
        const char* face;
        const char* key;
    };
    const Case cases[] = {
        {"LTE", 10.0, "结果_杠杠的", "network_test_finish_speed_high"},
        {"LTE", 9.99, "结果_不错哟", "network_test_finish_speed_not_bad"},
        {"LTE", 5.0, "结果_不错哟", "network_test_finish_speed_not_bad"},
        {"LTE", 4.99, "结果_不给力", "network_test_finish_speed_low"},
        {"3G", 50, "结果_秘密花园", "network_test_finish_speed_not_4g"},
    };
    for (const auto& c : cases) {
        auto [face, key] = NetTestingViewController::gradeFor(c.net, c.mbps * mbit);
        EXPECT_EQ(face, c.face) << c.net << " " << c.mbps;
        EXPECT_EQ(key, c.key) << c.net << " " << c.mbps;
    }
}

TEST_F(TestRunTest, AFinishedRunShowsTheGradeAsksOneQuestionAndUploadsTheRecord) {
    openRun("LTE", 0);
    runToTheEnd();
    EXPECT_TRUE(pictured(run->statusFaceView(), NetTestingViewController::gradeFor("LTE", run->httpDownloadSpeed()).first));
    EXPECT_TRUE(shows(localized("network_test_test_finish_thank_tips2")));
    EXPECT_FALSE(std::filesystem::exists(NetTestingViewController::testFilePath()));
    EXPECT_EQ(run->questionTitle(), "您对当前网速满意吗？");
    EXPECT_FALSE(run->submitButton()->isEnabled());
    ASSERT_TRUE(driver.tapText("一般"));
    EXPECT_TRUE(run->submitButton()->isEnabled());

    server.setReply(NetTestService::kUploadAction, {{"resultCode", "01"}, {"resultMsg", "今日已上传"}});
    ASSERT_TRUE(driver.tap(run->submitButton()));
    ASSERT_TRUE(waitForRequests(NetTestService::kUploadAction, 1));
    EXPECT_TRUE(shows("今日已上传"));
    EXPECT_EQ(run->submitButton()->titleForState(ControlStateNormal), localized("btn_upload"));
    EXPECT_FALSE(run->canPopout());
    const Value record = sent(NetTestService::kUploadAction)[0].content.all();
    EXPECT_EQ(record["grouptype"], "5400101");
    EXPECT_EQ(record["cid"], "0");
    EXPECT_EQ(record["lac_id"], "");
    EXPECT_EQ(record["choiceid"], 72);
    EXPECT_EQ(record["questionid"], "7");
    EXPECT_EQ(record["city"], "5400200");
    EXPECT_EQ(record["area"], "维莫");
    EXPECT_EQ(record["space"], "9900200");
    EXPECT_EQ(record["position"], "维莫市和平路18号");
    const std::string phonetype = record["phonetype"];
    EXPECT_EQ(phonetype.substr(phonetype.size() - 5), "_10.3");
    EXPECT_EQ(record["myinfojobid"].get<std::string>().rfind("13800000000_", 0), 0u);
    letToastsGo();

    server.setReply(NetTestService::kUploadAction, {{"resultCode", "00"}, {"resultMsg", "上传成功"}});
    ASSERT_TRUE(driver.tap(run->submitButton()));
    ASSERT_TRUE(waitForRequests(NetTestService::kUploadAction, 2));
    EXPECT_EQ(run->submitButton()->titleForState(ControlStateNormal), localized("network_test_finish_btn"));
    letToastsGo();
    ASSERT_TRUE(driver.tap(run->submitButton()));  // to the discovery list, nothing sent
    driver.settle();
    EXPECT_EQ(nav->topViewController(), discovery);
    EXPECT_EQ(sent(NetTestService::kUploadAction).size(), 2u);
}

TEST_F(TestRunTest, WithoutADiscoveryListTheAcceptedRunLeavesForTheScreenTheTestWasEnteredFrom) {
    openRun("LTE", 0, false);
    runToTheEnd();
    ASSERT_TRUE(driver.tapText("满意"));
    server.setReply(NetTestService::kUploadAction, {{"resultCode", "00"}, {"resultMsg", "上传成功"}});
    ASSERT_TRUE(driver.tap(run->submitButton()));
    ASSERT_TRUE(waitForRequests(NetTestService::kUploadAction, 1));
    ASSERT_TRUE(run->canPopout());
    letToastsGo();
    ASSERT_TRUE(driver.tap(run->backButton()));
    driver.settle();
    EXPECT_EQ(nav->topViewController(), entered);
    EXPECT_EQ(sent(NetTestService::kUploadAction).size(), 1u);
}

TEST_F(TestRunTest, WifiDuringTheTestRefusesTheUpload) {
    openRun();
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    driver.settle();
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    runToTheEnd();
    EXPECT_TRUE(run->hasChangeWifi());
    ASSERT_TRUE(driver.tapText("满意"));
    ASSERT_TRUE(driver.tap(run->submitButton()));
    EXPECT_TRUE(shows(localized("network_test_has_open_wifi")));
    RunLoop::main().runFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(sent(NetTestService::kUploadAction).empty());
}

TEST_F(TestRunTest, BackAsksFirstAndLeavingStopsTheDownloadAndDeletesTheFile) {
    server.setDownloadSize(1 << 20);
    server.setByteRate(4096);
    openRun();
    pastUrlOpen();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(NetTestingViewController::testFilePath()); }));
    ASSERT_TRUE(driver.tap(run->backButton()));
    ASSERT_TRUE(shows(localized("not_upload_popout")));
    ASSERT_TRUE(driver.tapText(localized("dialog_cancel")));
    EXPECT_EQ(nav->topViewController(), run);
    run->showNetTestAlert(NetTestingViewController::kNetTestError);  // a later failure shows its own content
    EXPECT_TRUE(shows(localized("network_test_netfail")));
    EXPECT_FALSE(shows(localized("not_upload_popout")));
    run->codeView()->removeFromSuperview();

    ASSERT_TRUE(driver.tap(run->rightButton()));
    EXPECT_TRUE(shows(localized("network_test_in_testing")));
    letToastsGo();
    ASSERT_TRUE(driver.tap(run->backButton()));
    ASSERT_TRUE(driver.tapText(localized("dialog_ok")));
    driver.settle();
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_FALSE(run->multiDownloader());
    EXPECT_FALSE(std::filesystem::exists(NetTestingViewController::testFilePath()));
    const auto asked = server.requestCount(NetTestService::kDownloadPath);
    driver.wait(21);  // no limit left to fire
    EXPECT_EQ(server.requestCount(NetTestService::kDownloadPath), asked);
}

TEST(SpeedGauge, TheArcCoversItsShareClockwiseFromTheTop) {
    auto gauge = std::make_shared<NetTestDashCircleProgressView>(Rect{0, 0, 100, 100});
    gauge->setBackgroundColor(Color::clear());
    // Lit pixels per quadrant: top right, bottom right, bottom left, top left.
    auto quadrants = [&](int percent) {
        gauge->setPercent(percent);
        auto image = Renderer::imageOfView(*gauge, 1);
        std::array<int, 4> lit{};
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (image->colorAtPixel(x, y).alpha > 0.5) ++lit[x >= 50 ? (y < 50 ? 0 : 1) : (y >= 50 ? 2 : 3)];
        return lit;
    };
    auto none = quadrants(0);
    EXPECT_EQ(none, (std::array<int, 4>{0, 0, 0, 0}));
    auto quarter = quadrants(25);
    EXPECT_GT(quarter[0], 20);
    EXPECT_EQ(quarter[1] + quarter[2] + quarter[3], 0);
    EXPECT_EQ(quadrants(25), quarter);  // the same value draws the same picture
    auto full = quadrants(100);
    for (int lit : full) EXPECT_GT(lit, 20);
    // A dashed line: less than half of the circle's length is lit.
    EXPECT_LT(full[0], int(2 * 3.1416 * 44.5 / 4 * 2 * 0.5));
}

}  // namespace
