/*
 * Takes the shake screen from the shake through its request, radar animation and result to the
 * markers, shop card, prize dialog and share sheet. A result shows when both the animation has
 * ended and the reply is in, in whichever order they come, and the state tells which of the two is
 * still awaited. Many tests hold the server's reply to fix that order. A hold must be set before
 * the shake and released afterwards. The share tests start from an open prize dialog and also
 * reset the sharing client, which outlives a test.
 */
#include <gtest/gtest.h>

#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/EShakeScrollView.h"
#include "shell/MyWebViewController.h"
#include "features/merchants/BusinessShakeListViewController.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/MerchantValue.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/tests/ShakeTestSupport.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;
using merchanttest::localized;
using merchanttest::shakeReply;
using merchanttest::shop;
using State = BusinessShakeViewController::ShakeState;

namespace {

// Works on its own copy, so the caller's record keeps its keys. It makes a key absent, which is
// another case for the screen than an empty value.
Value without(Value record, std::initializer_list<const char*> keys) {
    for (const char* k : keys) record.erase(k);
    return record;
}

class ShakeScreenTest : public merchanttest::ShakeTest {
protected:
    // A device shake whose reply is held until the radar animation, run to
    // its end by the driver, is over; run until the screen has handled it.
    void shakeAnsweredAfterTheAnimation(BusinessShakeViewController& shake) {
        // The hold is in place before the shake; set later, it could miss the request and the
        // reply would arrive within the animation.
        auto held = server.hold(BusinessShakeViewController::kShakeType);
        // Counted before the shake, because the screen may have sent requests in earlier rounds of
        // the same test.
        const std::size_t before = shakeRequests().size();
        driver.shake();
        ASSERT_TRUE(waitFor([&] { return held->caught(); }));
        settle();
        // Proves the order this helper promises: the animation is over and only the reply is
        // missing.
        EXPECT_EQ(shake.state(), State::WaitingForReply);
        held->release();
        // The new request must be on record and the screen must have left the waiting state;
        // either one alone does not show that this shake was answered and handled.
        ASSERT_TRUE(waitFor([&] { return shakeRequests().size() > before && shake.state() != State::WaitingForReply; }));
        settle();
    }
};

TEST_F(ShakeScreenTest, AShakeSendsTheNineKeysOnceAndLoadingSendsTheNoticeRequestOnce) {
    // Stored before the screen is made. The position is (30.25, 120.125), which the request sends
    // with six decimals as "30.250000" and "120.125000".
    storePosition();
    auto user = UserContext::getInstance();
    // The star and the flow have to be set before the screen loads, as both the notice request and
    // the shake request carry them as "ext1" and "ext2".
    user->setUserStar(std::string("3"));
    user->setUseFlow(std::string("120.5"));
    auto shake = showShake();

    const auto notices = messages(BusinessShakeViewController::kNoticeType);
    // Loading alone sends this request, before any shake, and sends it once.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].fields.all(), (Value{{"cellphone", "13800000000"}, {"accessToken", "sandbox-token-0001"},
                                        {"cityCode", "0571"}, {"ext1", "3"}, {"ext2", "120.5"}}));
    // The fixture's "isPrize" has three notices.
    ASSERT_TRUE(shake->louderScroll());
    EXPECT_EQ(shake->louderScroll()->titleArray().size(), 3u);
    EXPECT_TRUE(shake->louderScroll()->isTimerRunning());

    // The reply is held, so that a second shake finds the search still running.
    auto held = server.hold(BusinessShakeViewController::kShakeType);
    driver.shake();
    // Shaking is barred as soon as the search starts, not only once the request has reached the
    // server.
    EXPECT_FALSE(shake->canShake());
    driver.shake();
    ASSERT_TRUE(waitFor([&] { return held->caught(); }));
    held->release();
    ASSERT_TRUE(waitFor([&] { return shake->state() != State::WaitingForReply; }));
    ASSERT_TRUE(waitForEveryReply());
    const auto sent = shakeRequests();
    // Two shakes were made, but the second fell into the running search and was dropped.
    ASSERT_EQ(sent.size(), 1u);
    // The keys and their values; their order in the object is no part of the request.
    EXPECT_EQ(nlohmann::json::parse(sent[0].content.dump()),
              nlohmann::json::parse(Value{{"cellphone", "13800000000"}, {"accessToken", "sandbox-token-0001"},
                                          {"cityCode", "0571"}, {"ext1", "3"}, {"ext2", "120.5"}, {"radius", "1000"},
                                          {"longitude", "120.125000"}, {"latitude", "30.250000"}, {"typeId", ""}}
                                        .dump()));
    // The user context outlives the test, so both values are emptied again for the tests that
    // follow.
    user->setUserStar(std::string());
    user->setUseFlow(std::string());
}

TEST_F(ShakeScreenTest, AReplyWithinTheAnimationShowsWhenItEndsALaterOneAtOnce) {
    auto shake = showShake();
    // The motion is given to the screen directly: a shake through the driver would run the
    // animation to its end, and the states in between could not be seen.
    shake->motionBeganWithEvent(EventSubtype::MotionShake, Event{});
    EXPECT_EQ(shake->state(), State::Searching);
    EXPECT_TRUE(shake->shakeButton()->isHidden());
    EXPECT_TRUE(shake->shakeImage()->layer()->animationForKey(BusinessShakeViewController::kRadarAnimationKey));
    // The reply is in but the radar still turns, so the result is kept back and no marker exists
    // yet.
    ASSERT_TRUE(waitFor([&] { return shake->state() == State::WaitingForAnimation; }));
    EXPECT_TRUE(shake->huxiButtonArray().empty());
    // The number of frames times the seconds for each is one full run of the radar.
    driver.wait(BusinessShakeViewController::kRadarFrames * BusinessShakeViewController::kRadarFrameSeconds);
    EXPECT_EQ(shake->huxiButtonArray().size(), 12u);
    EXPECT_FALSE(shake->shakeButton()->isHidden());
    // The fixture's prize opened the dialog; the markers' pop-ins ended after it and allow shaking.
    EXPECT_TRUE(shake->libaoBacView()->superview());
    EXPECT_TRUE(shake->canShake());
    // Closed so that the next round starts from the plain screen and not from under the dialog.
    shake->closeLibaoView();

    // The next reply comes after the animation: the last result shows again meanwhile, then the new one at once.
    server.setRawReply(BusinessShakeViewController::kShakeType,
                       sandbox::Reply{200, {}, shakeReply(Value::array({shop("甲"), shop("乙")})).dump(), "application/json"});
    auto held = server.hold(BusinessShakeViewController::kShakeType);
    driver.shake();
    ASSERT_TRUE(waitFor([&] { return held->caught(); }));
    settle();
    // The 12 markers are those of the first result. They tell the waiting screen apart from the
    // new one, which has two.
    EXPECT_EQ(shake->huxiButtonArray().size(), 12u);
    held->release();
    // No animation is left to wait for, so the markers change as soon as the reply is released.
    ASSERT_TRUE(waitFor([&] { return shake->huxiButtonArray().size() == 2; }));
    settle();
    EXPECT_EQ(shake->huxiButtonArray()[1].label->text(), "乙");
    EXPECT_EQ(shake->productArray()->size(), 2u);
    EXPECT_TRUE(shake->canShake());
}

TEST_F(ShakeScreenTest, EmptyListsFailuresAndNoReplyLeaveShakingAllowed) {
    // A row says what the server answers, on which side of the animation's end it comes, and which
    // toast follows. Result code "9" counts as no data although its list has a shop, while a 503
    // gives the network toast. In every row the old result must be gone and shaking allowed.
    const struct {
        const char* name;
        sandbox::Reply reply;
        bool beforeTheEnd;
        const char* toastKey;
    } cases[] = {
        {"empty, within the animation", sandbox::Reply::text(200, shakeReply(Value::array()).dump()), true,
         "toast_preferential_shake_no_data"},
        {"empty, after the animation", sandbox::Reply::text(200, shakeReply(Value::array()).dump()), false,
         "toast_preferential_shake_no_data"},
        {"another result code, after the animation",
         sandbox::Reply::text(200, shakeReply(Value::array({shop("甲")}), Value::array(), "9").dump()), false,
         "toast_preferential_shake_no_data"},
        {"no reply", sandbox::Reply::text(503, "unavailable"), false, "network_fail"},
    };
    // The same screen serves all rows, so each one also shows that the failure before it did not
    // leave the screen locked.
    auto shake = showShake();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three rows expect the same text; without the reset, a toast from the row before would
        // satisfy the check.
        ToastCenter::defaultCenter().reset();
        server.setRawReply(BusinessShakeViewController::kShakeType, c.reply);
        if (c.beforeTheEnd) {
            shake->motionBeganWithEvent(EventSubtype::MotionShake, Event{});
            ASSERT_TRUE(waitFor([&] { return shake->state() == State::WaitingForAnimation; }));
            // Even an early answer without data is not announced while the radar turns.
            EXPECT_FALSE(toasted(localized(c.toastKey)));
            // Settling lets the animation end, and only then does the toast come.
            settle();
        } else {
            shakeAnsweredAfterTheAnimation(*shake);
        }
        EXPECT_TRUE(toasted(localized(c.toastKey)));
        EXPECT_TRUE(shake->canShake());
        EXPECT_FALSE(shake->shakeButton()->isHidden());
        EXPECT_TRUE(shake->huxiButtonArray().empty());
        EXPECT_TRUE(shake->productArray()->empty());
    }
}

TEST_F(ShakeScreenTest, WithSoundOffNothingSoundsAndTheToggleShowsItsIconForASecond) {
    auto user = UserContext::getInstance();
    // "no" comes last on purpose: the toggle part below starts from sound switched off.
    for (const std::string sound : {"yes", "no"}) {
        SCOPED_TRACE(sound);
        user->setHasSound(sound);
        // The record of played sounds is shared by the process, so it is emptied before each
        // screen.
        SystemSound::resetPlayedSounds();
        auto shake = showShake();
        shakeAndWait(*shake);
        // The prize dialog opens with sound on and off alike, so the silence in the second round
        // does not come from a missing prize.
        EXPECT_TRUE(shake->libaoBacView()->superview());
        EXPECT_EQ(played("shake"), sound == "yes");
        EXPECT_EQ(played("preferential"), sound == "yes");
    }

    auto shake = showShake();
    ASSERT_EQ(shake->showSound(), "no");
    ASSERT_TRUE(driver.tap(shake->rightButton())) << driver.lastFailure();
    // The tap changes the stored user setting at once, not after the icon has gone.
    EXPECT_EQ(user->hasSound(), "yes");
    ASSERT_TRUE(shake->soundImageview());
    // The pictures exist: a bar button without one is a blank shape.
    ASSERT_TRUE(Image::named("sound.png") && Image::named("sound_no.png"));
    ASSERT_TRUE(Image::named("sound_l.png") && Image::named("sound_no_l.png"));
    // The large picture is shown over the screen for a moment, while the bar button keeps the
    // small one of the new setting.
    EXPECT_EQ(shake->soundImageview()->image(), Image::named("sound_l.png"));
    EXPECT_EQ(shake->rightButton()->imageForState(ControlStateNormal), Image::named("sound.png"));
    // The bar button does not react during that second.
    driver.tap(shake->rightButton());
    // The second tap would have switched back to "no"; the setting shows that it was ignored.
    EXPECT_EQ(user->hasSound(), "yes");
    driver.wait(1);
    // After the second the picture is dropped, and with it the bar on the button, so the next tap
    // works again.
    EXPECT_FALSE(shake->soundImageview());
    ASSERT_TRUE(driver.tap(shake->rightButton()));
    EXPECT_EQ(user->hasSound(), "no");
    EXPECT_EQ(shake->soundImageview()->image(), Image::named("sound_no_l.png"));
    driver.wait(1);
}

TEST_F(ShakeScreenTest, TwelveShopsGiveMarkersAndTheFirstElevenOpenTheCard) {
    auto shake = showShake();
    // Only the twelfth marker's offset is not 0, so that it does not hide the eleventh.
    shake->setRandomSource([n = 0]() mutable { return ++n % 12 == 0 ? 25u : 0u; });
    shakeAndWait(*shake);
    // The fixture's prize opens the dialog over the markers, and the taps below must reach them.
    shake->closeLibaoView();
    const auto& markers = shake->huxiButtonArray();
    ASSERT_EQ(markers.size(), 12u);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // Tags start at 20 and a marker's button and name plate share one, so a touch on either
        // leads to the same shop: tag 30 is index 10.
        EXPECT_EQ(markers[i].button->tag(), long(20 + i));
        EXPECT_EQ(markers[i].image->tag(), long(20 + i));
        EXPECT_EQ(markers[i].button->superview(), shake->shakeImage());
    }
    // The fixture's first shop has a scratch card.
    EXPECT_EQ(markers[0].button->imageForState(ControlStateNormal), Image::named("lb1"));
    EXPECT_EQ(markers[0].image->backgroundImageForState(ControlStateNormal), Image::named("特殊商铺名称底"));
    EXPECT_EQ(markers[1].button->imageForState(ControlStateNormal), Image::named("y1"));
    EXPECT_TRUE(markers[0].button->imageView()->isAnimating());
    // The name plate of the scratch-card shop starts 20 points above its button, that of the
    // ordinary shop after it 12 points.
    EXPECT_EQ(markers[0].image->frame().minY(), markers[0].button->frame().minY() - 20);
    EXPECT_EQ(markers[1].image->frame().minY(), markers[1].button->frame().minY() - 12);

    EXPECT_TRUE(shake->detailBottomView()->isHidden());
    // The twelfth marker, index 11, is drawn but opens no card. It is called directly, so the
    // check does not depend on where the marker lies.
    shake->buttonTouch(*markers[11].button);
    EXPECT_TRUE(shake->detailBottomView()->isHidden());
    // Index 10 is the last marker that opens the card, and it does so from its name plate too.
    ASSERT_TRUE(driver.tap(markers[10].image));
    EXPECT_FALSE(shake->detailBottomView()->isHidden());
    EXPECT_EQ(shake->detailBottomClickTag(), 10u);
    EXPECT_EQ(shake->detailBottomTitleLabel()->text(), markers[10].buttonDic.shopName());
    EXPECT_EQ(shake->detailBottomView()->center(), shake->detailBottomViewCenter());
    // A background tap hides it again.
    ASSERT_TRUE(driver.tapAt(Point{5, 64 + 5}));
    EXPECT_TRUE(shake->detailBottomView()->isHidden());
}

TEST_F(ShakeScreenTest, TheCardShowsDistanceAndOffersAndOpensTheStorePage) {
    // With both offers shown, only the scratch card gets the ">", as in the third row. The second
    // row lacks "hasWiped" altogether: no offer is shown even though it has a discount, and the
    // link to the shop appears instead. Its distance "附近" is no number, so the distance stays
    // empty.
    const struct {
        Value shop;
        std::string distance, hui, gua;
        bool link;
    } cases[] = {
        {shop("甲", {{"hasDiscount", "1"}, {"hasWiped", "0"}, {"discountDesc", "满100减10"}}), "1.50", "满100减10>", "", false},
        {without(shop("乙", {{"hasDiscount", "1"}, {"discountDesc", "满100减10"}, {"shopDistance", "附近"}}),
                 {"hasWiped", "merchantLogo"}),
         "", "", "", true},
        {shop("丙", {{"hasDiscount", "1"}, {"hasWiped", "1"}, {"discountDesc", "八折"}, {"wipedDesc", "刮奖"}}), "1.50", "八折",
         "刮奖>", false},
        {shop("丁", {{"hasWiped", "1"}, {"wipedDesc", "刮奖"}, {"storeUrl", "http://127.0.0.1/merchant/丁.html"}}), "1.50", "",
         "刮奖>", false},
    };
    Value shops = Value::array();
    for (const auto& c : cases) shops.push_back(c.shop);
    server.setReply(BusinessShakeViewController::kShakeType, shakeReply(shops));
    auto shake = showShake();
    shakeAndWait(*shake);
    ASSERT_EQ(shake->huxiButtonArray().size(), 4u);
    const std::string unit = localized("text_distance_male");
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        shake->buttonTouch(*shake->huxiButtonArray()[i].button);
        settle();
        EXPECT_EQ(shake->detailBottomTitleLabel()->text(), c.shop["shopName"]);
        // The unit is added to a number only; an empty distance must not leave the unit standing
        // alone.
        EXPECT_EQ(shake->detailBottomDistanceLabel()->text(), c.distance.empty() ? "" : c.distance + unit);
        // Both labels stay in the card and are hidden when they do not apply, so the card must set
        // this anew for each shop it shows.
        EXPECT_EQ(shake->detailBottomHuiLabel()->isHidden(), c.hui.empty());
        if (!c.hui.empty()) {
            EXPECT_EQ(shake->detailBottomHuiLabel()->text(), c.hui);
        }
        EXPECT_EQ(shake->detailBottomGuaLabel()->isHidden(), c.gua.empty());
        if (!c.gua.empty()) {
            EXPECT_EQ(shake->detailBottomGuaLabel()->text(), c.gua);
        }
        EXPECT_EQ(shake->detailBottomGoinShopButton()->isHidden(), !c.link);
        // The card keeps the last picture for a shop without one.
        EXPECT_EQ(*shake->detailBottomImage()->imageUrl(),
                  MerchantValue::text(i == 1 ? cases[0].shop : c.shop, "merchantLogo"));
    }
    // The last card's offers end 5 points from the right edge.
    EXPECT_EQ(shake->detailBottomGuaLabel()->frame().maxX(), 320 - 5);

    // A store page only on an allowed HTTPS host.
    ASSERT_TRUE(driver.tap(shake->detailBottomView()));
    EXPECT_EQ(nav->topViewController(), shake);
    // The first shop has the HTTPS address of the helper; the same tap on the same card now opens
    // it.
    shake->buttonTouch(*shake->huxiButtonArray()[0].button);
    settle();
    ASSERT_TRUE(driver.tap(shake->detailBottomView()));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "甲");
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1/merchant/甲.html");
}

TEST_F(ShakeScreenTest, ThePrizeDialogNamesThePrizeAndItsButtonsOpenTheAwardRecord) {
    // The reply has no shops and two prizes, of which the dialog shows the first.
    server.setReply(BusinessShakeViewController::kShakeType,
                    shakeReply(Value::array(), Value::array({{{"prizeName", "5元券"}, {"prizeRemark", "今日有效"}},
                                                             {{"prizeName", "别的"}, {"prizeRemark", "不显示"}}})));
    auto shake = showShake();
    shakeAndWait(*shake);
    ASSERT_TRUE(shake->libaoBacView()->superview());
    EXPECT_EQ(shake->libaoNameLabel()->text(), "5元券");
    EXPECT_EQ(shake->libaoTimeLabel()->text(), "今日有效");
    EXPECT_EQ(shake->shareTitle(), "我在Pelix摇到5元券");
    // Without shops there are no markers whose pop-ins could allow shaking again, so the open
    // dialog keeps it barred here.
    EXPECT_FALSE(shake->canShake());
    EXPECT_TRUE(shake->ballonImage()->layer()->animationForKey("imageview"));

    const std::string id = *MerchantLinks::terminalId("13800000000");
    ASSERT_TRUE(driver.tap(driver.findByTag(BusinessShakeViewController::kViewPrizeTag)));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), localized("award_record"));
    // The address comes from the settings and the id is added to it as its first query value.
    EXPECT_EQ(web->webUrl(), Settings::shared().string("merchants.prize_award_record_url") + "?terminalId=" + id);
    nav->popViewControllerAnimated(false);
    settle();
    // The dialog stayed; its close button allows shaking.
    ASSERT_TRUE(shake->libaoBacView()->superview());
    driver.shake();
    // Still the one request of the first shake: the shake under the dialog sent nothing.
    EXPECT_EQ(shakeRequests().size(), 1u);
    shake->closeLibaoView();
    EXPECT_FALSE(shake->libaoBacView()->superview());
    // Closing takes the dialog off the screen and is also what lifts the bar on shaking.
    EXPECT_TRUE(shake->canShake());

    ASSERT_TRUE(driver.tap(driver.findByTag(BusinessShakeViewController::kMyPrizesTag)));
    web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    // This button lies outside the dialog and leads to another address than the one in it, with
    // the same id.
    EXPECT_EQ(web->webUrl(), Settings::shared().string("merchants.award_record_url") + "?terminalId=" + id);
    // The usage trace reaches the log server on its own time, so it is waited for.
    EXPECT_TRUE(waitFor([&] { return traced("5", "5"); }));
}

TEST_F(ShakeScreenTest, ClosingTheDialogDuringANewSearchKeepsTheSearch) {
    auto shake = showShake();
    shakeAndWait(*shake);
    // The markers' pop-ins ended with the dialog up: shaking is allowed while it stays.
    ASSERT_TRUE(shake->libaoBacView()->superview());
    ASSERT_TRUE(shake->canShake());
    // One shop instead of the fixture's 12, so that the new result can be told from the old one.
    server.setRawReply(BusinessShakeViewController::kShakeType,
                       sandbox::Reply::text(200, shakeReply(Value::array({shop("甲")})).dump()));
    auto held = server.hold(BusinessShakeViewController::kShakeType);
    // Closed while the radar still turns.
    shake->motionBeganWithEvent(EventSubtype::MotionShake, Event{});
    ASSERT_EQ(shake->state(), State::Searching);
    shake->closeLibaoView();
    // Closing the dialog normally allows shaking; while a search runs it must not, or a second
    // request could start beside the first.
    EXPECT_FALSE(shake->canShake());
    // This shake has to be dropped, which the count of requests below confirms.
    shake->motionBeganWithEvent(EventSubtype::MotionShake, Event{});
    ASSERT_TRUE(waitFor([&] { return held->caught(); }));
    EXPECT_FALSE(shake->canShake());
    held->release();
    ASSERT_TRUE(waitFor([&] { return shake->huxiButtonArray().size() == 1; }));
    ASSERT_TRUE(waitForEveryReply());
    // One request from the first shake and one from the search that the dialog was closed in.
    EXPECT_EQ(shakeRequests().size(), 2u);
    EXPECT_TRUE(shake->canShake());
}

TEST_F(ShakeScreenTest, TheListButtonHandsOverTheSameListEvenBeforeAnyShake) {
    auto shake = showShake();
    ASSERT_TRUE(driver.tap(driver.findByTag(BusinessShakeViewController::kListTag)));
    auto list = top<BusinessShakeListViewController>();
    ASSERT_TRUE(list);
    // The pointers are compared: the list screen shares the shake screen's list and does not get a
    // copy. Before any shake that list is empty but not null.
    EXPECT_EQ(list->productArray(), shake->productArray());
    EXPECT_EQ(list->mTableview()->numberOfRowsInSection(0), 0);
}

TEST_F(ShakeScreenTest, AStoppedAnimationCountsAsFinishedOnTheNextAppearance) {
    auto shake = showShake();
    // Sent directly to the screen, because the animation has to be still running when it is taken
    // away.
    shake->motionBeganWithEvent(EventSubtype::MotionShake, Event{});
    ASSERT_TRUE(waitFor([&] { return shake->state() == State::WaitingForAnimation; }));
    // As the phone does to a layer that leaves the screen mid-way.
    shake->shakeImage()->layer()->removeAllAnimations();
    // Removing the animation does not finish the search by itself. The reply is there, but the
    // screen would wait for an end that no longer comes.
    EXPECT_EQ(shake->state(), State::WaitingForAnimation);
    // Covering the screen and coming back makes it appear again, and that appearance takes the
    // missing animation as ended and shows the kept result.
    nav->pushViewControllerAnimated(std::make_shared<PelixBaseViewController>(), false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(shake->huxiButtonArray().size(), 12u);
    shake->closeLibaoView();
    EXPECT_TRUE(shake->canShake());
}

TEST_F(ShakeScreenTest, TheScreensAreFoundByClassName) {
    for (const char* name : {BusinessShakeViewController::kClassName, BusinessShakeListViewController::kClassName,
                             ScanViewController::kClassName}) {
        SCOPED_TRACE(name);
        auto screen = AppManager::defaultManager()->getInstanceWithClassName(name);
        ASSERT_TRUE(screen);
        // Compares the characters of the two names, not their addresses, so it also holds where
        // the constants are separate copies.
        EXPECT_STREQ(screen->className(), name);
    }
}

// Adds a clean sharing client and message composer around the shake tests. Both keep their state
// for the whole process, so they are emptied before and after each test.
class ShakeShareTest : public merchanttest::ShakeTest {
protected:
    void SetUp() override {
        ShakeTest::SetUp();
        auto& client = SharingClient::shared();
        // The reset comes first; it would otherwise undo the registration and the connections made
        // after it.
        client.reset();
        client.registerApp("test-app");
        // The codes 22, 23 and 24 are those that the sheet's first, second and fourth channels
        // share to.
        for (int platform : {22, 23, 24}) client.connectPlatform(platform, Value::object());
        MFMessageComposeViewController::clearComposedMessages();
    }
    void TearDown() override {
        SharingClient::shared().reset();
        MFMessageComposeViewController::clearComposedMessages();
        ShakeTest::TearDown();
    }
    // The screen with the fixture's prize dialog open and the share sheet shown from it.
    std::shared_ptr<BusinessShakeViewController> showSheet() {
        auto shake = showShake();
        // The reply's prize opens the dialog, and the button that shows the sheet is in that
        // dialog.
        shakeAndWait(*shake);
        openSheet(*shake);
        return shake;
    }
    void openSheet(BusinessShakeViewController& shake) {
        // Checked here because without the dialog the tap below would fail for a reason that is
        // hard to see.
        EXPECT_TRUE(shake.libaoBacView()->superview());
        EXPECT_TRUE(driver.tap(driver.findByTag(BusinessShakeViewController::kShowOffTag)));
    }
    // Collects the sheet's buttons whose top is at 60, in the order of the sheet's views. The
    // cancel button is thereby left out, and a channel moved to another height would be missing
    // from the count.
    static std::vector<std::shared_ptr<Button>> channels(const BusinessShakeViewController& shake) {
        std::vector<std::shared_ptr<Button>> found;
        for (const auto& v : shake.sharePopView()->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(v); b && b->frame().minY() == 60) found.push_back(b);
        return found;
    }
};

TEST_F(ShakeShareTest, TheSheetsChannelsStandInTheirPlacesAndSmsOpensTheComposer) {
    auto shake = showSheet();
    ASSERT_TRUE(shake->shareBgView());
    // The backdrop hangs in the window and not in the screen's own view, so it must be taken away
    // by itself.
    EXPECT_EQ(shake->shareBgView()->superview(), window);
    // The top is at 568 - 240 - 64 = 264 and the lower edge at 504.
    EXPECT_EQ(shake->sharePopView()->frame(), (Rect{0, 568 - 240 - 64, 320, 240}));
    auto buttons = channels(*shake);
    ASSERT_EQ(buttons.size(), 4u);
    // The channels stand 76 points apart, and their tags number them from 0 in the same order.
    const double xs[] = {16, 92, 168, 244};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->frame().minX(), xs[i]);
        EXPECT_EQ(buttons[i]->tag(), long(i));
    }
    EXPECT_EQ(buttons[2]->currentTitle(), localized("dialog_sms"));

    ASSERT_TRUE(driver.tap(buttons[2]));
    // Choosing a channel drops the sheet.
    EXPECT_FALSE(shake->shareBgView());
    const auto composed = MFMessageComposeViewController::composedMessages();
    ASSERT_EQ(composed.size(), 1u);
    // The text and the address go out as one body with a line break between them, and the
    // recipient is left to the user.
    EXPECT_EQ(composed[0].body, std::string("爱上摇一摇，话费、流量、神秘礼包拿到手软") + "\n" +
                                    Settings::shared().string("merchants.shake_share_url"));
    EXPECT_TRUE(composed[0].recipients.empty());
    // The prize dialog stays under the sheet and after it.
    EXPECT_TRUE(shake->libaoBacView()->superview());
}

TEST_F(ShakeShareTest, TheSharingClientGetsTheNewsAndItsOutcomeIsToasted) {
    // Channel 2 is missing because it opens the message composer and not the sharing client. The
    // outcomes cover success, failure and cancelling; success gives no toast, so its key is null.
    const struct {
        std::size_t channel;
        int platform;
        ShareResponseState result;
        const char* toastKey;
    } cases[] = {
        {0, 22, ShareResponseStateSuccess, nullptr},
        {1, 23, ShareResponseStateFail, "toast_webview_share_fail_no_app"},
        {3, 24, ShareResponseStateCancel, "toast_webview_share_cancel"},
    };
    // One shake is enough for the three rounds, as the prize dialog stays open under the sheet.
    auto shake = showShake();
    shakeAndWait(*shake);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        ToastCenter::defaultCenter().reset();
        // The outcome is chosen before the tap, because the share starts with it.
        SharingClient::shared().setNextResult(c.result);
        openSheet(*shake);
        ASSERT_TRUE(driver.tap(channels(*shake)[c.channel]));
        ASSERT_TRUE(waitFor([&] { return !SharingClient::shared().shares().empty(); }));
        // One more turn of the loop lets the outcome reach the screen after the share has been
        // recorded.
        RunLoop::main().runOnce();
        // Taken as a copy, so it does not depend on the client's own list.
        const auto share = SharingClient::shared().shares().back();
        EXPECT_EQ(share.platformType, c.platform);
        EXPECT_EQ(share.content.mediaType, 2);
        // The title names the prize of the fixture's reply, so it changes with the prize and is no
        // fixed text.
        EXPECT_EQ(share.content.title, "我在Pelix摇到10元话费券");
        EXPECT_EQ(share.content.url, Settings::shared().string("merchants.shake_share_url"));
        EXPECT_EQ(share.content.content, "爱上摇一摇，话费、流量、神秘礼包拿到手软");
        ASSERT_TRUE(share.content.image);
        EXPECT_EQ(share.content.image->url, Settings::shared().string("merchants.shake_share_image_url"));
        if (c.toastKey) {
            EXPECT_TRUE(toasted(localized(c.toastKey)));
        } else {
            // Checks for no toast at all and not just for the absence of the two texts, so an
            // unexpected message is noticed too.
            EXPECT_TRUE(ToastCenter::defaultCenter().messages().empty());
        }
        // The recorded share has to go, or the next round's wait would end at once on the old one.
        // The app and its platforms are then set up again for that round.
        SharingClient::shared().reset();
        SharingClient::shared().registerApp("test-app");
        for (int platform : {22, 23, 24}) SharingClient::shared().connectPlatform(platform, Value::object());
    }
    EXPECT_EQ(BusinessShakeViewController::platformCodeFor("weibo"), 1);
    // A name that is not known gives 0.
    EXPECT_EQ(BusinessShakeViewController::platformCodeFor("other"), 0);
}

TEST_F(ShakeShareTest, CancelSlidesTheSheetOutBeforeItGoes) {
    auto shake = showSheet();
    // The test keeps its own pointer, so that it can watch the backdrop after the screen has let
    // go of it.
    auto backdrop = shake->shareBgView();
    // Taken before the close, so that the time measured from it is never shorter than the slide
    // itself.
    const auto closed = RunLoop::main().now();
    shake->closeSharePopView();
    // Closing only starts the slide; the backdrop is still in the window right after the call.
    EXPECT_EQ(backdrop->superview(), window);
    // The loop clock alone, so that the slide-out is not run to its end at once.
    RunLoop::main().advanceClock(std::chrono::milliseconds(400));
    RunLoop::main().runOnce();
    const bool stays = backdrop->superview() == window;
    // The loop clock also runs in real time: where a loaded machine let the
    // half second of the slide pass already, the backdrop may be gone.
    if (RunLoop::main().now() - closed < std::chrono::milliseconds(500)) EXPECT_TRUE(stays);
    // Together 400 + 150 = 550 milliseconds, past the half second of the slide on any machine.
    RunLoop::main().advanceClock(std::chrono::milliseconds(150));
    RunLoop::main().runOnce();
    EXPECT_FALSE(backdrop->superview());
    // The sheet can be opened again after it was closed, this time to leave through its cancel
    // button.
    openSheet(*shake);
    ASSERT_TRUE(driver.tapText(localized("dialog_cancel")));
    EXPECT_FALSE(shake->shareBgView());
    // Neither way of cancelling may hand anything to the sharing client.
    EXPECT_TRUE(SharingClient::shared().shares().empty());
}

}  // namespace
