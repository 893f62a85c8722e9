#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/BankResetPayPWViewController.h"
#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/IndirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/PhoneResetPayPWViewController.h"
#include "QuorinPlugIn/Account/QuestionResetPayPWViewController.h"
#include "QuorinPlugIn/Account/ResetPayPWCell.h"
#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class ResetWaysTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13800138000";
        session_->strSecQuestion1 = "我的小学";
        session_->strSecMobileNo = "13912345678";
        platform::NotificationCenter::defaultCenter().addObserver(
            RuvexPayPWViewController::kResetPayPwView, [this](const platform::Notification&) { ++cleared_; }, this);
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        PlugInTest::TearDown();
    }
    std::shared_ptr<ResetPayPWTypeListViewController> openList(bool fromInit = false) {
        auto list = std::make_shared<ResetPayPWTypeListViewController>();
        list->setIsFromInit(fromInit);
        list->setVcBase(payer_);
        list->setIsFromDialog(true);
        return presentPlugInScreen(list);
    }
    bool pick(const std::shared_ptr<ResetPayPWTypeListViewController>& list, const std::string& text) {
        const auto& rows = list->maTexts();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text) {
                const bool tapped = driver.tapRow(list->tvResetPayPWTypeList(), platform::IndexPath::indexPathForRowInSection(long(i), 0));
                driver.settle();
                return tapped;
            }
        return false;
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    // Types the new password twice and presses OK.
    void enterNewPassword(const std::shared_ptr<ResetStepViewController>& screen, const std::string& a, const std::string& b) {
        if (!a.empty()) typeInto(screen->aResetPayPWView()->tfPayPW0(), a);
        if (!b.empty()) typeInto(screen->aResetPayPWView()->tfPayPW1(), b);
        ASSERT_TRUE(driver.tap(screen->okUIButton()));
        driver.settle();
    }
    int cleared_ = 0;
};

TEST_F(ResetWaysTest, TheListShowsTheWaysTheAccountHasAndAlwaysTheHotline) {
    struct Case {
        const char *bank, *question, *phone;
        bool phoneAbsent;
        std::vector<std::string> rows;
    };
    const std::string hotline = "10731人工客服重置";
    for (const Case& c : {Case{"", "我的小学", "", true, {"密保问题重置", "密保手机重置", hotline}},
                          Case{"建设银行", "", "139", false, {"快捷银行卡重置", "密保手机重置", hotline}},
                          Case{"", "", "", false, {hotline}}}) {
        session_->strBankNameReset = c.bank;
        session_->strSecQuestion1 = c.question;
        session_->strSecMobileNo = c.phone;
        session_->isSecMobileNoAbsent = c.phoneAbsent;
        auto list = openList();
        EXPECT_EQ(list->maTexts(), c.rows);
        EXPECT_EQ(list->viewBaseNav()->lblTitle()->text(), "重置Zendal支付密码");
        auto table = list->tvResetPayPWTypeList();
        EXPECT_EQ(table->numberOfRowsInSection(0), long(c.rows.size()));
        auto last = std::dynamic_pointer_cast<ResetPayPWCell>(
            table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRowInSection(long(c.rows.size()) - 1, 0)));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->lblText()->text(), hotline);
        EXPECT_FALSE(last->bottomDividerUIView()->isHidden());
        if (c.rows.size() > 1) {
            auto first = std::dynamic_pointer_cast<ResetPayPWCell>(
                table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRowInSection(0, 0)));
            EXPECT_TRUE(first->bottomDividerUIView()->isHidden());
        }
        EXPECT_EQ(list->tableViewHeightForHeaderInSection(*table, 0), 44);
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(ResetWaysTest, TheHotlineIsDialledOnlyAfterTheConfirmation) {
    auto list = openList();
    auto& app = platform::Application::sharedApplication();
    const std::size_t opened = app.openedURLs().size();
    ASSERT_TRUE(pick(list, "10731人工客服重置"));
    ASSERT_TRUE(alertShows("您可以拨打10731转Zendal客服，按提示操作直接重置支付密码"));
    ASSERT_TRUE(driver.answerAlert("取消"));
    EXPECT_EQ(app.openedURLs().size(), opened);
    ASSERT_TRUE(pick(list, "10731人工客服重置"));
    ASSERT_TRUE(driver.answerAlert("拨打"));
    ASSERT_EQ(app.openedURLs().size(), opened + 1);
    EXPECT_EQ(app.openedURLs().back(), "tel://10731");
    EXPECT_EQ(presentedTop<ResetPayPWTypeListViewController>(), list);
}

TEST_F(ResetWaysTest, BackFromAResetBegunInThePayPasswordEntryTellsItOnce) {
    for (bool fromPay : {false, true}) {
        session_->isResetPWFromPay = fromPay;
        cleared_ = 0;
        auto list = openList();
        ASSERT_TRUE(driver.tap(list->viewBaseNav()->btnBack()));
        ASSERT_TRUE(await([&] { return payer_->presentedViewController() == nullptr; }));
        EXPECT_EQ(cleared_, fromPay ? 1 : 0);
    }
}

TEST_F(ResetWaysTest, TheQuestionWayThenTheNewPasswordHasTheCodeSentAndOpensTheConfirmation) {
    auto list = openList(true);
    ASSERT_TRUE(pick(list, "密保问题重置"));
    auto question = presentedTop<QuestionResetPayPWViewController>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isFromInit());
    EXPECT_EQ(question->vcBase(), payer_);
    EXPECT_EQ(question->lblQuestion()->text(), "密保问题: 我的小学");
    EXPECT_FALSE(question->okUIButton()->isEnabled());
    typeInto(question->tfAnswer(), "东风小学");
    EXPECT_TRUE(question->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.tap(question->okUIButton()));
    driver.settle();
    auto next = presentedTop<IndirectResetPayPWViewController>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->strAnswer, "东风小学");
    EXPECT_EQ(next->aResetPWType, 1);
    EXPECT_TRUE(next->bNeedOnceSMSCode);
    EXPECT_TRUE(next->isFromInit());
    EXPECT_TRUE(codes().empty());

    typeInto(next->aResetPayPWView()->tfPayPW0(), "13579");
    EXPECT_FALSE(next->okUIButton()->isEnabled());
    enterNewPassword(next, "0", "135791");  // first entry now "135790"
    ASSERT_TRUE(await([&] { return toastShows("两次输入的密码不一致"); }));
    EXPECT_TRUE(codes().empty());

    next->aResetPayPWView()->tfPayPW1()->setText("");
    enterNewPassword(next, "", "135790");
    ASSERT_TRUE(await([&] { return presentedTop<SMSCheckResetPWViewController>() != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801300"}));
    auto confirm = presentedTop<SMSCheckResetPWViewController>();
    EXPECT_EQ(confirm->mobileNo, "13800138000");  // the question way names the account's number
    EXPECT_EQ(confirm->aResetPWType, 1);
    EXPECT_EQ(session_->strSecAnswer1, "东风小学");
}

TEST_F(ResetWaysTest, ThePhoneWaySendsItsCodeAtOnceAndResetsWithoutAnotherCode) {
    auto list = openList();
    ASSERT_TRUE(pick(list, "密保手机重置"));
    auto phone = presentedTop<PhoneResetPayPWViewController>();
    ASSERT_TRUE(phone);
    ASSERT_TRUE(await([&] { return !received("801206").empty(); }));
    EXPECT_EQ(received("801206").front().value("MBLNO"), "13800138000");
    EXPECT_EQ(phone->lblPrompt()->text(), "请填写139****5678收到的短信验证码");
    ASSERT_TRUE(await([&] { return phone->timerCountDown() && phone->timerCountDown()->isValid(); }));
    typeInto(phone->tfSMSCode(), "12345");
    EXPECT_FALSE(phone->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(phone->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(phone->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    ASSERT_TRUE(driver.tap(phone->okUIButton()));
    driver.settle();
    auto next = presentedTop<IndirectResetPayPWViewController>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->strSMSCode, "123456");
    // A refused reset keeps the chain short: the request is what counts here.
    server_->queueReply("801208", "", "URM00001", "验证码错误");
    enterNewPassword(next, "135790", "135790");
    ASSERT_TRUE(await([&] { return alertShows("验证码错误"); }));
    auto reset = received("801208").front();
    EXPECT_EQ(reset.value("MDFTYP"), "2");
    EXPECT_EQ(reset.payPassword, "135790");
    EXPECT_TRUE(received("801300").empty());
}

TEST_F(ResetWaysTest, TheDirectResetChecksThePasswordBeforeTheConfirmation) {
    auto direct = std::make_shared<DirectResetPayPWViewController>();
    nav->pushViewControllerAnimated(direct, false);
    driver.settle();
    EXPECT_EQ(direct->viewBaseNav()->lblTitle()->text(), "重置Zendal支付密码");
    for (const char* weak : {"123456", "654321", "111111"}) {
        direct->aResetPayPWView()->tfPayPW0()->setText("");
        direct->aResetPayPWView()->tfPayPW1()->setText("");
        enterNewPassword(direct, weak, weak);
        ASSERT_TRUE(await([&] { return toastShows("Zendal支付密码由不连续的6位数字组合"); })) << weak;
    }
    direct->aResetPayPWView()->tfPayPW0()->setText("");
    direct->aResetPayPWView()->tfPayPW1()->setText("");
    enterNewPassword(direct, "135790", "135790");
    auto confirm = top<SMSCheckResetPWViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->strPayPW0, "135790");
    EXPECT_EQ(confirm->aResetPWType, 0);
    // The direct way's confirmation asks for its code as it opens.
    ASSERT_TRUE(await([&] { return confirm->timerCountDown() && confirm->timerCountDown()->isValid(); }));
    EXPECT_EQ(received("801300").size(), 1u);
}

TEST_F(ResetWaysTest, TheConfirmationSendsTheResetWithTheCodeAndSignsInAgain) {
    session_->aPaySelect = 1;
    session_->isResetPWFromPay = true;
    session_->strSecMobileNo = "";  // no security phone: SECMBL goes empty
    auto confirm = std::make_shared<SMSCheckResetPWViewController>();
    confirm->strPayPW0 = confirm->strPayPW1 = "135790";
    confirm->aResetPWType = 1;
    confirm->strAnswer = "东风小学";
    confirm->setNotNeedSendSMSWhenLoad(true);
    presentPlugInScreen(confirm);
    EXPECT_EQ(confirm->titleUILabel()->text(), "请填写138****8000收到的短信验证码");
    EXPECT_TRUE(confirm->timerCountDown() && confirm->timerCountDown()->isValid());
    typeInto(confirm->verifycodeTextField(), "1234567");
    EXPECT_EQ(confirm->verifycodeTextField()->text(), "123456");  // a seventh character is refused
    EXPECT_TRUE(confirm->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.tap(confirm->okUIButton()));
    ASSERT_TRUE(await([&] { return toastShows("重置成功"); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801208", "801200"}));
    auto reset = received("801208").front();
    std::vector<std::string> names;
    for (const auto& field : reset.body) names.push_back(field.first);
    EXPECT_EQ(names, (std::vector<std::string>{"MBLNO", "MDFTYP", "QUES1", "ANS1", "SECMBL", "CHKNO", "MBLCHKNO",
                                               "NEWPAYPSWD", "NEWPAYKEY", "IDNO", "CRDNO"}));
    EXPECT_EQ(reset.value("MDFTYP"), "1");
    EXPECT_EQ(reset.value("ANS1"), "东风小学");
    EXPECT_EQ(reset.value("CHKNO"), "123456");
    EXPECT_EQ(reset.value("SECMBL"), "");
    EXPECT_EQ(reset.payPassword, "135790");
    // The toast's end dismisses the reset and clears the pay-password entry.
    ASSERT_TRUE(await([&] { return cleared_ == 1 && payer_->presentedViewController() == nullptr; }));
}

TEST_F(ResetWaysTest, TheCardWayNamesTheLastDigitsAndADirectResetAsksForItsCode) {
    auto card = std::make_shared<SMSCheckResetPWViewController>();
    card->aResetPWType = SMSCheckResetPWViewController::kByCard;
    card->mobileNo = "12";
    card->setNotNeedSendSMSWhenLoad(true);
    presentPlugInScreen(card);
    EXPECT_EQ(card->titleUILabel()->text(), "请填写收到的短信验证码");  // too few digits: the layout's text
    card->mobileNo = "5678";
    card->showMobileNO();
    EXPECT_EQ(card->titleUILabel()->text(), "请填写*******5678收到的短信验证码");
    payer_->dismissViewControllerAnimatedCompletion(false);
    driver.settle();

    auto direct = std::make_shared<SMSCheckResetPWViewController>();
    presentPlugInScreen(direct);
    ASSERT_TRUE(await([&] { return !received("801300").empty(); }));
    ASSERT_TRUE(await([&] { return direct->timerCountDown() && direct->timerCountDown()->isValid(); }));
}

TEST_F(ResetWaysTest, TheCardWayNeedsAWholeIDAndFifteenCardCharactersAndHandsOnDigitsOnly) {
    session_->strBankNameReset = "建设银行";
    session_->strBankCardNoLast4Reset = "1234";
    auto list = openList();
    ASSERT_TRUE(pick(list, "快捷银行卡重置"));
    auto card = presentedTop<BankResetPayPWViewController>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->lblBankName()->text(), "通过快捷银行卡: 建设银行（1234）重置");
    typeInto(card->tfIDNumber(), "11010119900101123");  // 17 characters
    typeInto(card->tfBankCardNo(), "6222020200112233");
    EXPECT_EQ(card->tfBankCardNo()->text(), "6222 0202 0011 2233");
    EXPECT_FALSE(card->okUIButton()->isEnabled());
    typeInto(card->tfIDNumber(), "X");
    EXPECT_TRUE(card->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.tap(card->okUIButton()));
    driver.settle();
    auto next = presentedTop<IndirectResetPayPWViewController>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->strBankCardNo, "6222020200112233");
    EXPECT_EQ(next->strIDCardNo, "11010119900101123X");
    EXPECT_EQ(next->aResetPWType, 4);
    EXPECT_TRUE(next->bNeedOnceSMSCode);
    // The new password has the card's code sent (use type 99) before the confirmation.
    enterNewPassword(next, "135790", "135790");
    ASSERT_TRUE(await([&] { return presentedTop<SMSCheckResetPWViewController>() != nullptr; }));
    EXPECT_EQ(received("801300").front().value("USETYP").value_or(""), "99");
    EXPECT_EQ(presentedTop<SMSCheckResetPWViewController>()->titleUILabel()->text(),
              "请填写*******8000收到的短信验证码");
}

TEST_F(ResetWaysTest, TheCardWayLightsWithTheIDFirstOnlyAtFifteenCardCharacters) {
    auto card = presentPlugInScreen(std::make_shared<BankResetPayPWViewController>());
    typeInto(card->tfIDNumber(), "110101199001011");  // 15 characters
    typeInto(card->tfBankCardNo(), "622202020011");    // "6222 0202 0011": 14 with its blanks
    EXPECT_FALSE(card->okUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("2"));
    EXPECT_TRUE(card->okUIButton()->isEnabled());
}
