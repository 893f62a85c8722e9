/*
 * Drives the watch-to-earn screen against a local server and checks both what the user sees and
 * what is sent. The fixture signs a user in, open() pushes a fresh screen, and waitSettled() runs
 * until a claim level has been computed. The screen derives that level from the watch time not yet
 * exchanged and the month's remaining allowance; the level then decides the button's picture, its
 * spoken label and whether it takes touches. Replies to the opening requests must be set before
 * open(), because the screen asks for them once it is shown. Two tests use the packet view without
 * the screen.
 */
#include <gtest/gtest.h>

#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/earn/NetRaidersViewController.h"
#include "TelvixLibrary/earn/ScheduleInfoView.h"
#include "TelvixLibrary/screens/WebViewController.h"
#include "TelvixLibrary/tests/TelvixScreensTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;
using sandbox::IptvStandIn;

namespace {

// Fixture whose helpers work on the screen that the latest open() pushed. The globals it sets
// belong to a process-wide singleton, so they have to be put back after each test.
class WatchToEarnTest : public telvixtest::TelvixScreensTest {
protected:
    // The user id is set after the base has been prepared and before a screen exists, since the
    // level request and the claim both carry it.
    void SetUp() override {
        TelvixScreensTest::SetUp();
        TelvixGlobals::sharedInstance().setUid("1000000000000731");
    }
    // Clears the globals that the tests here change, then lets the base take down its own part. A
    // value left behind, such as the rules text or the button switch, would alter the next screen
    // that is opened.
    void TearDown() override {
        TelvixGlobals::sharedInstance().setUid(Value());
        TelvixGlobals::sharedInstance().setDuvaShowButton(std::nullopt);
        TelvixGlobals::sharedInstance().setDuvaFlowRules(std::nullopt);
        TelvixGlobals::sharedInstance().setFlowViewController(nullptr);
        TelvixScreensTest::TearDown();
    }
    // Replaces `earn` with a new screen, so a test may call it repeatedly; the earlier screen has
    // to be popped by the test itself.
    std::shared_ptr<NetRaidersViewController> open() {
        earn = std::make_shared<NetRaidersViewController>();
        push(earn);
        return earn;
    }
    // Levels, coin record and history are in and the claim state has been computed.
    bool waitSettled() {
        // sent() counts requests and not replies, so this can pass while the history's answer is
        // still held back. Level 0 is read as "not computed yet": a test whose right answer is 0
        // would time out here and has to wait on the button's label instead.
        return telvixtest::waitFor([&] {
            return !earn->controlArray().empty() && earn->coinInfoEntity() && sent(IptvStandIn::kCoinHistoryPath) >= 1 &&
                   earn->level() != 0;
        });
    }
    // Wraps the record in the success envelope, code 0 with the record under "info". It affects
    // requests made afterwards, so it goes before open().
    void coinInfo(const Value& info) { server.setReply(IptvStandIn::kCoinInfoPath, Value{{"code", 0}, {"info", info}}); }
    ImagePtr buttonImage() const { return earn->getItButton()->imageForState(ControlStateNormal); }
    std::vector<std::shared_ptr<AlertView>> alerts() const { return AlertView::visibleAlerts(); }

    std::shared_ptr<NetRaidersViewController> earn;
};

// The expected levels fit a monthly allowance of 500. Having taken 350 leaves 150, enough for
// level 2; 351 leaves 149, so only level 1; 430 leaves exactly 70, still level 1; 431 leaves 69
// and gives 0.
TEST_F(WatchToEarnTest, RemainingAllowanceGivesTheClientsOwnExchangeLevel) {
    struct Case {
        Value exchangeCoin;
        const char* level;
    };
    // A missing amount counts as nothing taken. Exactly 500 gives -1, the mark for a used-up
    // allowance, while 600 gives 0. Numbers, whole-number strings and "70.0" are read alike.
    const Case cases[] = {{Value(), "3"}, {"0", "3"}, {350, "2"}, {351, "1"}, {430, "1"}, {"431", "0"},
                          {500, "-1"},    {600, "0"}, {70, "2"},   {"70", "2"}, {"70.0", "2"}};
    for (const auto& c : cases) {
        // Names the failing input in the output, since the cases share one expectation line.
        SCOPED_TRACE(c.exchangeCoin.dump());
        EXPECT_EQ(NetRaidersViewController::exchangeLevelFor(c.exchangeCoin), c.level);
    }
}

// With 8000 seconds watched, the bar and the button are checked together; the pixel figures below
// hold for a screen 320 points wide, which is why the width is fixed before opening.
TEST_F(WatchToEarnTest, TwoLevelsReachedOfferThe150Packet) {
    telvixtest::setScreenWidth(320);
    open();
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(earn->level(), 2);
    EXPECT_EQ(buttonImage(), Image::named("150m_btn.png"));
    EXPECT_TRUE(earn->getItButton()->isUserInteractionEnabled());
    // 3 levels: two dots of their own, three labels; the scale is 255 long on 320 points.
    ASSERT_EQ(earn->controlArray().size(), 3u);
    // The last level's marker stands at the full length of the scale, which makes 255 the factor
    // for the progress below.
    EXPECT_EQ(earn->controlArray()[2]->frame().x(), 255);
    EXPECT_EQ(earn->controlArray()[0]->topLable()->text(), "70M");
    EXPECT_EQ(earn->controlArray()[0]->bellowLable()->text(), "1.0小时");
    double progress = 255.0 * 8000 / 18000;
    EXPECT_NEAR(earn->greenView()->frame().width(), progress + 25, 0.01);
    EXPECT_NEAR(earn->buleLineImg()->frame().width(), progress + 7, 0.01);
    for (const auto& dot : earn->pointArray()) {
        // The first dot is drawn at x 32 but stands for the start of the scale, so it is compared
        // as 0. Dots at or before 113.33 are blue and later ones are not; the 0.01 absorbs
        // rounding.
        double x = dot->frame().x() == 32 ? 0 : dot->frame().x();
        EXPECT_EQ(dot->image(), Image::named(x <= progress + 0.01 ? "yuan_lan.png" : "yuanx.png")) << x;
    }
    // Today's 70M shows 2 (levels 0 and 4 are skipped); this month's holds
    // today's, and its 150M takes the later count.
    ASSERT_TRUE(telvixtest::waitFor([&] { return earn->monthPaketsArray()[1]->numLable()->text() == "1"; }));
    // The wait above is for a count that comes from the history reply, so the other packets can be
    // read directly from here on.
    EXPECT_EQ(earn->paketsArray()[0]->numLable()->text(), "2");
    EXPECT_EQ(earn->paketsArray()[1]->numLable()->text(), "0");
    EXPECT_EQ(earn->monthPaketsArray()[0]->numLable()->text(), "2");
    EXPECT_EQ(earn->monthPaketsArray()[2]->numLable()->text(), "0");
    EXPECT_EQ(earn->monthPaketsArray()[0]->frame().width(), 160);
    // A redraw keeps the counts.
    for (const auto& p : earn->paketsArray()) p->setNeedsDisplay();
    settle();
    EXPECT_EQ(earn->paketsArray()[0]->numLable()->text(), "2");
}

// The two replies race: levels that come after the coin record (and after
// its short wait) still give the button its packet.
TEST_F(WatchToEarnTest, LevelsThatComeAfterTheCoinRecordStillGiveTheClaimState) {
    // The hold has to be in place before open(), or the level request could be answered before it
    // is caught.
    auto levels = server.holdNext([](const httplib::Request& r) { return r.path == IptvStandIn::kLevelInfoPath; });
    open();
    ASSERT_TRUE(telvixtest::waitFor([&] { return levels->caught() && earn->coinInfoEntity(); }));
    // A condition that is never true turns this into a plain wait of 300 ms, long enough for the
    // screen's own short wait after the coin record to run out.
    telvixtest::waitFor([] { return false; }, std::chrono::milliseconds(300));
    // An empty spoken label shows that no claim state has been computed yet, so the level checked
    // further down can only come from the late reply.
    EXPECT_TRUE(earn->getItButton()->accessibilityLabel().empty());
    levels->release();
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(earn->level(), 2);
    EXPECT_EQ(buttonImage(), Image::named("150m_btn.png"));
    EXPECT_EQ(earn->getItButton()->accessibilityLabel(), "get it");
}

// Each case makes a different limit decide. With 20000 seconds the top level is reached, yet 430
// taken leaves 70 and so level 1. With 500 taken nothing is left, and the record's own
// "exchangeLevel" of 3 does not change that. With 3599 seconds the first level, one hour, is
// missed by a second.
TEST_F(WatchToEarnTest, AllowanceLimitsTheLevelAndAFullBarColoursEveryDot) {
    struct Case {
        Value info;
        int level;
        const char* image;
        bool touches;
    };
    const Case cases[] = {
        {{{"exchangeCoin", "430"}, {"unExchangeTime", "20000"}}, 1, "70m_btn.png", true},
        {{{"exchangeCoin", "500"}, {"unExchangeTime", "20000"}, {"exchangeLevel", "3"}}, -1, "无领取.png", false},
        {{{"exchangeCoin", "0"}, {"unExchangeTime", "3599"}}, 0, "无领取.png", false},
    };
    telvixtest::setScreenWidth(320);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.dump());
        coinInfo(c.info);
        // A new screen per case: the coin record set just above is fetched when it opens.
        open();
        ASSERT_TRUE(telvixtest::waitFor([&] { return earn->coinInfoEntity() && !earn->controlArray().empty(); }));
        // The claim state is computed once the button has its spoken label.
        ASSERT_TRUE(telvixtest::waitFor([&] { return !earn->getItButton()->accessibilityLabel().empty(); }));
        EXPECT_EQ(earn->level(), c.level);
        EXPECT_EQ(buttonImage(), Image::named(c.image));
        EXPECT_EQ(earn->getItButton()->isUserInteractionEnabled(), c.touches);
        EXPECT_EQ(earn->getItButton()->accessibilityLabel(), c.touches ? "get it" : "nothing to claim");
        if (c.level == 1) {
            // A full bar has fixed widths of its own, 290 and 265, instead of the sums used below
            // the top, which would be 255 + 25 = 280 and 255 + 7 = 262.
            EXPECT_EQ(earn->greenView()->frame().width(), 290);
            EXPECT_EQ(earn->buleLineImg()->frame().width(), 265);
            for (const auto& dot : earn->pointArray()) EXPECT_EQ(dot->image(), Image::named("yuan_lan.png"));
        }
        // Takes the screen away before the next case, so that the next open() starts from the root
        // again.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

// Follows one claim from the button to the changed counts, then repeats it to show that the
// server, and not the level held by the screen, has the last word.
TEST_F(WatchToEarnTest, ClaimSendsTheEncryptedLevelAndTheServerDecidesAgain) {
    open();
    ASSERT_TRUE(waitSettled());
    ASSERT_EQ(earn->level(), 2);
    // The opening's history is shown before the claim: its reply, come after
    // the claim's, would put the month's count back.
    ASSERT_TRUE(telvixtest::waitFor([&] { return earn->monthPaketsArray()[1]->numLable()->text() == "1"; }));
    // Taken before the claim, so that the one extra history read it causes can be told from those
    // of the opening.
    std::size_t historyReads = sent(IptvStandIn::kCoinHistoryPath);
    earn->getIt();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alerts().size() == 1; }));
    auto claims = server.requests(IptvStandIn::kExchangePath);
    // Has to stop the test on failure, because claims[0] is read next.
    ASSERT_EQ(claims.size(), 1u);
    const std::string& body = claims[0].body;
    // The body is upper-case hexadecimal. 32 digits are 16 bytes, so a length divisible by 32
    // means whole 16-byte blocks.
    EXPECT_EQ(body.size() % 32, 0u);
    EXPECT_EQ(body.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(claims[0].header("Content-Length"), std::to_string(body.size()));
    // Decodes the upload the way the server does; an empty result means the body could not be
    // opened, and the fields must not be read then.
    auto fields = IptvStandIn::openWatchUpload(body);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["uid"], "1000000000000731");
    EXPECT_EQ((*fields)["level"], "2");
    EXPECT_EQ((*fields)["deviceType"], "IOS");
    std::string token = (*fields)["token"];
    // The token is the user id, an underscore and then digits. The id has 16 characters, so the
    // part after the underscore starts at 17.
    EXPECT_EQ(token.rfind("1000000000000731_", 0), 0u);
    EXPECT_EQ(token.substr(17).find_first_not_of("0123456789"), std::string::npos);
    // Success: the record was replaced and the history asked for before the alert.
    EXPECT_EQ(alerts()[0]->message(), "领取成功");
    EXPECT_EQ(alerts()[0]->title(), "");
    EXPECT_EQ(earn->coinInfoEntity()->exchangeCoin, "440");  // the month's 290 and this 150
    EXPECT_TRUE(telvixtest::waitFor([&] { return sent(IptvStandIn::kCoinHistoryPath) == historyReads + 1; }));
    // The coupon counts in the day's and the month's 150M packets: none and
    // one before, one and two after.
    EXPECT_TRUE(telvixtest::waitFor([&] { return earn->paketsArray()[1]->numLable()->text() == "1"; }));
    EXPECT_EQ(earn->monthPaketsArray()[1]->numLable()->text(), "2");
    EXPECT_EQ(earn->paketsArray()[0]->numLable()->text(), "2");
    // The first alert has to go before the second claim, since the wait below looks for exactly
    // one visible alert.
    alerts()[0]->dismissWithClickedButtonIndexAnimated(0, false);
    settle();

    // The same level again: the server finds the time spent and refuses; nothing else changes.
    earn->getIt();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alerts().size() == 1; }));
    EXPECT_EQ(alerts()[0]->message(), "没有可领取的流量券");
    EXPECT_EQ(earn->coinInfoEntity()->exchangeCoin, "440");  // the month's 290 and this 150
    // A refused claim must not read the history again. The short run gives a stray request time to
    // show up before the count is compared.
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(sent(IptvStandIn::kCoinHistoryPath), historyReads + 1);
}

// The opening's history answered after the claim's: the older counts do not
// take the place of the newer ones.
TEST_F(WatchToEarnTest, AnOlderHistoryThatComesLastIsNotShown) {
    // Only the next history request is held, the one from the opening; the claim's own goes
    // through and is answered first.
    auto opening = server.holdNext([](const httplib::Request& r) { return r.path == IptvStandIn::kCoinHistoryPath; });
    open();
    ASSERT_TRUE(waitSettled());
    // Makes sure the held request is the opening's. If the claim went out before it was caught,
    // the claim's history could be the one held.
    ASSERT_TRUE(telvixtest::waitFor([&] { return opening->caught(); }));
    earn->getIt();
    ASSERT_TRUE(telvixtest::waitFor([&] { return alerts().size() == 1; }));
    EXPECT_EQ(alerts()[0]->message(), "领取成功");
    ASSERT_TRUE(telvixtest::waitFor([&] { return earn->monthPaketsArray()[1]->numLable()->text() == "2"; }));
    opening->release();
    // Its reply would put the month's count back to the opening's 1 within a moment.
    EXPECT_FALSE(telvixtest::waitFor([&] { return earn->monthPaketsArray()[1]->numLable()->text() != "2"; },
                                     std::chrono::milliseconds(1000)));
    EXPECT_EQ(earn->monthPaketsArray()[1]->numLable()->text(), "2");
    EXPECT_EQ(earn->paketsArray()[1]->numLable()->text(), "1");
    alerts()[0]->dismissWithClickedButtonIndexAnimated(0, false);
    settle();
}

// Two kinds of bad answer must end alike: a 200 whose valid JSON is an array, and a 500 whose body
// is plain text.
TEST_F(WatchToEarnTest, ClaimReplyThatIsNoObjectTakesTheFailurePath) {
    open();
    ASSERT_TRUE(waitSettled());
    // Copies the record itself and not the pointer, so the comparison below still has the old
    // amount if the screen replaces its record.
    auto before = *earn->coinInfoEntity();
    for (auto reply : {sandbox::Reply::text(200, "[1,2]"), sandbox::Reply::text(500, "down")}) {
        SCOPED_TRACE(reply.status);
        // Resets the request records, so that the count of one claim further down holds for each
        // pass.
        server.clearRecords();
        server.setRawReplies(IptvStandIn::kExchangePath, {reply});
        earn->getIt();
        // The loading view goes, and the claim that did not go through is told.
        ASSERT_TRUE(driver.waitForText(UIViewControllerTelvix::kNetworkErrorText, 10));
        auto huds = ProgressHUD::allHUDsForView(earn->view());
        // Exactly one view, in text mode: the loading view has gone or become the message, and the
        // two are not stacked.
        ASSERT_EQ(huds.size(), 1u);
        EXPECT_EQ(huds[0]->mode(), ProgressHUDMode::Text);
        EXPECT_EQ(sent(IptvStandIn::kExchangePath), 1u);
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(earn->coinInfoEntity()->exchangeCoin, before.exchangeCoin);
        // Waits for the message to leave by itself. Otherwise the second pass would find the first
        // pass's text and succeed too early.
        ASSERT_TRUE(telvixtest::waitFor([&] { return ProgressHUD::allHUDsForView(earn->view()).empty(); }));
    }
}

// Levels that cannot be had leave the levels empty, and the user hears why.
TEST_F(WatchToEarnTest, LevelsThatCannotBeHadAreTold) {
    server.setRawReplies(IptvStandIn::kLevelInfoPath, {sandbox::Reply::text(500, "down")});
    open();
    ASSERT_TRUE(driver.waitForText(UIViewControllerTelvix::kNetworkErrorText, 10));
    EXPECT_TRUE(earn->controlArray().empty());
}

// Walks the ways out of the screen: the help button leads to a web page, and a packet picture
// leads to the coupon screen when one is registered.
TEST_F(WatchToEarnTest, RulesHelpButtonAndCouponScreen) {
    auto& g = TelvixGlobals::sharedInstance();
    // Set before opening. The bars in the rules text become line breaks, so "一|二|三" is shown as
    // three lines.
    g.setDuvaFlowRules("一|二|三");
    open();
    ASSERT_TRUE(earn->lb());
    EXPECT_EQ(earn->lb()->text(), "一\n二\n三");
    ASSERT_TRUE(earn->lookHereButton());
    ASSERT_TRUE(driver.tap(earn->lookHereButton()));
    settle();
    auto web = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    // The page address is the configured web server followed by a fixed path.
    EXPECT_EQ(web->urlPath(), Settings::shared().string("life.web_server") + "/redpacket/telvix/user4g.html");
    nav->popViewControllerAnimated(false);
    settle();
    // Without a data-coupon screen a packet picture does nothing.
    ASSERT_TRUE(driver.tap(earn->paketsArray()[0]->packetImg()));
    EXPECT_EQ(nav->topViewController(), earn);
    auto coupons = std::make_shared<telvixtest::ScreenHost>();
    // The screen is already open when this is set, so the tap that follows shows that the
    // registered screen is looked up at the time of the tap.
    g.setFlowViewController(coupons);
    ASSERT_TRUE(driver.tap(earn->paketsArray()[0]->packetImg()));
    settle();
    EXPECT_EQ(nav->topViewController(), coupons);
    nav->popToRootViewControllerAnimated(false);
    settle();

    // With the switch unset, as in the first half, the help button exists; with "2" it is not
    // there at all.
    g.setDuvaShowButton("2");
    open();
    EXPECT_FALSE(earn->lookHereButton());
}

// Records the delegate calls in order, so a test can tell which part of a packet was tapped.
class Taps : public FlowPacketViewDelegate {
public:
    void gotoKaquan() override { calls.push_back("gotoKaquan"); }
    void flowImageClick() override { calls.push_back("flowImageClick"); }
    std::vector<std::string> calls;
};

// A tap on the picture and a tap elsewhere in the row must reach different delegate methods, and
// each must arrive once.
TEST_F(WatchToEarnTest, PacketViewTellsPictureAndRowTapsApart) {
    auto packet = FlowPacketView::initWithFrame(Rect{0, 100, 160, 53});
    host->view()->addSubview(packet);
    settle();
    ASSERT_TRUE(driver.tap(packet->packetImg()));  // no delegate: nothing
    auto taps = std::make_shared<Taps>();
    packet->setM_delegate(taps);
    ASSERT_TRUE(driver.tap(packet->packetImg()));
    ASSERT_TRUE(driver.tap(packet->numLable()));
    // Comparing the whole list also shows that the picture's tap does not fall through to the row
    // as a second call.
    EXPECT_EQ(taps->calls, (std::vector<std::string>{"flowImageClick", "gotoKaquan"}));
    CoinHistoryEntity row;
    row.count = "12";
    packet->setEntity(row);
    packet->setNeedsDisplay();
    settle();
    EXPECT_EQ(packet->numLable()->text(), "12");
}

// Replacing a subview through its setter changes which object later drawing writes to; the view
// built at first stays where it was.
TEST_F(WatchToEarnTest, AnOwnersLabelsAndPictureTakeThePlaceOfTheBuiltOnes) {
    auto packet = FlowPacketView::initWithFrame(Rect{0, 100, 160, 53});
    host->view()->addSubview(packet);
    settle();
    auto built = packet->numLable();
    auto own = std::make_shared<Label>();
    auto picture = std::make_shared<ImageView>();
    packet->setNumLable(own);
    packet->setPacketImg(picture);
    EXPECT_EQ(packet->numLable(), own);
    EXPECT_EQ(packet->packetImg(), picture);
    CoinHistoryEntity row;
    row.count = "7";
    packet->setEntity(row);
    packet->setNeedsDisplay();
    settle();
    EXPECT_EQ(own->text(), "7");  // drawing writes into the owner's label
    // The label built at first keeps its starting "0", which shows that drawing no longer reaches
    // it.
    EXPECT_EQ(built->text(), "0");
    packet->setNumLable(nullptr);  // no label: drawing has nothing to write
    packet->setNeedsDisplay();
    settle();

    auto marker = std::make_shared<ScheduleInfoView>();
    marker->loadView();
    auto top = std::make_shared<Label>(), below = std::make_shared<Label>();
    marker->setTopLable(top);
    marker->setBellowLable(below);
    EXPECT_EQ(marker->topLable(), top);
    EXPECT_EQ(marker->bellowLable(), below);
    EXPECT_EQ(marker->subviews().size(), 2u);  // the built labels stay in the view
}

// The second level lacks "coin". The one incomplete entry empties the whole list, including the
// complete first level.
TEST_F(WatchToEarnTest, LevelListWithAMissingKeyIsNoListAtAll) {
    server.setReply(IptvStandIn::kLevelInfoPath,
                    Value{{"code", 0},
                          {"levels", Value::array({Value{{"level", "1"}, {"watchTime", 3600}, {"coin", "70"}},
                                                   Value{{"level", "2"}, {"watchTime", 7200}}})}});
    open();
    // There is a dot even when no level is accepted, so a filled dot list tells that the bar was
    // built.
    ASSERT_TRUE(telvixtest::waitFor([&] { return sent(IptvStandIn::kLevelInfoPath) == 1 && earn->pointArray().size() >= 1; }));
    EXPECT_TRUE(earn->levelsArray().empty());
    EXPECT_TRUE(earn->controlArray().empty());
    // No claim state without levels: the button says there is nothing to claim, and takes no touches.
    EXPECT_EQ(buttonImage(), Image::named("无领取.png"));
    EXPECT_FALSE(earn->getItButton()->isUserInteractionEnabled());
    auto forms = server.decoded(IptvStandIn::kLevelInfoPath);
    // Requests for the levels name the user as well.
    EXPECT_EQ(field(forms[0], "uid"), "1000000000000731");
}

}  // namespace
