#include <gtest/gtest.h>

#include "features/speedtest/NetTestAgreementViewController.h"
#include "features/speedtest/NetTestMainViewController.h"
#include "features/speedtest/NetTestRecordViewController.h"
#include "features/speedtest/NetTestViewController.h"
#include "features/speedtest/NetTestingViewController.h"
#include "features/speedtest/tests/SpeedTestSupport.h"
#include "app/UIColorExtend.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

using namespace platform;
using speedtest::SpeedTestTest;

namespace {

class EntryTest : public SpeedTestTest {};

class HomeTest : public SpeedTestTest {
protected:
    // The home over the entry, its count answered and its address shown.
    std::shared_ptr<NetTestMainViewController> openHome(bool waitForAddress = true) {
        // The entry page goes underneath first, so that a home which closes itself has a screen to
        // return to; the denied-location test checks for exactly that page.
        show(std::make_shared<NetTestViewController>());
        auto home = std::make_shared<NetTestMainViewController>();
        nav->pushViewControllerAnimated(home, false);
        driver.settle();
        EXPECT_TRUE(waitForRequests(NetTestService::kCountAction, 1));
        // Tests with no fix or a denied location pass false, because their address stays empty and
        // this wait would run out and fail them.
        if (waitForAddress) {
            EXPECT_TRUE(waitFor([&] { return !home->addressLabel()->text().empty(); }));
        }
        driver.settle();
        return home;
    }
    void setCount(const Value& reply) { server.setReply(NetTestService::kCountAction, reply); }
    void start(const std::shared_ptr<NetTestMainViewController>& home) {
        // The button's enabled state is not under test here: the checks are.
        home->nettestButton()->setEnabled(true);
        driver.tap(home->nettestButton());
        driver.settle();
    }
};

TEST_F(EntryTest, NextWaitsForTheTickedBoxWhichSurvivesTheAgreementPage) {
    auto entry = show(std::make_shared<NetTestViewController>());
    EXPECT_EQ(entry->title(), localized("network_test_title"));
    driver.tap(entry->nextButton());
    driver.settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // Two taps tick the box and untick it again, so the picture is the plain one and Next must
    // still leave the stack at one screen.
    driver.tap(entry->checkButton());
    driver.tap(entry->checkButton());
    EXPECT_EQ(entry->checkButton()->backgroundImageForState(ControlStateNormal), Image::named("复选框（正常）"));
    driver.tap(entry->nextButton());
    driver.settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    driver.tap(entry->checkButton());
    EXPECT_EQ(entry->checkButton()->backgroundImageForState(ControlStateNormal), Image::named("复选框（选中）"));
    ASSERT_TRUE(driver.tapText(localized("agree_network_test_agreement")));
    driver.settle();
    ASSERT_TRUE(top<NetTestAgreementViewController>());
    driver.back();
    driver.settle();
    // The tick lives in the entry controller, which stays on the stack beneath the agreement page,
    // so coming back finds it unchanged.
    EXPECT_TRUE(entry->hasCheck());
    driver.tap(entry->nextButton());
    driver.settle();
    EXPECT_TRUE(top<NetTestMainViewController>());

    // A second controller starts unticked, which shows that the tick belongs to one visit and is
    // not shared or stored. Asking for view() makes it build its view without being pushed.
    auto again = std::make_shared<NetTestViewController>();
    again->view();
    EXPECT_FALSE(again->hasCheck());
    EXPECT_TRUE(ClassRegistry::shared().makeViewController(NetTestViewController::kClassName));
}

TEST_F(EntryTest, TheBannerHeightIsRoundedDown) {
    // All three heights fit a single width ratio between about 1.1764 and 1.1781 once the fraction
    // is dropped: at 1.177, 320 gives 376.6 and so 376, 375 gives 441.4 and so 441, and 414 gives
    // 487.3 and so 487.
    for (auto [w, h] : {std::pair{320, 376.0}, {375, 441.0}, {414, 487.0}}) {
        Settings::shared().set("ui.screen_width", w);
        Screen::mainScreen().reload();
        auto entry = std::make_shared<NetTestViewController>();
        entry->view();
        EXPECT_EQ(entry->banner()->frame().height(), h) << w;
        EXPECT_TRUE(pictured(entry->banner(), "点亮Kestal背景"));
    }
    // Puts the width back and has the screen read it again, so that the last 414 does not carry
    // over into later tests. The checks above are EXPECTs, so a failed one still gets here.
    Settings::shared().clearOverrides();
    Screen::mainScreen().reload();
}

TEST_F(EntryTest, TheAgreementJoinsFifteenPiecesTheEvenOnesBold) {
    auto page = show(std::make_shared<NetTestAgreementViewController>());
    EXPECT_EQ(page->title(), localized("network_test_agreement_title"));
    ASSERT_TRUE(page->textView()->attributedText());
    auto text = *page->textView()->attributedText();
    // The pieces are joined with nothing between them, so a separator or a line break added by the
    // page would fail the comparison.
    std::string joined;
    for (int i = 1; i <= 15; ++i) joined += localized("network_test_agreement" + std::to_string(i));
    EXPECT_EQ(text.string(), joined);
    std::size_t at = 0;
    for (int i = 1; i <= 15; ++i) {
        const std::string piece = localized("network_test_agreement" + std::to_string(i));
        auto attributes = text.attributesAtIndex(at);
        const bool bold = i % 2 == 0;
        EXPECT_EQ(attributes.foregroundColor, UIColorExtend::getColor(bold ? "313131" : "757575")) << i;
        ASSERT_TRUE(attributes.font) << i;
        EXPECT_EQ(attributes.font->weight() == FontWeight::Bold, bold) << i;
        // Attribute positions count UTF-16 units, not the bytes of the std::string. A common
        // Chinese character is three bytes in UTF-8 but one unit, so adding piece.size() would run
        // past the start of the next piece.
        at += utf16::length(piece);
    }
    EXPECT_FALSE(page->textView()->isEditable());
}

TEST_F(HomeTest, TheCountReplyDrawsTheChancesOrTheNetworkFailure) {
    const char* dark = "兔子（暗）";
    const char* lit = "兔子（亮）";
    struct Case {
        Value reply;
        std::vector<std::string> pictures;  // banner, then icons; empty: nothing drawn
        int count;
        bool failure;
    };
    // With two chances left, one icon of three is dark and it is the first; three left lights all
    // of them, and 4 darkens all under another banner. The count may be text or a number, but
    // "3.5" is no whole number and draws nothing. A cantest of "1" replaces icons and banner with
    // one picture while the count is still kept. "0000" is not this action's success code, so it
    // counts as a failure even with a testcount beside it.
    const Case cases[] = {
        {{{"resultCode", "00"}, {"testcount", "2"}, {"cantest", "0"}}, {"还剩2次机会", dark, lit, lit}, 2, false},
        {{{"resultCode", "00"}, {"testcount", 3}}, {"还剩3次", lit, lit, lit}, 3, false},
        {{{"resultCode", "00"}, {"testcount", "4"}}, {"火把没有了", dark, dark, dark}, 4, false},
        {{{"resultCode", "00"}, {"testcount", "3.5"}}, {}, 0, false},
        {{{"resultCode", "00"}, {"testcount", "2"}, {"cantest", "1"}}, {"火把发放完毕提示.png"}, 2, false},
        {{{"resultCode", "0000"}, {"testcount", "2"}}, {}, 0, true},
    };
    for (const auto& c : cases) {
        // openHome waits for the first count request in the server's log, so the previous round's
        // request has to go or the wait would end at once.
        server.clearRequests();
        setCount(c.reply);
        auto home = openHome(false);
        const std::string what = c.reply.dump();
        EXPECT_EQ(home->testCount(), c.count) << what;
        // This has to be an ASSERT: the loop below indexes countViews by the expected pictures and
        // would read past the end of a shorter list.
        ASSERT_EQ(home->countViews().size(), c.pictures.size()) << what;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) EXPECT_TRUE(pictured(home->countViews()[i], c.pictures[i])) << what << i;
        // The popup counts as shown when it has a superview, so this also checks that the rows
        // without a failure leave it off the screen.
        EXPECT_EQ(home->codeView()->superview() != nullptr, c.failure) << what;
        if (c.failure) {
            EXPECT_TRUE(shows(localized("network_test_netfail")));
            driver.tapText(localized("dialog_ok"));  // no discovery list below: only the popup goes
            EXPECT_FALSE(home->codeView()->superview());
            EXPECT_EQ(top<NetTestMainViewController>(), home);
        }
        if (c.pictures.size() == 4) {
            // Three icons with equal gaps across the screen.
            EXPECT_EQ(home->countViews()[1]->frame().x(), (320 - 168) / 4);
            // Three icons of 56 take 168 of the 320 points and leave four gaps of 38. The first
            // icon starts at 38 and the third at 3 × 38 + 2 × 56 = 226, which leaves 320 - 226 -
            // 56 = 38 on the right.
            EXPECT_EQ(home->countViews()[3]->frame().x(), (3 * 320 - 504) / 4 + 112);
        }
    }
    ASSERT_FALSE(sent(NetTestService::kCountAction).empty());
    EXPECT_EQ(sent(NetTestService::kCountAction).back().content.all(), (Value{{"userphone", "13800000000"}}));
}

TEST_F(HomeTest, StartRunsItsChecksInOrder) {
    struct Case {
        const char* what;
        Value reply;
        bool outside;
        std::string toast;  // or the popup when empty
    };
    // The first two rows are outside the province as well, so getting the coupon or five-test
    // message proves that those checks run before the one on the place. The third row has only the
    // place against it, and the last stands inside the province with no chances left.
    const Case cases[] = {
        {"coupons gone first", {{"resultCode", "00"}, {"testcount", "2"}, {"cantest", "1"}}, true, "亲，流量券已发放完毕，无法继续测试"},
        {"five tests", {{"resultCode", "00"}, {"testcount", "2"}, {"cantest", "2"}}, true, "亲，您测试次数已达5次，无法继续测试"},
        {"outside the province", {{"resultCode", "00"}, {"testcount", "2"}}, true, "抱歉，您不在Kestal省内，无法测试"},
        {"no chances left", {{"resultCode", "00"}, {"testcount", "0"}}, false, ""},
    };
    for (const auto& c : cases) {
        setCount(c.reply);
        // The position has to be set before openHome, which waits for the address made from it. A
        // place outside the province still gets an address, so that wait ends in every row.
        if (c.outside) locateAt(40.0, 110.0);
        else locateAt(30.5, 117.5);
        auto home = openHome();
        start(home);
        if (!c.toast.empty()) {
            EXPECT_TRUE(shows(c.toast)) << c.what;
            letToastsGo();
        } else {
            EXPECT_TRUE(shows(localized("network_test_count_zero"))) << c.what;
        }
        EXPECT_EQ(top<NetTestMainViewController>(), home) << c.what;
        home->codeView()->removeFromSuperview();
    }
}

TEST_F(HomeTest, NoAddressStopsStartAndTheCountZeroPopupStillOpensTheRun) {
    setCount({{"resultCode", "00"}, {"testcount", "0"}});
    locateAt(std::nullopt);  // no fix at all
    auto home = openHome(false);
    ASSERT_TRUE(waitFor([&] { return shows("位置信息获取失败!"); }));
    letToastsGo();
    start(home);
    EXPECT_TRUE(shows(localized("network_test_no_address")));
    letToastsGo();

    locateAt(30.5, 117.5);
    // The home does not need reopening after a failed fix: asking again fills in the address, and
    // Start then gets past the address check to the one on the count.
    home->requestLatestLocation();
    ASSERT_TRUE(waitFor([&] { return !home->addressLabel()->text().empty(); }));
    // The address makes the panel grow and moves the choice below the text.
    EXPECT_EQ(home->chooseLocationView()->frame().y(), home->addressLabel()->frame().maxY() + 20);
    EXPECT_EQ(home->addressView()->frame().height(), home->chooseLocationView()->frame().maxY() + 10);
    start(home);
    ASSERT_TRUE(shows(localized("network_test_count_zero")));
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);  // the network is read again on OK
    driver.settle();
    ASSERT_TRUE(driver.tapText(localized("dialog_ok")));
    driver.settle();
    auto run = top<NetTestingViewController>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->testCount(), 0);
    // The home was opened on the cellular network, so "wifi" here can only come from a reading
    // made after the popup appeared, not from one kept since opening.
    EXPECT_EQ(run->net_type(), "wifi");
    EXPECT_EQ(run->carrier_operator(), localized("onet_main_coin_dovra"));
    EXPECT_EQ(run->position(), home->addressLabel()->text());
    EXPECT_EQ(run->space(), "9900201");  // nothing chosen counts as outdoors
}

TEST_F(HomeTest, OnWifiTheStripShowsAndStartWaitsForTheCellularNetworkAndAChoice) {
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    setCount({{"resultCode", "00"}, {"testcount", "2"}});
    auto home = openHome();
    EXPECT_FALSE(home->networkView()->isHidden());
    EXPECT_TRUE(shows(localized("network_test_need_gprs")));
    EXPECT_EQ(home->currentNet(), "wifi");
    ASSERT_TRUE(driver.tapText(localized("network_test_indoor")));
    EXPECT_EQ(home->radioChoose(), 1);
    // Choosing a place is not enough while on Wi-Fi: the choice is recorded but the button stays
    // disabled.
    EXPECT_FALSE(home->nettestButton()->isEnabled());

    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    ASSERT_TRUE(waitFor([&] { return home->networkView()->isHidden(); }));
    // The choice made on Wi-Fi is still held, so the change of network alone enables the button.
    EXPECT_TRUE(home->nettestButton()->isEnabled());
    EXPECT_EQ(home->currentNet(), "LTE");
    EXPECT_EQ(home->carrierOperator(), "Dovra");

    // The radio drops to EDGE after the home has already read LTE. The run must receive "2G", so a
    // network type kept from the earlier reading would fail the test.
    CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(CTRadioAccessTechnologyEdge));
    ASSERT_TRUE(driver.tapText(localized("network_test_outdoor")));
    // Tapped directly and not through start(), which would force the button enabled and hide a
    // wrong state.
    ASSERT_TRUE(driver.tap(home->nettestButton()));
    driver.settle();
    auto run = top<NetTestingViewController>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->net_type(), "2G");
    EXPECT_EQ(run->space(), "9900201");
    EXPECT_EQ(run->testCount(), 2);
}

TEST_F(HomeTest, ADeniedLocationAsksOnceAndCancelLeavesTheHome) {
    locateAt(30.5, 117.5, AuthorizationStatus::Denied);
    auto home = openHome(false);
    // The alert is created only once the denial has been handled, so the pointer is tested before
    // it is asked whether it is showing.
    ASSERT_TRUE(waitFor([&] { return home->alert() && home->alert()->isShowing(); }));
    auto first = home->alert();
    home->requestLatestLocation();
    // Gives a second alert time to appear; the same pointer afterwards shows that the repeated
    // request did not replace the one on screen.
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(home->alert(), first);
    ASSERT_TRUE(driver.tapText("确认"));  // to the settings; the alert stays
    EXPECT_TRUE(first->isShowing());
    ASSERT_TRUE(driver.tapText(localized("dialog_cancel")));
    driver.settle();
    EXPECT_TRUE(top<NetTestViewController>());
}

TEST_F(HomeTest, TheHistoryButtonOpensTheHistory) {
    auto home = openHome(false);
    // The button hands out a bare image, so it is wrapped in an image view for pictured(), which
    // compares views.
    EXPECT_TRUE(pictured(std::make_shared<ImageView>(home->rightButton()->imageForState(ControlStateNormal)), "点亮Kestal历史纪录"));
    ASSERT_TRUE(driver.tap(home->rightButton()));
    driver.settle();
    EXPECT_TRUE(top<NetTestRecordViewController>());
}

}  // namespace
