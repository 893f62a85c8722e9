#include <gtest/gtest.h>

#include <algorithm>

#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "shell/MyTabBarViewController.h"
#include "shell/PXTracer.h"
#include "shell/tests/ShellTestSupport.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TabBar.h"
#include "sandbox/tracelog/TraceLogStandIn.h"

using namespace platform;

namespace {

// Starts with one empty field and opens another at each bar, so n bars give n + 1 fields and empty
// ones are kept: "a||b" gives "a", "" and "b".
std::vector<std::string> split(const std::string& record) {
    std::vector<std::string> fields(1);
    for (char c : record) {
        if (c == '|') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

class TraceTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        log.start();
        Settings::shared().set("transport.log_server_base_url", log.baseUrl());
        // Field 8 of the click record is expected to be 13800000000, which is signIn's default
        // number.
        signIn();
    }
    void TearDown() override {
        log.stop();
        ShellTest::TearDown();
    }
    sandbox::TraceLogStandIn log;
};

TEST_F(TraceTest, RecordsKeepTheirFieldCountsAndOrder) {
    const std::string click = PXTracer::clickRecord("7", "5", "");
    // 18 bars make 19 fields, so index 18 below is the last one.
    EXPECT_EQ(std::count(click.begin(), click.end(), '|'), 18);
    auto fields = split(click);
    EXPECT_EQ(fields[0], "ClickEvent");
    EXPECT_EQ(fields[4], "7");
    EXPECT_EQ(fields[5], "5");
    EXPECT_EQ(fields[6], "");
    EXPECT_EQ(fields[8], "13800000000");
    EXPECT_EQ(fields[17], "640x1136");
    EXPECT_EQ(fields[18], "320x568");

    PXTracer tracer;
    const std::string network = tracer.networkRecord();
    EXPECT_EQ(std::count(network.begin(), network.end(), '|'), 32);
    auto net = split(network);
    EXPECT_EQ(net[0], "userNetEnviron");
    EXPECT_EQ(net[15], "Apple");
    EXPECT_EQ(net[21].rfind("iOS ", 0), 0u);
    // Latitude first in the network record, longitude first in the click record.
    auto swapped = [](const std::string& pair) { return pair.substr(pair.find(' ') + 1) + " " + pair.substr(0, pair.find(' ')); };
    EXPECT_EQ(net[12], swapped(fields[12]));
}

TEST_F(TraceTest, TheSwitchDecidesAndATabChangeToPositionTwoIsTracedOnce) {
    // With the switch at "no" neither call may send. Had one done so, the count below would not be
    // 1 with a network record in front.
    UserContext::getInstance()->setIsUploadPTracerData(std::string("no"));
    PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("7", "5", "");
    PXTracer().uploadUserNetworkData();
    UserContext::getInstance()->setIsUploadPTracerData(std::string("yes"));
    PXTracer().uploadUserNetworkData();
    ASSERT_TRUE(waitFor([&] { return log.records().size() == 1; }));
    EXPECT_EQ(log.records()[0].fields[0], "userNetEnviron");

    auto delegate = std::make_shared<ApplicationDelegate>();
    delegate->setWindow(window);
    Application::sharedApplication().setDelegate(delegate);
    AppManager::defaultManager()->resetRootViewController();
    settle();
    ASSERT_TRUE(driver.tab(2));
    ASSERT_TRUE(driver.tab(2));  // the tab shown already: no record
    ASSERT_TRUE(driver.tab(0));
    ASSERT_TRUE(waitFor([&] { return log.records().size() == 2; }));
    // waitFor returns as soon as the second record is in; this pause lets a surplus third one show
    // up before the count is checked again.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_EQ(log.records()[1].fields[4], "4");
    Application::sharedApplication().setDelegate(nullptr);
}

}  // namespace
