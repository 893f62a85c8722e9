/*
 * Runs the wallet mode from the partner's envelope to the result handed back to the host, with a
 * test server answering the requests. A test enters with an envelope and asks the management
 * object for a function; the server's check of the envelope comes before the first screen, and
 * several functions then pass through a password step. Two shared sessions carry a visit: one
 * holds the envelope and the password, the other the account, the bound cards and the selected
 * card. Leaving the mode has to clear both, and many tests check just that. Helpers cover the
 * common path to the password and amount screens, so a test starts where its own subject begins.
 */
#include "PlugInTestKit.h"
#include "WalletEnvelope.h"
#include "QuorinPlugIn/Account/Wallet/ManagementCell.h"
#include "QuorinPlugIn/Account/Wallet/RuvexCashResultViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexChangepasswordController.h"
#include "QuorinPlugIn/Account/Wallet/VesquinPasswordPanel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexManagemenController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexPWViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexRechargeOrCashViewController.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/Account/Wallet/RuvexResetpasswordController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexSuccessfulController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinManagement.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "QuorinPlugIn/base/NHKeyboard.h"
#include "QuorinPlugIn/base/RuvexTextFieldView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using sandbox::PaymentStandIn;

// The wallet mode as a partner messenger opens it over the host screen.
class WalletModeTest : public PlugInTest {
protected:
    // The wallet session is one object for the whole process and would carry the envelope and
    // password of an earlier test into this one. It is cleared here as well as afterwards, so that
    // tests may run in any order.
    void SetUp() override {
        PlugInTest::SetUp();
        RuvexVesquinSession::Instance()->clear();
        envelope_ = sampleEnvelope();
    }
    // The base closes its screens first; clearing last also removes whatever they may write to the
    // wallet session while they go.
    void TearDown() override {
        PlugInTest::TearDown();
        RuvexVesquinSession::Instance()->clear();
    }
    // The function type goes into the envelope before it is handed over, because the plug-in reads
    // the envelope at entry. Calling this again starts another visit, as the test about leaving by
    // back does.
    void enter(std::int32_t functionType = 2) {
        envelope_->functionType = functionType;
        auto plugIn = QuorinInterface::create();
        plugIn->setDelegate(payer_);
        plugIn->RuvexPosLibRuvexInfo(payer_, envelope_);
        // Taken again after each entry, since the plug-in replaces the session object and an older
        // pointer would show a finished visit. The server's key is set on this new one, so that
        // the server can read the passwords that the tests compare in clear.
        session_ = Session::Instance();
        session_->strPKValue = server_->serverKeyHex();
    }
    // Taps the secure pad's keys of the panel's six-dot field: digits, and
    // "<" for the delete key.
    void pad(const VesquinPasswordPanel& panel, const std::string& keys) {
        auto field = panel.viewPW()->tfPW();
        // Focus is asked for only when missing, so several calls in a row go on with the same
        // entry. Settling lets the pad come up before its keys are looked for.
        if (!field->isFirstResponder()) field->becomeFirstResponder();
        driver.settle();
        auto keyboard = std::dynamic_pointer_cast<NHKeyboard>(field->inputView());
        ASSERT_TRUE(keyboard);
        for (char key : keys) {
            std::shared_ptr<platform::Button> button;
            if (key == '<') button = keyboard->padKey(11);
            // Digits are found by their title, not by position, so the helper does not depend on
            // how the pad orders them. The delete key is taken by its tag, and the loop is then
            // skipped because a button is already set.
            for (long tag = 0; tag < 12 && !button; ++tag)
                if (auto k = keyboard->padKey(tag); k && k->titleForState(platform::ControlStateNormal) == std::string(1, key))
                    button = k;
            ASSERT_TRUE(button) << key;
            ASSERT_TRUE(driver.tap(button));
        }
    }
    // May return null: a failed wait is only recorded here, since a function that returns a value
    // cannot use ASSERT. Callers have to check the pointer before they use it.
    std::shared_ptr<RuvexChangepasswordController> passwordStep() {
        std::shared_ptr<RuvexChangepasswordController> step;
        EXPECT_TRUE(await([&] { return (step = top<RuvexChangepasswordController>()) != nullptr; }));
        driver.settle();
        return step;
    }
    // A withdrawal visit without bound cards to its password step, "123456"
    // entered and accepted: the alert that asks for a card shows.
    void withdrawWithoutCards(std::shared_ptr<RuvexChangepasswordController>& step) {
        enter(4);
        RuvexVesquinManagement::getInstane()->enterVesquinCash();
        step = passwordStep();
        ASSERT_TRUE(step);
        pad(step->panel(), "123456");
        ASSERT_TRUE(driver.tap(step->panel().payUIButton()));
        ASSERT_TRUE(await([&] { return alertShows(RuvexChangepasswordController::kNoCardToWithdrawTo); }));
    }
    // The screen the password step opens once `password` is entered there.
    template <class Next>
    std::shared_ptr<Next> afterPasswordStep(const std::string& password) {
        auto step = passwordStep();
        if (!step) return nullptr;
        pad(step->panel(), password);
        EXPECT_TRUE(driver.tap(step->panel().payUIButton()));
        std::shared_ptr<Next> next;
        EXPECT_TRUE(await([&] { return (next = top<Next>()) != nullptr; }));
        return next;
    }

    // Two bound cards, the second the default.
    void boundCards() {
        auto card = [](const char* bank, const char* name, const char* last4, const char* agreement, bool preferred) {
            auto c = std::make_shared<RuvexBankInfoData>();
            c->strBankNO = bank;
            c->strBankName = name;
            c->strBankCardLast4 = last4;
            c->strBankAgreementCode = agreement;
            c->strBankCardNoEncrypted = std::string("ENC-") + bank;
            c->strBankCardTypeName = "储蓄卡";
            c->bIsDefautBankCard = preferred;
            return c;
        };
        // Replaces the list in the session of the moment. It therefore has to follow enter(),
        // which brings in a new session and would leave these cards behind.
        Session::Instance()->maBankListBound = {card("0105", "建设银行", "1234", "AG-0105", false),
                                                card("0308", "招商银行", "5678", "AG-0308", true)};
    }
    // The amount screen after the password step of the function.
    std::shared_ptr<RuvexRechargeOrCashViewController> amountScreen(std::int32_t functionType) {
        enter(functionType);
        boundCards();
        if (functionType == 4) RuvexVesquinManagement::getInstane()->enterVesquinCash();
        else RuvexVesquinManagement::getInstane()->enterVesquinRecharge();
        auto screen = afterPasswordStep<RuvexRechargeOrCashViewController>("123456");
        driver.settle();
        return screen;
    }
    // Appends to what the field holds; a test that wants a fresh amount empties the field first.
    void typeAmount(const std::shared_ptr<RuvexRechargeOrCashViewController>& screen, const std::string& text) {
        ASSERT_TRUE(driver.tap(screen->tfAmount()));
        ASSERT_TRUE(driver.type(text));
    }

    std::shared_ptr<RuvexEnvelopeModel> envelope_;
    std::shared_ptr<Session> session_;
};

TEST_F(WalletModeTest, AFunctionOpensOnlyAfterTheServerAcceptedTheEnvelope) {
    enter();
    EXPECT_TRUE(server_->received().empty());  // the entry itself sends nothing
    RuvexVesquinManagement::getInstane()->enterVesquinCash();
    auto step = passwordStep();
    ASSERT_TRUE(step);
    // Exactly one request so far, the envelope check. The password step is open, but nothing has
    // been entered or verified.
    EXPECT_EQ(codes(), (std::vector<std::string>{"601002"}));
    auto check = received("601002").at(0);
    EXPECT_EQ(check.value("TOKEN"), "T-1");
    EXPECT_EQ(check.head["MBLNO"], "13800138000");
    EXPECT_EQ(step->intoPerfect(), 4);
    EXPECT_TRUE(driver.findByText("校验密码"));
    EXPECT_TRUE(driver.findByText("请输入支付密码，以校验身份"));

    // Within the visit the envelope stands accepted.
    RuvexVesquinManagement::getInstane()->enterVesquinPayRedEnvelope();
    RuvexVesquinManagement::getInstane()->enterRegisterZendalAccount();
    ASSERT_TRUE(await([&] {
        // The qualifier is needed: the local variable has the same name as the fixture's method
        // and hides it from its own declaration on.
        auto top = this->top<RuvexChangepasswordController>();
        // The new screen has the same type as the one already open, so the wait also has to
        // compare the objects.
        return top && top != step;
    }));
    EXPECT_TRUE(driver.findByText("请输入支付密码"));
    EXPECT_EQ(codes().size(), 1u);
}

// A visit the user leaves by the bars' back buttons keeps nothing for the
// next: that one's envelope is checked again and holds no earlier password.
// The upload's back, which leaves the plug-in, ends the visit at once.
TEST_F(WalletModeTest, AVisitLeftByBackLeavesNothingToTheNext) {
    enter();
    RuvexVesquinManagement::getInstane()->enterRegisterZendalAccount();
    auto step = passwordStep();
    ASSERT_TRUE(step);
    pad(step->panel(), "246813");
    ASSERT_TRUE(driver.tap(step->panel().payUIButton()));
    std::shared_ptr<SMSCheckViewController> check;
    ASSERT_TRUE(await([&] { return (check = top<SMSCheckViewController>()) != nullptr; }));
    // The typed password is kept for the visit. This confirms there is something to lose before
    // the test goes back, or the empty value expected later would prove nothing.
    ASSERT_EQ(RuvexVesquinSession::Instance()->PayWay(), "246813");
    ASSERT_TRUE(await([&] { return check->nCountDown() > 0; }));  // the opening's code sent
    ASSERT_TRUE(driver.tap(check->viewBaseNav()->btnBack()));
    // Back returns to the same step object and does not build a new one; only a second back
    // reaches the host.
    ASSERT_TRUE(await([&] { return top<RuvexChangepasswordController>() == step; }));
    ASSERT_TRUE(driver.tap(step->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));

    envelope_ = sampleEnvelope();
    // Another token makes the second check distinguishable from the first; with the same one, a
    // resent old envelope would go unnoticed.
    envelope_->Token = "T-2";
    enter();
    // Read right after entry and before any function is called, so the old password must be gone
    // by the time the new visit begins.
    EXPECT_EQ(RuvexVesquinSession::Instance()->PayWay(), "");
    RuvexVesquinManagement::getInstane()->enterResetPayPassword();
    std::shared_ptr<RuvexIdcardController> upload;
    ASSERT_TRUE(await([&] { return (upload = top<RuvexIdcardController>()) != nullptr; }));
    auto checks = received("601002");
    // The record covers both visits: index 0 is the check of T-1, index 1 that of T-2. Two entries
    // show that the first acceptance was not carried over.
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].value("TOKEN"), "T-2");
    driver.settle();
    ASSERT_TRUE(driver.tap(upload->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));
    // One back was enough here. The upload was the visit's only screen, and leaving it drops the
    // envelope without waiting for another entry.
    EXPECT_FALSE(RuvexVesquinSession::Instance()->modelEnvelope());
}

TEST_F(WalletModeTest, ARefusedEnvelopeOpensNothingAndTellsTheHost) {
    enter();
    // Can be queued after entry because entering sends nothing; the check goes out with the first
    // function called.
    server_->queueReply("601002", "", PaymentStandIn::kTokenRefused, "令牌校验失败");
    RuvexVesquinManagement::getInstane()->enterBankCardManagement();
    ASSERT_TRUE(await([&] { return alertShows("令牌校验失败"); }));
    // The host is told exactly once, with a result that carries no data, and its own screen is
    // still on top.
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(nav->topViewController(), payer_);
    EXPECT_FALSE(RuvexVesquinSession::Instance()->modelEnvelope());
    // The partner's number has to leave the account session too, so that a refused envelope leaves
    // no identity behind.
    EXPECT_EQ(Session::Instance()->strMobileNo, "");
}

TEST_F(WalletModeTest, ThePasswordStepLightsAtSixDigitsAndSetsTheFirstPassword) {
    enter();
    RuvexVesquinManagement::getInstane()->enterRegisterZendalAccount();
    auto step = passwordStep();
    ASSERT_TRUE(step);
    auto next = step->panel().payUIButton();
    EXPECT_FALSE(next->isEnabled());
    // Five digits keep the button off and the sixth turns it on.
    pad(step->panel(), "12345");
    EXPECT_FALSE(next->isEnabled());
    pad(step->panel(), "6");
    EXPECT_TRUE(next->isEnabled());
    // Trace: 123456 loses its last digit and leaves 12345, with the button still on, so the tap
    // itself has to refuse. A second deletion leaves 1234 and turns the button off; "56" then
    // completes 123456 again.
    pad(step->panel(), "<");
    EXPECT_TRUE(next->isEnabled());  // five after a deletion
    ASSERT_TRUE(driver.tap(next));
    EXPECT_TRUE(await([] { return toastShows(RuvexChangepasswordController::kNotSix); }));
    pad(step->panel(), "<");
    EXPECT_FALSE(next->isEnabled());
    pad(step->panel(), "56");
    ASSERT_TRUE(driver.tap(next));
    std::shared_ptr<SMSCheckViewController> check;
    ASSERT_TRUE(await([&] { return (check = top<SMSCheckViewController>()) != nullptr; }));
    EXPECT_EQ(check->intoPerfect(), 1);
    // The password goes into both sessions. Code written for one of them relies on finding it
    // there, so both have to be filled here and emptied on leaving.
    EXPECT_EQ(RuvexVesquinSession::Instance()->PayWay(), "123456");
    EXPECT_EQ(Session::Instance()->strPayPW, "123456");
}

TEST_F(WalletModeTest, TheOpeningsCodeOpensTheAccountAndPaysNothing) {
    enter(1);
    RuvexVesquinManagement::getInstane()->enterRegisterZendalAccount();
    auto check = afterPasswordStep<SMSCheckViewController>("246803");
    ASSERT_TRUE(check);
    // The countdown starts only once the code has been sent, so a positive value is the sign that
    // the request below is on record.
    ASSERT_TRUE(await([&] { return check->nCountDown() > 0; }));  // the code was sent
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "3");
    EXPECT_EQ(received("801300").at(0).value("MBLNO"), envelope_->mobilePhone);
    // Lets the page change finish before its button and field are touched.
    driver.settle();
    EXPECT_EQ(check->btnNext()->titleForState(platform::ControlStateNormal), "确认");
    ASSERT_TRUE(driver.tap(check->tfSMS()));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([&] { return top<RuvexSuccessfulController>() != nullptr; }));
    auto opening = received("801100").at(0);
    EXPECT_EQ(opening.value("OPNTYP"), "100");
    EXPECT_EQ(opening.value("MSGPSW"), "123456");
    // The password from the step before travels with the opening request, next to the code typed
    // here.
    EXPECT_EQ(opening.payPassword, "246803");
    // The code page also appears in payments, so each payment request is checked by name to be
    // absent. The code is streamed out to tell which one failed.
    for (const char* payment : {"801226", "801500", "801225", "801580"}) EXPECT_TRUE(received(payment).empty()) << payment;
}

TEST_F(WalletModeTest, AWithdrawalWithoutCardsAsksForOneUnderThePartnersNumber) {
    std::shared_ptr<RuvexChangepasswordController> step;
    ASSERT_NO_FATAL_FAILURE(withdrawWithoutCards(step));
    auto verify = received("801202").at(0);
    EXPECT_EQ(verify.payPassword, "123456");
    // The number has to be the partner's both in the body and in the head of the request, as the
    // two are filled separately.
    EXPECT_EQ(verify.value("MBLNO"), "13800138000");
    EXPECT_EQ(verify.head["MBLNO"], "13800138000");
    EXPECT_EQ(topAlert()->title(), "提示");
    ASSERT_TRUE(driver.answerAlert("取消"));
    // Cancelling should change nothing, so there is no event to wait for; the pause gives an
    // unwanted page change or report time to appear.
    driver.wait(1);
    EXPECT_EQ(top<RuvexChangepasswordController>(), step);
    EXPECT_TRUE(payer_->results.empty());

    // The dots still hold the six digits after the cancel, so a tap alone repeats the verification
    // and brings the same question.
    ASSERT_TRUE(driver.tap(step->panel().payUIButton()));
    ASSERT_TRUE(await([&] { return alertShows(RuvexChangepasswordController::kNoCardToWithdrawTo); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    std::shared_ptr<FillPreBankCardInfoViewController> form;
    ASSERT_TRUE(await([&] { return (form = top<FillPreBankCardInfoViewController>()) != nullptr; }));
    EXPECT_TRUE(form->isFromDialog());
    EXPECT_TRUE(form->isFromAddBankPage());
    EXPECT_EQ(form->markType(), 1);
}

// An earlier run of another account, which checked its password (fixing its
// number on the shared client's message) and ended without clearing its
// session (a reset that closed the plug-in): the next visit checks its own
// partner's password under its own number and session.
TEST_F(WalletModeTest, AnEarlierRunsAccountDoesNotReachTheNextVisit) {
    auto earlier = Session::Instance();
    earlier->strWillLoginMobileNo = earlier->strLoginMobileNo = "13900000001";
    earlier->strSessionID = "EARLIER";
    earlier->strPKValue = server_->serverKeyHex();
    // No delegate is given, as only the effect on the shared client matters: its message now
    // carries the earlier account's number. The wait below makes sure that this has happened
    // before the visit begins.
    VeltoHttpRequest::sharedClient()->checkPayPWMobileNoDelegate("975310", "13900000001", nullptr);
    ASSERT_TRUE(await([&] { return received("801202").size() == 1; }));
    std::shared_ptr<RuvexChangepasswordController> step;
    ASSERT_NO_FATAL_FAILURE(withdrawWithoutCards(step));
    // Index 0 is the earlier account's check, index 1 the one made by this visit.
    auto verify = received("801202").at(1);
    EXPECT_EQ(verify.head["MBLNO"], "13800138000");
    EXPECT_EQ(verify.value("MBLNO"), "13800138000");
    // The new session number is not known in advance, so the test only rules out the old one.
    EXPECT_NE(verify.head["SESSIONID"], "EARLIER");
}

TEST_F(WalletModeTest, AChangedPasswordKeepsTheRuleAndEndsTheVisit) {
    enter();
    RuvexVesquinManagement::getInstane()->enterModifyPayPassword();
    auto step = passwordStep();
    ASSERT_TRUE(step);
    EXPECT_TRUE(driver.findByText("设置新密码"));
    pad(step->panel(), "123456");
    ASSERT_TRUE(driver.tap(step->panel().payUIButton()));
    std::shared_ptr<RuvexResetpasswordController> reset;
    ASSERT_TRUE(await([&] { return (reset = top<RuvexResetpasswordController>()) != nullptr; }));
    driver.settle();
    EXPECT_TRUE(driver.findByText("设置新支付密码"));
    EXPECT_TRUE(reset->VWsuccessful()->isHidden());
    auto next = reset->panel().payUIButton();
    // The first is a falling run. The second types six ones and deletes one: 11111 remains, the
    // button stays on after the deletion, and the answer is still the weak-password message.
    for (const char* weak : {"654321", "111111<"}) {
        reset->panel().viewPW()->ResetPW();
        pad(reset->panel(), weak);
        ASSERT_TRUE(driver.tapAt({160, 190}));  // the pad covers the button: a touch beside the field hides it
        EXPECT_FALSE(reset->panel().viewPW()->tfPW()->isFirstResponder());
        ASSERT_TRUE(driver.tap(next)) << weak << ": " << driver.lastFailure();
        EXPECT_TRUE(await([] { return toastShows(BaseResetPayPWViewController::kWeak); })) << weak;
        // Both rounds wait for the same text, so the first message gets time to go; otherwise it
        // would satisfy the second wait.
        driver.wait(3);
    }
    // Neither weak entry may have reached the server; the rule is applied before anything is sent.
    EXPECT_TRUE(received("801208").empty());
    reset->panel().viewPW()->ResetPW();
    pad(reset->panel(), "135790");
    ASSERT_TRUE(driver.tapAt({160, 190}));
    ASSERT_TRUE(driver.tap(next));
    ASSERT_TRUE(await([] { return toastShows(RuvexResetpasswordController::kDone); }));
    auto change = received("801208").at(0);
    EXPECT_EQ(change.value("MDFTYP"), "0");
    EXPECT_EQ(change.payPassword, "135790");
    // Leaving follows the success message after a delay, so the host's result is not yet due when
    // the message appears.
    driver.wait(4);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(nav->topViewController(), payer_);
    // The new password is not kept either: once the mode is left, the wallet session holds none.
    EXPECT_EQ(RuvexVesquinSession::Instance()->PayWay(), "");
}

TEST_F(WalletModeTest, TheAmountTakesSixDigitsAndTwoDecimals) {
    auto screen = amountScreen(2);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->intoPerfect(), 1);
    EXPECT_TRUE(driver.findByText("零钱充值"));
    EXPECT_EQ(screen->tfAmount()->placeholder(), "输入充值金额");
    // Shows the second card of the list, with the bank's name and the last four digits. The
    // session's selected card below has to be the same one, as later requests are built from it.
    EXPECT_EQ(screen->lblBankCard()->text(), "招商银行(5678)");  // the default card
    EXPECT_TRUE(screen->lblNewcard()->isHidden());
    EXPECT_EQ(Session::Instance()->aBankSelected->strBankNO, "0308");
    EXPECT_FALSE(screen->btnOK()->isEnabled());
    struct Case {
        const char* typed;
        const char* stands;
    };
    // Each character is judged as it is typed. 9876543 loses its seventh digit, and after six
    // digits a point is refused while after five it stands. 12.345 loses the third decimal, 1.2.
    // the second point, and a-1 everything but the digit.
    for (const Case& c : {Case{"9876543", "987654"}, Case{"987654.", "987654"}, Case{"98765.", "98765."},
                          Case{"12.345", "12.34"}, Case{"1.2.", "1.2"}, Case{"a-1", "1"}}) {
        screen->tfAmount()->setText("");
        typeAmount(screen, c.typed);
        EXPECT_EQ(screen->tfAmount()->text(), c.stands) << c.typed;
    }
    // Emptied, the amount cannot be confirmed.
    screen->tfAmount()->setText("");
    // One digit is enough to enable the button, and deleting it has to turn the button off again.
    typeAmount(screen, "7");
    EXPECT_TRUE(screen->btnOK()->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(screen->btnOK()->isEnabled());
    typeAmount(screen, "987654");
    screen->tfAmount()->resignFirstResponder();
    // Leaving the field fills the amount up to two decimals, so 987654 becomes 987654.00.
    EXPECT_EQ(screen->tfAmount()->text(), "987654.00");
    // The field already has two decimals, so another digit at the end is refused. With the caret
    // at the front the same digit would make seven places before the point, and is refused as
    // well; the text is unchanged after both.
    typeAmount(screen, "1");
    ASSERT_TRUE(driver.setCaret(0));
    ASSERT_TRUE(driver.type("1"));
    EXPECT_EQ(screen->tfAmount()->text(), "987654.00");
    screen->tfAmount()->setText("");
    typeAmount(screen, "12.5");
    EXPECT_TRUE(screen->btnOK()->isEnabled());
    screen->tfAmount()->resignFirstResponder();
    // One decimal is filled up in the same way: 12.5 becomes 12.50.
    EXPECT_EQ(screen->tfAmount()->text(), "12.50");
}

TEST_F(WalletModeTest, TheTopUpFollowsTheServersVerdictOnTheIdentity) {
    struct Case {
        const char* u;
        const char* f;
        const char* sent;   // the code sent after the verification, or empty
        const char* alert;  // or the alert shown
    };
    // The first value picks the path and the second matters only beside a 2. 2/2 goes straight to
    // the top-up, while 2/1, 2/3 and an unlisted 2/9 each end in their own message. Each row fills
    // either the request or the alert, never both.
    const std::vector<Case> cases{
        {"2", "2", "602002", ""},
        {"3", "", "602002", ""},
        {"4", "", "604002", ""},
        {"2", "1", "", "身份证以上传,我们将会尽快审核"},
        {"2", "3", "", "您上传身份证未完成完全认证,请重新上传"},
        {"2", "9", "", "基于您当前操作环境的安全,暂时无法直接交易,请通过上传身份证完成完全认证。"},
        {"5", "", "", "对不起，暂不支持大额"},
    };
    auto screen = amountScreen(2);
    ASSERT_TRUE(screen);
    // Typed once for all rounds: every case ends back on this screen, so the amount stays.
    typeAmount(screen, "12.5");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.u) + "/" + c.f);
        // Empties the record so that the exact list of codes below covers this round alone.
        server_->clearReceived();
        // Queued anew for each round, with the same journal and authorization numbers, which the
        // checks below look for in the session and on the screen.
        server_->queueReply("801584", std::string("<USRAUTHTYP>") + c.u + "</USRAUTHTYP><RRCAUTHFLG>" + c.f +
                                          "</RRCAUTHFLG><SMSJRNNO>J-7</SMSJRNNO><RSTAUTHID>A-7</RSTAUTHID>");
        server_->queueReply("602002", "", "URM99999", "stay");  // keeps the screen for the next case
        server_->queueReply("604002", "", "URM99999", "stay");
        ASSERT_TRUE(driver.tap(screen->btnOK()));
        // Tests the first character: an empty string begins with the terminator and so takes the
        // alert branch.
        if (*c.sent) {
            ASSERT_TRUE(await([&] { return alertShows("stay"); }));
            EXPECT_EQ(codes(), (std::vector<std::string>{"801584", c.sent}));
        } else {
            ASSERT_TRUE(await([&] { return alertShows(c.alert); }));
            EXPECT_EQ(codes(), (std::vector<std::string>{"801584"}));
        }
        EXPECT_EQ(Session::Instance()->strSMSJRNNO, "J-7");
        // The amount is sent with two decimals although 12.5 was typed.
        EXPECT_EQ(received("801584").at(0).value("SUPAMT"), "12.50");
        // The title differs from alert to alert, so the first button is pressed whatever it says.
        ASSERT_TRUE(driver.answerAlert(topAlert()->buttonTitleAtIndex(0)));
        driver.wait(1);
        EXPECT_EQ(top<RuvexRechargeOrCashViewController>(), screen);
        EXPECT_TRUE(payer_->results.empty());
        // A round uses at most one of the two "stay" replies. The rest have to go, or they would
        // pile up and answer later requests out of turn.
        server_->clearReplies();
    }
    EXPECT_EQ(screen->strAuth(), "A-7");
    // An upload offer leads to the identity-card upload.
    server_->queueReply("801584", "<USRAUTHTYP>2</USRAUTHTYP><RRCAUTHFLG>3</RRCAUTHFLG>");
    ASSERT_TRUE(driver.tap(screen->btnOK()));
    ASSERT_TRUE(await([&] { return alertShows("您上传身份证未完成完全认证,请重新上传"); }));
    ASSERT_TRUE(driver.answerAlert("上传身份证"));
    EXPECT_TRUE(await([&] { return top<RuvexIdcardController>() != nullptr; }));
}

TEST_F(WalletModeTest, ADoneTopUpShowsItsResultAndConfirmLeavesTheMode) {
    auto screen = amountScreen(2);
    ASSERT_TRUE(screen);
    typeAmount(screen, "12.5");
    ASSERT_TRUE(driver.tap(screen->btnOK()));  // the stand-in's verdict: straight to the top-up
    std::shared_ptr<RuvexCashResultViewController> result;
    ASSERT_TRUE(await([&] { return (result = top<RuvexCashResultViewController>()) != nullptr; }));
    driver.settle();
    // The whole visit in order: envelope, password, verdict on the identity, top-up. The
    // comparison is exact, so an added or repeated request fails it.
    EXPECT_EQ(codes(), (std::vector<std::string>{"601002", "801202", "801584", "602002"}));
    auto topUp = received("602002").at(0);
    EXPECT_EQ(topUp.value("TXNAMT"), "12.50");
    // A bound card is named by its agreement code, and the card number goes out empty. AG-0308
    // also confirms that the default card pays.
    EXPECT_EQ(topUp.value("BNKAGRCD"), "AG-0308");
    EXPECT_EQ(topUp.value("BNKCRDNO"), "");
    EXPECT_EQ(topUp.payPassword, "123456");
    EXPECT_EQ(result->lblTextResult()->text(), "充值成功!");
    EXPECT_EQ(result->lblCashAmount()->text(), "充值金额:12.50元");
    // Bank and last digits are read from the selected card, so they have to match the card in the
    // request.
    EXPECT_EQ(result->lblCashBankName()->text(), "招商银行");
    EXPECT_EQ(result->lblCashCardNo()->text(), "5678(后4位)");
    EXPECT_TRUE(driver.findByText("零钱充值"));
    ASSERT_TRUE(driver.tap(result->btnOK()));
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    // Confirming the result clears the password from both sessions, not only from the wallet's.
    EXPECT_EQ(Session::Instance()->strPayPW, "");
    EXPECT_EQ(RuvexVesquinSession::Instance()->PayWay(), "");
}

TEST_F(WalletModeTest, AWithdrawalGoesAtOnceToTheDefaultCard) {
    auto screen = amountScreen(4);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->intoPerfect(), 3);
    EXPECT_TRUE(driver.findByText("零钱提现"));
    EXPECT_EQ(screen->tfAmount()->placeholder(), "提现金额");
    typeAmount(screen, "7");
    ASSERT_TRUE(driver.tap(screen->btnOK()));
    std::shared_ptr<RuvexCashResultViewController> result;
    ASSERT_TRUE(await([&] { return (result = top<RuvexCashResultViewController>()) != nullptr; }));
    // Unlike the top-up, a withdrawal does not ask for a verdict on the identity first.
    EXPECT_TRUE(received("801584").empty());
    auto cash = received("603002").at(0);
    EXPECT_EQ(cash.value("TXNAMT"), "7.00");
    // Here the card is named by its encrypted number and not by the agreement code used for a
    // top-up. It belongs to the second, default card.
    EXPECT_EQ(cash.value("CAPCRDNO"), "ENC-0308");
    EXPECT_EQ(result->lblTextResult()->text(), "提现成功!");
    EXPECT_EQ(result->lblCashAmount()->text(), "提现金额:7.00元");
}

// Having no card does not stop a top-up as it stops a withdrawal: the amount screen opens, but in
// another mode than with cards (2 instead of 1) and with its card labels hidden.
TEST_F(WalletModeTest, ATopUpWithoutCardsShowsNoCard) {
    enter(2);
    RuvexVesquinManagement::getInstane()->enterVesquinRecharge();
    auto screen = afterPasswordStep<RuvexRechargeOrCashViewController>("123456");
    ASSERT_TRUE(screen);
    driver.settle();
    EXPECT_EQ(screen->intoPerfect(), 2);
    EXPECT_TRUE(screen->lblBankCard()->isHidden());
    EXPECT_TRUE(screen->lblFinishTime()->isHidden());
    // No card may stay selected from anywhere, yet payment by bank remains chosen, so the flag
    // alone does not promise that there is a card.
    EXPECT_FALSE(Session::Instance()->aBankSelected);
    EXPECT_FALSE(Session::Instance()->bHasBankCardAgreement);
    EXPECT_TRUE(Session::Instance()->bPayTypeBank);
}

TEST_F(WalletModeTest, UnbindingACardSendsThePasswordAndRedrawsTheNewList) {
    enter();
    boundCards();
    Session::Instance()->maBankListBound[1]->strBankCardTypeName = "信用卡";
    // Card management opens without the password step, so the password that unbinding sends has to
    // be put in place by hand.
    RuvexVesquinSession::Instance()->setPayWay("123456");
    RuvexVesquinManagement::getInstane()->enterBankCardManagement();
    std::shared_ptr<RuvexManagemenController> list;
    ASSERT_TRUE(await([&] { return (list = top<RuvexManagemenController>()) != nullptr; }));
    driver.settle();
    EXPECT_TRUE(driver.findByText("银行卡管理"));
    EXPECT_TRUE(driver.findByText("添加银行卡"));
    auto table = list->tableview();
    // Each card has a section of its own with a single row, so {1, 0} is the second card.
    ASSERT_EQ(table->numberOfSections(), 2);
    auto row = std::dynamic_pointer_cast<ManagementCell>(table->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Lbnumber()->text(), "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  5678");
    EXPECT_EQ(row->Lbcar()->text(), "信用卡");
    EXPECT_EQ(row->Management()->text(), "招商银行");

    // Remembered because a cancelled question must not leave the tapped card as the selected one.
    auto before = Session::Instance()->aBankSelected;
    ASSERT_TRUE(driver.tapRow(table, {0, 0}));
    ASSERT_TRUE(await([&] { return alertShows(RuvexManagemenController::kUnbindQuestion); }));
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.wait(1);
    EXPECT_EQ(codes(), (std::vector<std::string>{"601002"}));
    EXPECT_EQ(Session::Instance()->aBankSelected, before);

    ASSERT_TRUE(driver.tapRow(table, {0, 0}));
    ASSERT_TRUE(await([&] { return alertShows(RuvexManagemenController::kUnbindQuestion); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    // The list fetched again no longer holds the card unbound.
    ASSERT_TRUE(await([&] { return received("801214").size() == 1 && table->numberOfSections() == 1 &&
                                   Session::Instance()->maBankListBound.size() == 1 &&
                                   Session::Instance()->maBankListBound[0]->bIsBankCardBound; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"601002", "801572", "801214"}));
    auto unbind = received("801572").at(0);
    EXPECT_EQ(unbind.payPassword, "123456");
    // Both names of the card go out, agreement code and encrypted number, and both belong to the
    // first card, the one tapped.
    EXPECT_EQ(unbind.value("BNKAGRCD"), "AG-0105");
    EXPECT_EQ(unbind.value("CAPCRDNO"), "ENC-0105");
    auto again = received("801214").at(0);
    EXPECT_EQ(again.value("PAYTYPSUB"), "2");
    EXPECT_EQ(again.value("DFTAGRFLG"), "0");
    const auto& cards = Session::Instance()->maBankListBound;
    // The card that remains is the former second one, so the section that disappeared was the
    // right one.
    EXPECT_EQ(cards[0]->strBankCardLast4, "5678");
    EXPECT_EQ(cards[0]->strBankCardTypeName, "信用卡");
    EXPECT_EQ(cards[0]->strBankAgreementType, "0");
    EXPECT_EQ(cards[0]->strBankCardNoEncrypted, "ENC-0308");

    // A list without records leaves no sections.
    server_->setReply("801214", "<RECNUM>0</RECNUM>");
    // After the first unbinding {0, 0} is the remaining card, and the list fetched next is empty.
    ASSERT_TRUE(driver.tapRow(table, {0, 0}));
    ASSERT_TRUE(await([&] { return alertShows(RuvexManagemenController::kUnbindQuestion); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return table->numberOfSections() == 0; }));
}

TEST_F(WalletModeTest, AnUnbindingWithoutAConfirmedPasswordIsRefusedAndTheListStays) {
    enter();
    boundCards();
    RuvexVesquinManagement::getInstane()->enterBankCardManagement();
    std::shared_ptr<RuvexManagemenController> list;
    ASSERT_TRUE(await([&] { return (list = top<RuvexManagemenController>()) != nullptr; }));
    driver.settle();
    // No password was set for this visit. The question still appears, and only the request that
    // follows is refused.
    ASSERT_TRUE(driver.tapRow(list->tableview(), {1, 0}));
    ASSERT_TRUE(await([&] { return alertShows(RuvexManagemenController::kUnbindQuestion); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return alertShows("请输入支付密码"); }));
    EXPECT_EQ(received("801572").at(0).refusal, PaymentStandIn::kWrongPayPassword);
    // The list is fetched again only after a successful unbinding; after a refusal both cards stay
    // on screen.
    EXPECT_TRUE(received("801214").empty());
    EXPECT_EQ(list->tableview()->numberOfSections(), 2);
}

TEST_F(WalletModeTest, WithoutHostNavigationTheModeIsPresentedAndDismissedOnLeaving) {
    // This host is the window's root without a navigation controller around it, which is why the
    // plug-in has to present its screens.
    auto host = std::make_shared<HostScreen>();
    window->setRootViewController(host);
    driver.settle();
    auto plugIn = QuorinInterface::create();
    plugIn->setDelegate(host);
    plugIn->RuvexPosLibRuvexInfo(host, envelope_);
    EXPECT_FALSE(Session::Instance()->bHasNav);
    auto opened = std::make_shared<RuvexSuccessfulController>();
    // The same call as with a navigation stack; the management object chooses between pushing and
    // presenting.
    RuvexVesquinManagement::getInstane()->pushViewController(opened);
    ASSERT_TRUE(await([&] { return host->presentedViewController() != nullptr; }));
    driver.settle();
    EXPECT_TRUE(driver.findByText("您已成功开通零钱账户"));
    EXPECT_TRUE(driver.findByText("开通成功"));
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(await([&] { return host->presentedViewController() == nullptr; }));
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_FALSE(host->results[0].data);
    // Dismissing has to end the visit just as popping does: one result for the host, and no
    // envelope left.
    EXPECT_FALSE(RuvexVesquinSession::Instance()->modelEnvelope());
}

TEST_F(WalletModeTest, WithoutPoppingToTheHostLeavingStillReportsAndClears) {
    enter();
    // Set after entry, as entering brings in a new session and an earlier value would be lost.
    Session::Instance()->bNotPopToMain = true;
    auto opened = std::make_shared<RuvexSuccessfulController>();
    RuvexVesquinManagement::getInstane()->pushViewController(opened);
    ASSERT_TRUE(await([&] { return top<RuvexSuccessfulController>() == opened; }));
    opened->backToVesquinNoAlert();
    driver.settle();
    // The screen stays on top because popping was switched off, yet the host has its result.
    // Reporting and clearing therefore must not depend on the page change.
    EXPECT_EQ(top<RuvexSuccessfulController>(), opened);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(Session::Instance()->bNotPopToMain);  // a new session
}

TEST_F(WalletModeTest, TheStandAloneFirstPasswordWantsSixDigits) {
    enter();
    auto screen = std::make_shared<RuvexPWViewController>();
    RuvexVesquinManagement::getInstane()->pushViewController(screen);
    ASSERT_TRUE(await([&] { return top<RuvexPWViewController>() == screen; }));
    driver.settle();
    ASSERT_TRUE(driver.tap(screen->tfPW()));
    // The second text has six characters but only five digits, so length alone must not enable the
    // button.
    for (const char* text : {"12345", "12345a"}) {
        screen->tfPW()->setText("");
        ASSERT_TRUE(driver.type(text));
        EXPECT_FALSE(screen->btnNext()->isEnabled()) << text;
    }
    screen->tfPW()->setText("");
    ASSERT_TRUE(driver.type("246810"));
    EXPECT_TRUE(screen->btnNext()->isEnabled());
    EXPECT_TRUE(screen->tfPW()->isSecureTextEntry());
    // Shows the password in clear; the check before the tap makes sure the field was hidden to
    // begin with.
    ASSERT_TRUE(driver.tap(screen->btnDispalyPw()));
    EXPECT_FALSE(screen->tfPW()->isSecureTextEntry());
    ASSERT_TRUE(driver.tap(screen->btnNext()));
    ASSERT_TRUE(await([&] { return top<SMSCheckViewController>() != nullptr; }));
    // The stand-alone screen stores the password in the same place as the password step, so the
    // code page that follows works after either.
    EXPECT_EQ(RuvexVesquinSession::Instance()->PayWay(), "246810");
}
