/*
 * Drives the bank-card form through a simulated touch driver and checks what it shows, what it
 * writes and which requests reach the test server. The fixture fills the session, a selected card
 * and the entered bank data. A test then alters that state, opens the form and taps or types.
 * Session, card and bank data are shared by pointer with the form, so whatever the form writes can
 * be read back directly. State must therefore be set before the form opens, while replies only
 * have to be in place before the tap that triggers the request.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoProvinceCityCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/BankCard/UnionPayViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

// The WCYM account payment's form, opened as the card-number entry leaves
// the session: the account's holder, the card of the card check.
class WCYMFormTest : public PlugInTest {
protected:
    // The base setup and the host entry come first, because the session fields below are written
    // into the session they leave ready. The three mobile, name and ID values serve as the
    // account's holder, against which the tests compare the form's fields.
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strOrderNO = "PX20261227000001";
        session_->nOrderAmount = 1050;
        session_->strMobileNo = "13812345678";
        session_->strUserName = "张三";
        session_->strIDNO = "110101199001011234";
        session_->bAccountWCYMPay = true;
        session_->strPayPW = "123456";  // verified on the add-card page
        // The fixture and the session point to the same card object. A test can so check through
        // card_ what the form stored on Next, without asking the form.
        card_ = std::make_shared<RuvexBankInfoData>();
        card_->strBankNO = "0105";
        card_->strBankName = "建设银行";
        card_->strBankCardType = "0";
        card_->strBankCardNumber = "6227000000001234";
        // Differs on purpose from the session's 13812345678, so that a form showing the bank's
        // number instead of the account's would fail the first test.
        card_->strBankMobileNo = "13900001111";
        session_->aBankSelected = card_;
        auto data = std::make_shared<FilloutQuorinBankInfoData>();
        data->strBankNO = "0105";
        data->strBankName = "建设银行";
        data->strBankCardType = "0";
        data->strBankCardTypeName = "储蓄卡";
        // The spaces matter: the first test expects the same field to read "6227000000001234" once
        // the form is open.
        data->strBankCardNumber = "6227 0000 0000 1234";
        session_->dataFilloutBankInfo = data;
    }
    // Builds a new form on every call, and the registering choice is set before presentation
    // because it decides which rows the form has. Session changes belong before this call.
    std::shared_ptr<FilloutBankInfoViewController> open(bool registering = false) {
        auto form = std::make_shared<FilloutBankInfoViewController>();
        form->setIsQuorinRegister(registering);
        presentPlugInScreen(form);
        return form;
    }
    // Looks at the type of each row object, not at its text or position, so reordering rows does
    // not disturb it. A null entry fails the cast and is passed over.
    template <class Cell>
    static bool hasRow(const FilloutBankInfoViewController& form) {
        for (const auto& cell : form.arCells())
            if (std::dynamic_pointer_cast<Cell>(cell)) return true;
        return false;
    }
    // Gives null when the form has no agreement row. The tests dereference the result at once, so
    // they rely on that row being there.
    static std::shared_ptr<platform::Button> next(const FilloutBankInfoViewController& form) {
        return form.cellAgreement() ? form.cellAgreement()->btnNext() : nullptr;
    }
    // Types at the caret and does not empty the field first, so existing text stays in front. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    void clearInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        field->setText("");
        typeInto(field, text);
    }
    std::shared_ptr<RuvexBankInfoData> card_;
};

TEST_F(WCYMFormTest, TheAccountsHolderIsReadOnlyAndTheMobileNumberIsTheAccounts) {
    auto form = open();
    EXPECT_TRUE(driver.findByText(FilloutBankInfoViewController::kTitle));
    EXPECT_EQ(form->strCellName(), "BankInfoCell");
    // Six rows is the count without the password row; a registering payer gets seven. The two
    // checks below name the rows that must be missing.
    EXPECT_EQ(form->tvFilloutBankInfo()->numberOfRowsInSection(0), 6);
    EXPECT_FALSE(hasRow<BankInfoProvinceCityCell>(*form));
    EXPECT_FALSE(hasRow<RuvexBankInfoSettingPwdCell>(*form));
    auto name = form->cellName()->tfName();
    auto id = form->cellIDCard()->tfIDCard();
    EXPECT_EQ(name->text(), "张三");
    EXPECT_EQ(id->text(), "110101199001011234");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(id->isEnabled());
    EXPECT_EQ(name->textColor(), platform::Color::rgb(90, 97, 100));
    EXPECT_EQ(form->cellMobileNO()->tfMobileNo()->text(), "13812345678");  // not the bank's number
    EXPECT_TRUE(next(*form)->isEnabled());
    EXPECT_TRUE(form->isAgree());  // a debit card starts ticked
    // Opening the form has taken the spaces out of the number in the session itself: "6227 0000
    // 0000 1234" is now sixteen digits in a row.
    EXPECT_EQ(session_->dataFilloutBankInfo->strBankCardNumber, "6227000000001234");
    EXPECT_TRUE(form->cellAgreement()->viewRegisterAgreement()->isHidden());
    EXPECT_EQ(form->cellAgreement()->btnAgreement()->titleForState(platform::ControlStateNormal),
              FilloutBankInfoViewController::kNetworkAgreement);

    // The page may be pushed or presented, so the wait below accepts either.
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnAgreement()));
    ASSERT_TRUE(await([&] { return top<UnionPayViewController>() || presentedTop<UnionPayViewController>(); }));
}

TEST_F(WCYMFormTest, ACreditCardWithChangeableHolderStartsEmptyWithoutCardSecrets) {
    session_->dataFilloutBankInfo->strBankCardType = "1";
    session_->dataFilloutBankInfo->isModifyUserInfo = true;
    // An old name is planted to show that it is not offered: with a changeable holder in this
    // payment the field below must start empty.
    session_->dataFilloutBankInfo->strName = "旧名";
    auto form = open();
    EXPECT_EQ(form->strCellName(), "BankInfoCreditCardCell");
    EXPECT_FALSE(hasRow<BankInfoCVV2Cell>(*form));
    EXPECT_FALSE(hasRow<BankInfoValidTimeCell>(*form));
    EXPECT_FALSE(form->isAgree());
    auto name = form->cellName()->tfName();
    auto id = form->cellIDCard()->tfIDCard();
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(id->isEnabled());
    EXPECT_FALSE(next(*form)->isEnabled());
    typeInto(name, "李四");
    typeInto(id, "11010119900101123");  // 17 characters do not count
    EXPECT_FALSE(next(*form)->isEnabled());
    // Goes to the ID field, which still has the focus. 17 characters plus this one make 18, the
    // length at which Next lights up.
    ASSERT_TRUE(driver.type("4"));
    EXPECT_TRUE(next(*form)->isEnabled());
    ASSERT_TRUE(driver.type("5"));  // a 19th character is refused
    EXPECT_EQ(id->text(), "110101199001011234");

    // The consent box sets only the fund flag, never Next.
    form->TapAction();  // the keyboard goes
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnCheck()));
    EXPECT_TRUE(form->isAgree());
    EXPECT_TRUE(next(*form)->isEnabled());
    // With the flag set, Next sends the pay request itself; without it the form goes to the
    // add-card page first, as a later test shows.
    session_->isVerifiedPassWord = true;
    ASSERT_TRUE(driver.tap(next(*form)));
    EXPECT_EQ(session_->strOpenFundFlag, "1");  // ticked, but a credit card
    ASSERT_TRUE(await([&] { return !received("801500").empty(); }));
    // The names typed on the form replace the account's holder on the card: 李四 is stored although
    // the session says 张三.
    EXPECT_EQ(card_->strOwnerName, "李四");
    EXPECT_EQ(card_->strOwnerIDNO, "110101199001011234");
}

TEST_F(WCYMFormTest, TheConsentBoxFlipsAndLaysTheAgreementRowOutAgain) {
    auto form = open();
    auto row = form->cellAgreement();
    ASSERT_TRUE(row);
    auto box = row->btnCheck();
    ASSERT_TRUE(box);
    const bool before = form->isAgree();  // a debit card starts ticked
    EXPECT_TRUE(before);
    // Clears any pending layout first. Only then does needsLayout() turning true prove that the
    // action asked for it.
    row->layoutIfNeeded();
    ASSERT_FALSE(row->needsLayout());
    // Calls the handler directly, with the box as sender, so that no touch handling can cause a
    // layout of its own between the two checks.
    form->checkAgreementAction(*box);
    EXPECT_NE(form->isAgree(), before);
    EXPECT_TRUE(row->needsLayout());
    EXPECT_EQ(box->backgroundImageForState(0), ImageTools::bundleImage("checkbox_normal_"));
    // Clears the flag again; otherwise the second flip would pass on the request left over from
    // the first.
    row->layoutIfNeeded();
    form->checkAgreementAction(*box);
    EXPECT_EQ(form->isAgree(), before);
    EXPECT_TRUE(row->needsLayout());
    EXPECT_EQ(box->backgroundImageForState(0), ImageTools::bundleImage("checkbox_selected_"));
}

TEST_F(WCYMFormTest, NextStopsAtTheMobileNumberThenTheIDNumber) {
    // A changeable holder leaves the ID field empty, and the test never fills it. That is what
    // lets the second Next get past the mobile number and stop at the ID.
    session_->dataFilloutBankInfo->isModifyUserInfo = true;
    auto form = open();
    typeInto(form->cellName()->tfName(), "李四");
    auto mobile = form->cellMobileNO()->tfMobileNo();
    ASSERT_TRUE(driver.tap(mobile));
    // Takes the last digit off 13812345678 and leaves ten, which is too short both for the button
    // and for the check.
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next(*form)->isEnabled());
    form->NextAction(*next(*form));  // as if tapped: the checks do not rely on the button's state
    EXPECT_TRUE(await([] { return toastShows(FilloutBankInfoViewController::kBadMobile); }));
    EXPECT_EQ(session_->strOpenFundFlag, "0");  // written before the checks
    // Takes the first message down, so that the next wait starts from a clear screen and the
    // number field can be tapped.
    MessageBoxView::Instance()->removeFromSuperview();
    ASSERT_TRUE(driver.tap(mobile));
    // Ten digits plus "9" give 13812345679, a full number again but not the account's, so the card
    // check below cannot pass on an old value.
    ASSERT_TRUE(driver.type("9"));
    form->NextAction(*next(*form));
    EXPECT_TRUE(await([] { return toastShows(FilloutBankInfoViewController::kNoIDNumber); }));
    // The number and the name are already stored although the ID check stopped the step. Entries
    // are written before that check, and stay written when it fails.
    EXPECT_EQ(card_->strBankMobileNo, "13812345679");
    EXPECT_EQ(session_->dataFilloutBankInfo->strName, "李四");
    EXPECT_TRUE(codes().empty());
}

TEST_F(WCYMFormTest, AnUnverifiedPasswordGoesThroughTheAddCardPage) {
    auto form = open();
    ASSERT_TRUE(driver.tap(next(*form)));
    // Waits on the type of the top page, not just on a change of page, because the form itself
    // sits on the same navigation stack.
    ASSERT_TRUE(await([&] { return std::dynamic_pointer_cast<AddBankCardViewController>(
                                       form->navigationController()->topViewController()) != nullptr; }));
    auto page = std::dynamic_pointer_cast<AddBankCardViewController>(form->navigationController()->topViewController());
    EXPECT_TRUE(page->isFromDialog());
    EXPECT_TRUE(page->isFromPayType());
    EXPECT_TRUE(page->isFromAccountWCYM());
    // The page holds the form only through a weak reference, hence lock(). It must name this very
    // form, or the result of the password check could not come back to it.
    EXPECT_EQ(page->delegate.lock(), form);
    EXPECT_TRUE(codes().empty());
}

TEST_F(WCYMFormTest, ThePayReplysRiskDecisionStopsThePayment) {
    struct Case {
        const char* name;
        bool stop;  // else the upload request
    };
    // Both replies stop the payment but differ in the way out: the first ends in the give-up
    // question, the second offers an upload and leaves the payer on the form.
    const Case cases[] = {{"801500-stop", true}, {"801500-risk", false}};
    session_->isVerifiedPassWord = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server outlives a round, so its record is emptied and the reply replaced before the
        // next form opens.
        server_->clearReceived();
        server_->setReply("801500", PaymentStandIn::fixture(c.name));
        auto form = open();
        ASSERT_TRUE(driver.tap(next(*form)));
        if (c.stop) {
            // Comparing with the form's own alert object tells the two alerts apart even if their
            // texts should change.
            ASSERT_TRUE(await([&] { return topAlert() && topAlert() == form->exitAlertView(); }));
            EXPECT_EQ(topAlert()->message(), "该笔交易存在风险，已被拦截");
            ASSERT_TRUE(driver.answerAlert("确定"));  // leads to the give-up question
            ASSERT_TRUE(await([] { return alertShows(RuvexBaseViewController::kGiveUp); }));
            ASSERT_TRUE(driver.answerAlert("取消"));
        } else {
            ASSERT_TRUE(await([&] { return topAlert() && topAlert() == form->uploadAlertView(); }));
            ASSERT_TRUE(driver.answerAlert("取消"));  // stays on the form
            EXPECT_EQ(form->navigationController()->topViewController(), form);
        }
        EXPECT_FALSE(session_->bPayWithWCYMFlag);
        EXPECT_FALSE(form->handOff());
        EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
        // Closes the plug-in so that the next round presents its form over the bare host, and
        // settles before anything else is opened.
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

TEST_F(WCYMFormTest, AnyOtherDecisionHandsTheOrderToTheCardNetwork) {
    session_->isVerifiedPassWord = true;
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 5000;  // more than the order
    // Adds a decision of 2 to the fixture's reply. It is neither of those that stop the payment,
    // so the form must go on to the card network.
    server_->setReply("801500", PaymentStandIn::fixture("801500-quickpay") + "<RRCAUTHFLG>2</RRCAUTHFLG>");
    // Has to be set before the tap, since the hand-off may use the client as soon as the pay reply
    // arrives.
    platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}});  // closed: no order query
    auto form = open();
    ASSERT_TRUE(driver.tap(next(*form)));
    ASSERT_TRUE(await([&] { return form->handOff() != nullptr; }));
    // The order handed on is the one named by the reply, not the session's PX20261227000001.
    EXPECT_EQ(form->handOff()->orderNO(), "R20261227000001");
    EXPECT_EQ(form->handOff()->orderCreateDate(), "20261227");
    EXPECT_FALSE(session_->bPayWithWCYMFlag);
    // The order is 1050 and the coupon 5000. 1050 - 5000 is -3950, which unsigned arithmetic would
    // turn into a huge amount, so the remainder has to be held at zero.
    EXPECT_EQ(session_->nSupAmountCosted, 0u);  // not a wrapped-round amount
    EXPECT_EQ(card_->strBindType, "5");
    auto pay = received("801500").at(0);
    EXPECT_EQ(pay.value("UPDPHONEFLG"), "N");  // the card now holds the number confirmed on the form
    EXPECT_EQ(pay.value("SMSFLG"), "N");
}

TEST_F(WCYMFormTest, ARegisteringPayerSetsAPasswordAndPaysAtOnce) {
    auto form = open(true);
    EXPECT_TRUE(hasRow<RuvexBankInfoSettingPwdCell>(*form));
    EXPECT_EQ(form->tvFilloutBankInfo()->numberOfRowsInSection(0), 7);
    EXPECT_FALSE(form->cellAgreement()->viewRegisterAgreement()->isHidden());
    EXPECT_FALSE(next(*form)->isEnabled());
    auto password = form->cellSettingPwd()->tfPassword();
    // One rising run, one falling run and one repeated digit. Each has six digits, so Next is
    // enabled and the refusal comes only from the check made on the tap.
    for (const char* weak : {"123456", "654321", "888888"}) {
        SCOPED_TRACE(weak);
        password->setText("");
        typeInto(password, weak);
        ASSERT_TRUE(next(*form)->isEnabled());
        ASSERT_TRUE(driver.tap(next(*form)));
        EXPECT_TRUE(await([] { return toastShows(FilloutBankInfoViewController::kWeakPassword); }));
        // Every round waits for the same text. A message left standing would satisfy the next wait
        // without a new refusal.
        MessageBoxView::Instance()->removeFromSuperview();
    }
    EXPECT_TRUE(codes().empty());
    password->setText("");
    typeInto(password, "1357924");  // the 7th digit is refused
    EXPECT_EQ(password->text(), "135792");
    ASSERT_TRUE(driver.tap(next(*form)));
    ASSERT_TRUE(await([&] { return !received("801500").empty(); }));
    // The order counts: the password is set first and the payment follows only then. No visit to
    // the add-card page lies between, though the verified flag was not set here.
    EXPECT_EQ((std::vector<std::string>{"801208", "801500"}), codes());
    auto set = received("801208").at(0);
    EXPECT_EQ(set.value("MDFTYP"), "98");
    EXPECT_EQ(set.payPassword, "135792");
    EXPECT_TRUE(session_->isQuorinResetPwdSuccess);
    // Once the password is set its row goes, so the table is back to six rows and a further Next
    // cannot ask for it again.
    EXPECT_FALSE(hasRow<RuvexBankInfoSettingPwdCell>(*form));
    EXPECT_EQ(form->tvFilloutBankInfo()->numberOfRowsInSection(0), 6);
}

TEST_F(WCYMFormTest, BindingOutsideAPaymentOnlyKeepsTheEntries) {
    session_->bAccountWCYMPay = false;
    // Outside the account payment the holder comes from the entered bank data, so 王五 is expected
    // on the card and not the session's 张三.
    session_->dataFilloutBankInfo->strName = "王五";
    session_->dataFilloutBankInfo->strIdCard = "110101199001011234";
    auto form = open();
    EXPECT_TRUE(next(*form)->isEnabled());
    ASSERT_TRUE(driver.tap(next(*form)));
    // Nothing is supposed to happen, so there is no condition to wait for; settling gives a wrong
    // page change or request time to show up.
    driver.settle();
    EXPECT_EQ(form->navigationController()->topViewController(), form);
    EXPECT_EQ(card_->strOwnerName, "王五");
    EXPECT_EQ(card_->strBankMobileNo, "13812345678");
    EXPECT_TRUE(codes().empty());
}
