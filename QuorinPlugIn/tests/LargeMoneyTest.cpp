/*
 * Drives the upgrade of a card for large payments: the province and city choice, then the upstream
 * check in which the payer texts the answer to a picture question. The choice asks the server for
 * an SMS, whose reply decides between the upstream screen and the ordinary code check. The
 * upstream screen runs a question countdown, an answer countdown and a poll timer; a verified poll
 * goes on to the payment. The tests move the run loop's clock through driver.wait and set the
 * server's reply before the tap that sends the request. Session values, above all the journal
 * number J42, tie the question, the polls and the payment together.
 */
#include <algorithm>

#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/LargeMoneyProvinceChoose.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"

using platform::MFMessageComposeViewController;
using sandbox::PaymentStandIn;
using Upstream = LargeMoneyUpgradeUpgoingSMSViewController;

namespace {

// A timer that was never made or has been cleared counts as stopped, so callers need no null
// check.
bool running(const std::shared_ptr<platform::Timer>& timer) { return timer && timer->isValid(); }

}  // namespace

class LargeMoneyTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13812345678";
        session_->strOrderNO = "PX20261227000001";
        session_->aBankSelected = std::make_shared<RuvexBankInfoData>();
        session_->aBankSelected->strBankMobileNo = "13800138000";
        session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
        // The settings object is shared beyond this test, so the old value is kept here and put
        // back in TearDown.
        canSendText_ = platform::Settings::shared().boolean("device.can_send_text");
        platform::Settings::shared().set("device.can_send_text", true);
        // The composed messages are a static list; clearing it lets the tests count from zero.
        MFMessageComposeViewController::clearComposedMessages();
    }
    void TearDown() override {
        // A result set for a presentation that never came would otherwise answer the next test's
        // composer.
        MFMessageComposeViewController::setResultForNextPresentation(std::nullopt);
        platform::Settings::shared().set("device.can_send_text", canSendText_);
        PlugInTest::TearDown();
    }

    // The province choice with the row of that province picked and the city of that row.
    void choose(const std::shared_ptr<LargeMoneyProvinceChoose>& screen, const std::string& province, long cityRow) {
        ASSERT_TRUE(driver.tap(screen->btnSelectProvinceAndCity()));
        // The picker is one shared instance, so what it shows belongs to the screen that opened it
        // last.
        auto picker = DropPickerView::Instance();
        const auto& names = screen->arProvinces();
        // An unknown province makes find return end(), so row equals names.size() and the next
        // check stops before the picker is turned.
        const long row = long(std::find(names.begin(), names.end(), province) - names.begin());
        ASSERT_LT(std::size_t(row), names.size());
        // Column 0 has to turn first: it loads the province's cities into column 1, and the city
        // row is counted within that new list.
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), row, 0));
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), cityRow, 1));
        ASSERT_TRUE(driver.tapText("确定"));
        // The picker slides away after the tap; waiting kSlide keeps the next tap from meeting it
        // halfway.
        driver.wait(DropPickerView::kSlide);
    }

    // setUp runs after the defaults and before the screen is presented, so a test can override a
    // value that the screen uses when it loads. The default port "10658" and journal number "J42"
    // are the values the tests look for later in the composer, the polls and the payment.
    std::shared_ptr<Upstream> openUpstream(const std::function<void(Upstream&)>& setUp = {}) {
        auto screen = std::make_shared<Upstream>();
        screen->setStrSMSPort("10658");
        screen->setStrSMSAnswerURL("https://127.0.0.1:" + std::to_string(server_->port()) + "/captcha.png");
        screen->setStrBankMobileNo("13800138000");
        session_->strSMSJRNNO = "J42";
        if (setUp) setUp(*screen);
        // Above another screen, so that back can take it away.
        auto below = presentPlugInScreen(std::make_shared<platform::ViewController>());
        // Pushed on the navigation controller of the screen below, without animation, so that
        // settle() leaves it on top at once.
        below->navigationController()->pushViewControllerAnimated(screen, false);
        driver.settle();
        return screen;
    }
    // Next with that reply to every poll.
    void answerWith(const std::shared_ptr<Upstream>& screen, const std::string& fixture) {
        // The reply stays in force for the polls that follow, so one call covers a whole round.
        // The wait ends when a request has reached the server, which may be before the screen has
        // handled the answer.
        server_->setReply("801583", PaymentStandIn::fixture(fixture));
        ASSERT_TRUE(driver.tap(screen->btnNext())) << driver.lastFailure();
        ASSERT_TRUE(await([&] { return !received("801583").empty(); }));
    }

    bool canSendText_ = true;
};

// ---- the province and city choice

TEST_F(LargeMoneyTest, ChoiceNeedsProvinceCityAndTheTickedBox) {
    auto screen = presentPlugInScreen(std::make_shared<LargeMoneyProvinceChoose>());
    EXPECT_TRUE(driver.findByText("补充银行卡信息"));
    EXPECT_TRUE(screen->agreeCheckBox()->checked());
    EXPECT_FALSE(screen->btnNext()->isEnabled());  // ticked, but nothing chosen
    ASSERT_FALSE(screen->arProvinces().empty());
    // Cities are looked up by name in mdCities, as strCityId is checked below, so both collections
    // must cover the same number of them.
    EXPECT_EQ(screen->arCities().size(), screen->mdCities().size());

    // Unticking and ticking enables Next without a choice; Next then asks for one.
    ASSERT_TRUE(driver.tap(screen->agreeCheckBox()));
    EXPECT_FALSE(screen->btnNext()->isEnabled());
    ASSERT_TRUE(driver.tap(screen->agreeCheckBox()));
    EXPECT_TRUE(screen->btnNext()->isEnabled());
    ASSERT_TRUE(driver.tap(screen->btnNext()));
    EXPECT_TRUE(await([] { return toastShows(LargeMoneyProvinceChoose::kNoChoice); }));
    // Tapping Next without a choice gives the toast and sends no code request.
    EXPECT_TRUE(codes().empty());

    // Turning the first column brings that province's cities into the second.
    ASSERT_NO_FATAL_FAILURE(choose(screen, "浙江省", 1));
    const auto& cities = DropPickerView::Instance()->maSecondTexts();
    EXPECT_EQ(cities.size(), 11u);
    // Asserted before cities[1] is read; the EXPECT above would let the test go on with a shorter
    // list.
    ASSERT_GT(cities.size(), 1u);
    EXPECT_EQ(screen->strProvinceId(), "330000");
    EXPECT_EQ(screen->strCityId(), screen->mdCities().at(cities[1]));
    EXPECT_EQ(screen->btnSelectProvinceAndCity()->currentTitle(), "浙江省-" + cities[1]);
    EXPECT_TRUE(screen->btnNext()->isEnabled());

    // A city row the province does not have moves only the province.
    const std::string title = screen->btnSelectProvinceAndCity()->currentTitle();
    const std::string city = screen->strCityId();
    const auto& names = screen->arProvinces();
    const auto beijing = std::uint64_t(std::find(names.begin(), names.end(), "北京市") - names.begin());
    // The delegate method is called directly because the picker itself cannot be turned to a row
    // that it does not show. The province id moves to 110000 while the city id and the button's
    // title keep the earlier choice, and Next stays enabled.
    screen->DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(*DropPickerView::Instance(), nullptr, beijing, 5);
    EXPECT_EQ(screen->strProvinceId(), "110000");
    EXPECT_EQ(screen->strCityId(), city);
    EXPECT_EQ(screen->btnSelectProvinceAndCity()->currentTitle(), title);
    EXPECT_TRUE(screen->btnNext()->isEnabled());
}

TEST_F(LargeMoneyTest, SMSReplyLeadsToTheCheckItsTypeAsks) {
    struct Case {
        const char* type;  // RELSMSTYP; nullptr: absent
        bool upstream;
    } cases[] = {{"1", true}, {"0", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "absent");
        // Without this, at(0) further down would still give the request of the first case.
        server_->clearReceived();
        std::string body = "<SMSJRNNO>J77</SMSJRNNO><SMS_PORT>10658</SMS_PORT><CAPTCHA_URL>https://c/1.png</CAPTCHA_URL>";
        if (c.type) body += std::string("<RELSMSTYP>") + c.type + "</RELSMSTYP>";
        server_->setReply("801224", body);
        auto screen = presentPlugInScreen(std::make_shared<LargeMoneyProvinceChoose>());
        ASSERT_NO_FATAL_FAILURE(choose(screen, "河北省", 0));
        ASSERT_TRUE(driver.tap(screen->btnNext()));
        auto nav = screen->navigationController();
        // The screen is replaced once the reply has been handled, so a change of the top
        // controller is the sign to wait for.
        ASSERT_TRUE(await([&] { return nav->topViewController() != screen; }));
        auto sent = received("801224").at(0);
        EXPECT_EQ(sent.value("CRDPROV"), "130000");
        EXPECT_EQ(sent.value("CRDCITY"), screen->strCityId());
        EXPECT_EQ(session_->strLargeMoneyProvince, "130000");
        EXPECT_EQ(screen->strSMSJRNNO(), "J77");
        // A reply without the tag leaves an empty flag, which leads to the same ordinary check as
        // "0".
        EXPECT_EQ(session_->strSMSUpFlag, c.type ? c.type : "");
        if (c.upstream) {
            // The cast proves which of the two screens was pushed. The upstream one must have been
            // given the reply's journal number, port and picture address, and the bank mobile
            // number of the session's selected card.
            auto check = std::dynamic_pointer_cast<Upstream>(nav->topViewController());
            ASSERT_TRUE(check);
            EXPECT_EQ(check->strSMSJRNNO(), "J77");
            EXPECT_EQ(check->strSMSPort(), "10658");
            EXPECT_EQ(check->strSMSAnswerURL(), "https://c/1.png");
            EXPECT_EQ(check->strBankMobileNo(), "13800138000");
            EXPECT_EQ(session_->strSMSJRNNO, "J77");
        } else {
            auto check = std::dynamic_pointer_cast<SMSCheckViewController>(nav->topViewController());
            ASSERT_TRUE(check);
            // Its code request at load answered before the next case sends.
            ASSERT_TRUE(await([&] { return check->timerCountDown() && check->timerCountDown()->isValid(); }));
        }
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

TEST_F(LargeMoneyTest, BackFromTheChoiceAsksToGiveUp) {
    auto screen = presentPlugInScreen(std::make_shared<LargeMoneyProvinceChoose>());
    ASSERT_TRUE(driver.tap(screen->viewBaseNav()->btnBack())) << driver.lastFailure();
    EXPECT_TRUE(await([] { return alertShows(RuvexBaseViewController::kGiveUp); }));
}

// ---- the upstream SMS check

TEST(UpstreamPollDelay, FallsOnTheFiveSecondMarks) {
    // The delay runs to the next multiple of five that has not yet had its poll. With 28 left
    // after a poll at 30 the next mark is 25, so 28 - 25 = 3. With 25 left the answer depends on
    // the last poll: one at 30 leaves mark 25 still due, giving 0, while one at 25 has used it, so
    // the next is 20, giving 5.
    struct Case {
        std::uint64_t left, atLastPoll;
        double delay;
    } cases[] = {{28, 30, 3}, {25, 25, 5}, {25, 30, 0}, {30, 30, 5}, {21, 25, 1}, {24, 25, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Upstream::pollDelay(c.left, c.atLastPoll), c.delay) << c.left << " left, last poll at " << c.atLastPoll;
}

TEST_F(LargeMoneyTest, InstructionColoursEachPartOnItsOwnCharacters) {
    // The third case is built so that looking the parts up by their text would go wrong: the
    // number begins with the sentence's own first characters and ends in "1", which is also the
    // port. The second case leaves both parts empty, so nothing between the plain pieces may be
    // coloured.
    struct Case {
        std::string shownNumber, port, text;
    } cases[] = {
        {"138****8000", "10658", "请在 90秒 内使用银行预留手机号138****8000发送答案至指定号码10658"},
        {"", "", "请在 90秒 内使用银行预留手机号发送答案至指定号码"},
        {"请在内号码1", "1", "请在 90秒 内使用银行预留手机号请在内号码1发送答案至指定号码1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        session_->strBankMobileNoForShow = c.shownNumber;
        // Taken before the screen opens, so the seconds counted from here are at least those the
        // countdown has run, and the lower bound below holds on a slow machine.
        const auto shown = platform::RunLoop::main().now();
        auto screen = openUpstream([&](Upstream& s) { s.setStrSMSPort(c.port); });
        // The figure is what is left of the 90 seconds from when the question
        // showed, one less for each second the loop clock moved since.
        const long left = static_cast<long>(screen->nCountDown());
        EXPECT_LE(left, 90);
        ASSERT_GE(left, 90 - loopSecondsSince(shown));
        std::string expected = c.text;
        // The three characters replaced are the space and the two digits; the figure's unit stays.
        // With 88 left, " 90" becomes " 88".
        expected.replace(expected.find(" 90秒 "), 3, " " + std::to_string(left));
        ASSERT_EQ(screen->tipString(), expected);
        auto text = screen->tipTextView()->attributedText().value();
        auto colourAt = [&](std::size_t i) { return text.attributesAtIndex(i).foregroundColor.value(); };
        const auto plain = platform::Color::rgb(90, 97, 100);
        EXPECT_EQ(colourAt(0), plain);
        // Indices 2 to 6 are the space, two digits, the unit and the space after it. This and the
        // fixed 17 below rest on a two-digit count.
        for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(colourAt(i), platform::Color::rgb(245, 144, 35));
        EXPECT_EQ(colourAt(7), plain);
        const std::size_t number = 17;  // after "请在 90秒 内使用银行预留手机号"
        // Offsets are UTF-16 units, not the bytes of the UTF-8 string. For the first case the
        // number takes 11 units from 17 on, the nine characters up to the port follow, and the
        // port starts at 17 + 11 + 9 = 37, which gives a length of 42.
        const std::size_t numberLength = platform::utf16::length(c.shownNumber);
        for (std::size_t i = number; i < number + numberLength; ++i) EXPECT_EQ(colourAt(i), platform::Color::rgb(68, 68, 68));
        EXPECT_EQ(colourAt(number + numberLength), plain);
        const std::size_t port = number + numberLength + 9;
        EXPECT_EQ(colourAt(port - 1), plain);
        // With an empty port the index equals the text's length, so there is no character whose
        // attributes could be read.
        if (!c.port.empty()) {
            EXPECT_EQ(colourAt(port), platform::Color::rgb(19, 37, 46));
            EXPECT_TRUE(text.attributesAtIndex(port).font.has_value());
        }
        EXPECT_EQ(text.length(), port + platform::utf16::length(c.port));
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

TEST_F(LargeMoneyTest, QuestionPictureAndTheComposer) {
    auto screen = openUpstream();
    EXPECT_TRUE(driver.findByText("短信验证"));
    EXPECT_TRUE(codes().empty());  // no code is asked for at load
    EXPECT_TRUE(await([&] { return screen->ivSMSAnswer()->image() != nullptr; }));

    // Set before the tap, because the composer takes its result when it is presented.
    MFMessageComposeViewController::setResultForNextPresentation(platform::MessageComposeResultSent);
    ASSERT_TRUE(driver.tapText("编辑短信"));
    auto shown = MFMessageComposeViewController::composedMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].recipients, (std::vector<std::string>{"10658"}));
    EXPECT_EQ(shown[0].body, "");
    EXPECT_EQ(shown[0].title, Upstream::kComposerTitle);
    // shown is a copy made right after the tap, so the result is read from a fresh call.
    ASSERT_TRUE(await([&] { return MFMessageComposeViewController::composedMessages()[0].result.has_value(); }));
    EXPECT_TRUE(screen->composer());  // a sent message's composer stays a second
    driver.wait(1);
    EXPECT_FALSE(screen->composer());

    MFMessageComposeViewController::setResultForNextPresentation(platform::MessageComposeResultCancelled);
    ASSERT_TRUE(driver.tapText("编辑短信"));
    // A cancelled composer is simply waited for until it is gone, and the screen stays usable for
    // the next tap.
    ASSERT_TRUE(await([&] { return !screen->composer(); }));

    platform::Settings::shared().set("device.can_send_text", false);
    ASSERT_TRUE(driver.tapText("编辑短信"));
    // Still two after the third tap: a device that cannot send text gets the alert and no
    // composer.
    EXPECT_EQ(MFMessageComposeViewController::composedMessages().size(), 2u);
    auto alert = topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示信息");
    EXPECT_EQ(alert->message(), Upstream::kNoSMS);
}

TEST_F(LargeMoneyTest, AnExpiredQuestionOffersARefresh) {
    auto screen = openUpstream();
    auto refresh = screen->btnSMSAnswerRefresh();
    EXPECT_FALSE(refresh->isUserInteractionEnabled());
    // The loop's clock runs on with real time too: on a loaded machine a wait of the
    // whole count but one can reach the end, so it waits in small steps for the last second.
    for (int steps = 0; screen->nCountDown() > 1 && steps < 100000; ++steps) platform::testing::advance(0.05);
    ASSERT_EQ(screen->nCountDown(), 1);
    // A find result of 0 means that the text begins with this, so the figure shown has followed
    // the count down to its last second.
    EXPECT_EQ(screen->tipString().find("请在 1秒 内"), 0u);
    EXPECT_FALSE(alertShows(Upstream::kExpired));
    driver.wait(1);
    ASSERT_TRUE(alertShows(Upstream::kExpired));
    EXPECT_EQ(screen->tipTextView()->text(), Upstream::kExpired);
    EXPECT_TRUE(refresh->isUserInteractionEnabled());
    EXPECT_FALSE(running(screen->timerCountDown()));
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "刷新");

    // "取消" leaves the expired question; "刷新" (or the control) asks for a new one.
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.settle();
    EXPECT_EQ(screen->tipTextView()->text(), Upstream::kExpired);
    EXPECT_TRUE(codes().empty());

    // This reply carries a new port, by which the checks below tell the refreshed question from
    // the old one.
    server_->setReply("801581", PaymentStandIn::fixture("801581-upgrade"));
    ASSERT_TRUE(driver.tap(refresh));
    // The timer stopped at expiry, so its running again shows that the reply was taken in and the
    // new question started.
    ASSERT_TRUE(await([&] { return running(screen->timerCountDown()); }));
    EXPECT_EQ(received("801581").size(), 1u);
    EXPECT_EQ(screen->nCountDown(), Upstream::kCountDownSeconds);
    EXPECT_EQ(screen->strSMSPort(), "1065800000");
    EXPECT_EQ(session_->strBankMobileNoForShow, "138****8000");
    EXPECT_EQ(session_->strSMSJRNNO, screen->strSMSJRNNO());
    EXPECT_EQ(screen->tipString(), "请在 90秒 内使用银行预留手机号138****8000发送答案至指定号码1065800000");

    // The whole of the second question's time passes, which also shows that a refreshed question
    // expires like the first.
    driver.wait(90);
    ASSERT_TRUE(alertShows(Upstream::kExpired));
    ASSERT_TRUE(driver.answerAlert("刷新"));
    ASSERT_TRUE(await([&] { return received("801581").size() == 2; }));
}

TEST_F(LargeMoneyTest, PollsFallOnTheMarksAndTheSixthGivesUp) {
    auto screen = openUpstream();
    const std::string desc = "尚未收到您发送的短信答案";
    ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583"));
    // The answer window's second at which each poll went out.
    std::vector<std::uint64_t> marks{screen->nResult()};
    // nCounter counts the polls of the running round; a change from the remembered value marks a
    // new poll.
    std::uint64_t sent = screen->nCounter();
    while (!alertShows(desc)) {
        // Three things can end the wait: a timer set for the next poll, a poll that went out at
        // once, or the closing alert. The inner loop then moves the clock in steps of 0.05
        // seconds, small enough to read nResult within the second of the poll.
        ASSERT_TRUE(await([&] { return screen->timerPoll() || screen->nCounter() != sent || alertShows(desc); }));
        while (screen->timerPoll() && screen->nCounter() == sent) driver.wait(0.05);
        // Giving up sets the counter back to 0. The comparison is > and not != so that this reset
        // is not taken for another poll.
        if (screen->nCounter() > sent) marks.push_back(screen->nResult());
        sent = screen->nCounter();
    }
    // On a slow machine an answer can come after a mark, and the next poll
    // then goes at once: still on a mark.
    EXPECT_EQ(marks.front(), Upstream::kAnswerSeconds);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i] % 5, 0u) << marks[i];
        EXPECT_LT(marks[i], marks[i - 1]);
    }
    EXPECT_EQ(received("801583").size(), Upstream::kPollsPerRound);
    ASSERT_TRUE(await([&] { return alertShows(desc); }));
    EXPECT_EQ(screen->nCounter(), 0u);
    // Number and journal number come from openUpstream, and each poll of the round has to carry
    // the same pair.
    for (const auto& sent : received("801583")) {
        EXPECT_EQ(sent.value("BNK_MBL_NO"), "13800138000");
        EXPECT_EQ(sent.value("BNK_JRN_NO"), "J42");
    }
    EXPECT_EQ(VeltoHttpRequest::sharedClient()->request()->timeOutSeconds(), Upstream::kPollTimeOut);
    // The screen stays for another try.
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.wait(1);
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_EQ(presentedTop<Upstream>(), screen);
    // Unchanged after the alert is answered: a new round begins with another tap on Next.
    EXPECT_EQ(received("801583").size(), Upstream::kPollsPerRound);
}

TEST_F(LargeMoneyTest, VerifiedAnswerPaysAndEndsWithTheResult) {
    session_->strPayPW = "123456";
    auto screen = openUpstream([](Upstream& s) {
        auto card = std::make_shared<RuvexBankInfoData>();
        card->strBankCardNumber = "6222020200001234";
        card->strBankMobileNo = "13800138000";
        // Set through the setup hook, so the payment takes its card number from this object; the
        // session's selected card has no number in this fixture.
        s.setABankInfoDataQuick(card);
    });
    ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583-verified"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    auto pay = received("801500").at(0);
    EXPECT_EQ(pay.value("BNKCRDNO"), "6222020200001234");
    // The question's journal number travels on into the payment request, which links the payment
    // to the answered question.
    EXPECT_EQ(pay.value("SMSJRNNO"), "J42");
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("Success", ""), "支付成功");
    EXPECT_EQ(payer_->results[0].data->value("MerchantOrderNo", ""), "M20261227000001");
}

// The four blocks share one fixture, so each has to clear away its screen before the next opens.
// Server replies outlast a block until they are set again. None of the first three may leave a
// result with the payer, as the last one reads results[0] as its own.
TEST_F(LargeMoneyTest, OtherAnswersAndRiskReplies) {
    session_->strPayPW = "123456";
    {
        SCOPED_TRACE("expired answer");
        server_->setReply("801581", PaymentStandIn::fixture("801581-upgrade"));
        auto screen = openUpstream();
        ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583-expired"));
        ASSERT_TRUE(await([] { return alertShows("问题已失效，请刷新问题图片"); }));
        EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "刷新");
        ASSERT_TRUE(driver.answerAlert("刷新"));
        // openUpstream starts with port "10658", so the longer port can only have come with the
        // refreshed question.
        ASSERT_TRUE(await([&] { return screen->strSMSPort() == "1065800000"; }));  // a new question
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    {
        SCOPED_TRACE("risk stop");
        server_->setReply("801500", "<RRCAUTHFLG>1</RRCAUTHFLG><RRCAUTHFLGINF>交易存在风险</RRCAUTHFLGINF>");
        auto screen = openUpstream();
        ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583-verified"));
        ASSERT_TRUE(await([] { return alertShows("交易存在风险"); }));
        ASSERT_TRUE(driver.answerAlert("确定"));
        // Confirming the risk message does not leave at once; it leads to the give-up question,
        // and "取消" there keeps the payer on the screen.
        EXPECT_TRUE(await([] { return alertShows(RuvexBaseViewController::kGiveUp); }));
        ASSERT_TRUE(driver.answerAlert("取消"));
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    {
        SCOPED_TRACE("identity upload");
        server_->setReply("801500", PaymentStandIn::fixture("801500-risk"));
        auto screen = openUpstream();
        ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583-verified"));
        ASSERT_TRUE(await([] { return alertShows(RuvexPayDetailsViewController::kRiskUpload); }));
        EXPECT_EQ(topAlert()->title(), "温馨提示");
        ASSERT_TRUE(driver.answerAlert("取消"));
        EXPECT_TRUE(payer_->results.empty());
    }
    {
        SCOPED_TRACE("refused answer leaves");
        // The block before ends with its screen still up, so it is dismissed here first.
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        auto screen = openUpstream();
        ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583-failed"));
        ASSERT_TRUE(await([] { return alertShows("短信答案错误次数过多，本次支付失败"); }));
        ASSERT_TRUE(driver.answerAlert("确定"));
        ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
        // A refused answer ends the visit through the alert's button, and the host gets a result
        // without data.
        EXPECT_FALSE(payer_->results[0].data);
    }
}

TEST_F(LargeMoneyTest, LeavingStopsTheClocksAndTheWaitingPoll) {
    auto screen = openUpstream();
    ASSERT_NO_FATAL_FAILURE(answerWith(screen, "801583"));
    // Waits for the gap between two polls, the state in which a timer and not a request is
    // pending.
    ASSERT_TRUE(await([&] { return screen->timerPoll() != nullptr; }));
    EXPECT_TRUE(PopLoadingDialog::isVisible());  // between the polls too
    // The question expires while the next poll waits: the loading window
    // goes, and the payer can leave.
    screen->setNCountDown(1);
    driver.wait(1);
    ASSERT_TRUE(alertShows(Upstream::kExpired));
    EXPECT_FALSE(PopLoadingDialog::isVisible());
    ASSERT_TRUE(driver.answerAlert("取消"));
    // Expiry and "取消" leave the poll timer waiting; it is the leaving that has to clear it.
    ASSERT_TRUE(screen->timerPoll());
    ASSERT_TRUE(driver.tap(screen->viewBaseNav()->btnBack())) << driver.lastFailure();
    driver.settle();
    EXPECT_NE(presentedTop<Upstream>(), screen);
    EXPECT_FALSE(running(screen->timerCountDown()));
    EXPECT_FALSE(running(screen->timerAnswerCountDown()));
    EXPECT_FALSE(screen->timerPoll());
    // Ten seconds are more than the five between two marks, so a timer that survived would have
    // raised the counter past 1.
    driver.wait(10);
    EXPECT_EQ(screen->nCounter(), 1u);

    // A poll still out when the check is taken away neither polls again nor pays.
    payer_->dismissViewControllerAnimatedCompletion(false);
    driver.settle();
    server_->setReply("801583", PaymentStandIn::fixture("801583-verified"));
    // The server holds the reply back, so the screen can be taken away while the request is still
    // out. The verified reply is the telling one here, since on a live screen it would start the
    // payment.
    auto poll = server_->hold("801583");
    auto again = openUpstream();
    ASSERT_TRUE(driver.tap(again->btnNext()));
    ASSERT_TRUE(await([&] { return poll->caught(); }));
    again->navigationController()->popViewControllerAnimated(false);
    poll->release();
    // No pending loading window means the released reply has been dealt with; checking earlier
    // would prove nothing.
    ASSERT_TRUE(await([] { return PopLoadingDialog::pending() == 0; }));
    driver.wait(10);
    EXPECT_FALSE(again->timerPoll());
    EXPECT_EQ(again->nCounter(), 1u);
    EXPECT_EQ(again->request(), Upstream::kRequestPoll);  // no payment went out
}

// The two halves under the question share the phone's width, on the larger
// phone as on the smaller.
using LargeMoneySizeTest = platform::testing::AtPhoneSize<LargeMoneyTest>;

TEST_P(LargeMoneySizeTest, ComposeAndExplainShareTheWidth) {
    auto screen = openUpstream();
    auto compose = driver.findByText("编辑短信");
    auto explain = driver.findByText("说明");
    ASSERT_TRUE(compose && explain);
    // The buttons that hold the two titles.
    auto left = compose->superview(), right = explain->superview();
    // Both frames are converted to the screen's view, because minX and maxX from different
    // superviews could not be compared.
    const platform::Rect l = left->convertRectToView(left->bounds(), screen->view().get());
    const platform::Rect r = right->convertRectToView(right->bounds(), screen->view().get());
    EXPECT_DOUBLE_EQ(l.minX(), 15);
    EXPECT_DOUBLE_EQ(r.maxX(), width() - 15);
    EXPECT_DOUBLE_EQ(l.width(), r.width());
    // Equal widths and 15-point margins leave the gap open, so it is bounded here. On a width of
    // 320, for example, 290 points lie between the margins, and a gap under 20 makes each half
    // wider than 135.
    EXPECT_LT(r.minX() - l.maxX(), 20);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, LargeMoneySizeTest,
                         ::testing::Values(platform::testing::kSmallPhone, platform::testing::kLargePhone));
