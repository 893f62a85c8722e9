/*
 * Runs the payment plug-in from its entry point against a scripted server and checks the requests
 * it sends, the screen it opens and the result it hands back to the caller. A test sets replies by
 * request code, starts a payment or an agent, and waits for a screen, alert or toast before it
 * reads anything, because replies arrive later. Replies are read into the shared session, and the
 * means of payment and the next screen are chosen from there. Some tests skip the server: they
 * fill the session by hand or feed reply text straight to the parser.
 */
#include "PlugInTestKit.h"
#include "sandbox/OrderBook.h"
#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "platform/foundation/Timer.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/MessageBoxView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/DialogPWPayView.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/EcouponData.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/LargeMoneyAgent.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/PaymentMgr.h"
#include "QuorinPlugIn/core/ProvinceMgr.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinInterface.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankPaymentMgr.h"
#include "QuorinPlugIn/core/RuvexOrderInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/Storyboard.h"

using platform::Value;

namespace {

// Writes one element per pair in the given order. Values go in unescaped, so the result of a
// nested call becomes child elements, and a name such as REC may repeat, which a map would not
// allow.
std::string reply(std::initializer_list<std::pair<const char*, std::string>> elements) {
    std::string out;
    for (const auto& [name, value] : elements) out += std::string("<") + name + ">" + value + "</" + name + ">";
    return out;
}

}  // namespace

class StartUpTest : public PlugInTest {};

TEST_F(StartUpTest, InitialisationThenBoundCardsThenThePayTypePage) {
    server_->setReply("700000", reply({{"ORDNO", ""}, {"ORDAMT", "1234"}, {"GOODSNM", "话费"}, {"PKVALUE", server_->serverKeyHex()}}));
    server_->setReply("801223", reply({{"REC", reply({{"CAPCRDNO", "6222"}, {"CRDTYPE", "0"}, {"CRDNOLAST", "6222"}})},
                                      {"REC", reply({{"CAPCRDNO", "4367"}, {"CRDTYPE", "1"}})}}));
    session_->strPKValue = "";  // the reply's key takes over
    startPayment("13800138000");
    // With a user number the page is presented over the caller; without one it is pushed onto the
    // navigation stack. That is why some tests ask presentedTop and others top.
    ASSERT_TRUE(await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"700000", "801223"}));
    auto init = server_->received()[0];
    EXPECT_EQ(init.value("ORDTYP"), "0");
    // The request names the order by its session alone; the order number goes out empty.
    EXPECT_EQ(init.value("ORDNO"), "");
    EXPECT_EQ(init.value("ORDERSESSION"), "SESS-1");
    EXPECT_EQ(init.head["MBLNO"], "13800138000");
    EXPECT_EQ(init.head["MAC"].size(), 32u);
    auto page = presentedTop<WebChoosePayTypeViewController>();
    ASSERT_EQ(page->bankCardList().size(), 2u);
    // CRDTYPE "0" is shown as a deposit card and "1" as a credit card.
    EXPECT_EQ(page->bankCardList()[0]->strBankCardTypeName, "储蓄卡");
    EXPECT_EQ(page->bankCardList()[1]->strBankCardTypeName, "信用卡");
    // ORDAMT counts hundredths: "1234" is shown as "12.34", while the session keeps the integer
    // 1234 to calculate with.
    EXPECT_EQ(page->orderInfo()->orderAmount, "12.34");
    EXPECT_EQ(page->orderInfo()->orderNo, "SESS-1");  // an empty ORDNO keeps the order session
    EXPECT_EQ(Session::Instance()->strPKValue, server_->serverKeyHex());
    EXPECT_EQ(Session::Instance()->nOrderAmount, 1234u);
    // Opening the page reports nothing; the caller gets its result when the plug-in is left.
    EXPECT_TRUE(payer_->results.empty());
}

// The order the application's server made (a 72.00 water bill) is the order
// the payment server answers, not its sample of 10.50.
TEST_F(StartUpTest, TheOrderIsTheOneTheApplicationsServerMade) {
    // The order is filed under the session name that the payment will send, and it has to be there
    // before the payment starts.
    sandbox::OrderBook::shared().orderMade(
        "SESS-1", {"chargeWaterElectronicGasAccount", Value{{"payment", "72.00"}, {"type", "water"}}});
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    auto page = presentedTop<WebChoosePayTypeViewController>();
    EXPECT_EQ(page->orderInfo()->orderAmount, "72.00");
    EXPECT_EQ(page->orderInfo()->orderNo, "SESS-1");
    EXPECT_EQ(Session::Instance()->nOrderAmount, 7200u);
    EXPECT_EQ(Session::Instance()->strOrderNO, "SESS-1");
    EXPECT_EQ(Session::Instance()->strGoodsName, "水费");
    // The book is shared by the whole process, so an order left in it would be found by a later
    // test that also pays for SESS-1.
    sandbox::OrderBook::shared().clear();
}

// Orders whose request names what is bought rather than the amount: the
// amount is that of the product, violation or booking slot the application
// showed (its message-port fixture), not the sample of 10.50.
struct MadeOrderCase {
    const char* msgType;
    // JSON text that the test body parses, so a case can be written with plain string literals.
    const char* fields;
    const char* amount;
    const char* goods;
};

class OrderByWhatIsBoughtTest : public PlugInTest, public ::testing::WithParamInterface<MadeOrderCase> {};

TEST_P(OrderByWhatIsBoughtTest, TheAmountIsThatOfTheRecordTheOrderNames) {
    const MadeOrderCase& c = GetParam();
    sandbox::OrderBook::shared().orderMade("SESS-1", {c.msgType, Value::parse(c.fields)});
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    auto page = presentedTop<WebChoosePayTypeViewController>();
    EXPECT_EQ(page->orderInfo()->orderAmount, c.amount);
    EXPECT_EQ(Session::Instance()->strGoodsName, c.goods);
    sandbox::OrderBook::shared().clear();
}

// The amount depends on the fields and not just on the kind of message: slot R01 costs 150.00 with
// an empty level and 80.00 with level 4.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderByWhatIsBoughtTest,
    ::testing::Values(
        // A petrol card's product: its final price.
        MadeOrderCase{"3.35.1", R"({"pubsysId":"1","account":"1000113200001234","prodid":"102"})", "197.00", "加油卡充值"},
        // An online violation: its fine; a paper notice: the fine and the surcharge.
        MadeOrderCase{"8.26.1", R"({"illegalId":"WZ0001","type":"1"})", "200.00", "交通违法罚款"},
        MadeOrderCase{"querySessionId", R"({"illegalId":"3601001234567","type":"2"})", "120.00", "交通违法罚款"},
        // A booking slot: the fee of its station, by the holder's level.
        MadeOrderCase{"orderInspecttionAppoint", R"({"roundId":"R01","level":""})", "150.00", "机动车年检预约"},
        MadeOrderCase{"orderInspecttionAppoint", R"({"roundId":"R01","level":"4"})", "80.00", "机动车年检预约"},
        // A record the fixtures do not hold is no order of theirs: the sample stays.
        MadeOrderCase{"8.26.1", R"({"illegalId":"WZ9999","type":"1"})", "10.50", "话费充值"}));

TEST_F(StartUpTest, WithoutAUserNumberThePageIsPushedWithNoCards) {
    startPayment("");
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr; }));
    // Without a user number the flow stops after the first request: 801223, which fetches the
    // bound cards, is never sent.
    EXPECT_EQ(codes(), (std::vector<std::string>{"700000"}));
    EXPECT_TRUE(top<WebChoosePayTypeViewController>()->bankCardList().empty());
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(StartUpTest, WeChatRouteConfirmsAndReportsItsResult) {
    // ISPAYED "1" reports "1" and "0" reports "0", while "2" reports nothing at all, which is what
    // nullopt stands for. In the last case the reply's code is a failure, and that outranks an
    // ISPAYED of "1": the caller gets "0".
    struct Case {
        const char* ispayed;
        const char* code;
        std::optional<const char*> result;
    } cases[] = {{"1", "000000", "1"}, {"0", "000000", "0"}, {"2", "000000", std::nullopt}, {"1", "PAY00001", "0"}};
    for (const auto& c : cases) {
        // Requests and results pile up over the rounds, so the indexes and counts below hold only
        // after both are emptied.
        server_->clearReceived();
        payer_->results.clear();
        server_->setReply("803103", reply({{"ISPAYED", c.ispayed}}), c.code, c.code == std::string("000000") ? "" : "未支付");
        startPayment("13800138000", 7);
        // The second request waits for the user: 803103 goes out once this alert has been
        // confirmed.
        ASSERT_TRUE(await([&] { return alertShows("请确认是否扣款成功"); }));
        auto info = server_->received().at(0);
        EXPECT_EQ(info.code, "803101");
        EXPECT_EQ(info.value("PAY_CAP_MOD"), "I");
        EXPECT_EQ(info.value("APPID"), platform::Settings::shared().string("quorin.wechat_app_id"));
        EXPECT_EQ(info.value("SESS_ID"), "SESS-1");
        ASSERT_TRUE(driver.answerAlert("确定"));
        // The server has a request before the plug-in has handled the reply. Waiting for the
        // loading dialog to go as well makes sure that a result, or the lack of one, is final.
        ASSERT_TRUE(await([&] { return server_->received().size() == 2 && !PopLoadingDialog::isVisible(); }));
        EXPECT_EQ(server_->received()[1].code, "803103");
        if (c.result) {
            ASSERT_EQ(payer_->results.size(), 1u) << c.ispayed << c.code;
            // This result names no sender, unlike one delivered from a plug-in page.
            EXPECT_FALSE(payer_->results[0].sender);
            EXPECT_EQ(payer_->results[0].data, (Value{{"WXPayResult", *c.result}}));
        } else {
            EXPECT_TRUE(payer_->results.empty());
        }
        EXPECT_EQ(Session::Instance()->vcMain, payer_);  // the WeChat route does not clear the session
    }
}

TEST_F(StartUpTest, FailuresAtStartUpShowTheirMessageAndNothingElse) {
    // A failed result code: a toast of ERRORINFO.
    server_->setReply("700000", "", "ORD00001", "订单已过期");
    // The toast carries the server's own text, whereas the transport failures below show fixed
    // messages.
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return toastShows("订单已过期"); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"700000"}));

    // HTTP 500.
    server_->setStatus("700000", 500);
    // Status 500 has a message of its own; 502 and a failed connection share another.
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return alertShows("系统内部错误"); }));
    driver.answerAlert("确定");

    // Any other status outside 2xx: a failed request, whatever the page holds.
    server_->setStatus("700000", 502);
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return alertShows("请求失败，请检查网络是否可用！"); }));
    // The next failure shows the same text, so an alert left open here would satisfy that wait at
    // once.
    driver.answerAlert("确定");
    EXPECT_FALSE(presentedTop<WebChoosePayTypeViewController>());

    // No server at all.
    platform::Settings::shared().set("quorin.server_port", 1);
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return alertShows("请求失败，请检查网络是否可用！"); }));
    driver.answerAlert("确定");
    EXPECT_FALSE(payer_->presentedViewController());
    // A single controller on the stack is the caller's own page: none of the failures pushed a
    // screen.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(StartUpTest, PlugInScreenReturnsOneResultAndTheCallerItsBar) {
    auto image = platform::Image::imageWithColor(platform::Color(1, 0, 0, 1), {10, 10});
    // The hidden bar and its image are set before the start, because the plug-in changes the bar
    // on entry and has to put back what it found.
    nav->setNavigationBarHidden(true);
    nav->navigationBar()->setBackgroundImageForBarMetrics(image);
    startPayment("");
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr; }));
    EXPECT_FALSE(nav->isNavigationBarHidden());  // shown for the plug-in
    auto page = top<WebChoosePayTypeViewController>();
    // The result has to be stored before the return, since returning is what delivers it and
    // clears the session.
    page->setResultData(Value{{"Success", "支付成功"}, {"BackURL", ""}, {"BackData", ""}});
    page->naviReturnToCaller();
    driver.settle();
    EXPECT_EQ(nav->topViewController(), payer_);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->navigationBar()->backgroundImageForBarMetrics(), image);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_EQ(payer_->results[0].sender, page);
    EXPECT_EQ(payer_->results[0].data->at("Success"), "支付成功");
    // The old session is gone, so this builds a new one: no order session, no caller, and the
    // built-in key again.
    auto fresh = Session::Instance();
    EXPECT_EQ(fresh->strOrderSession, "");
    EXPECT_FALSE(fresh->vcMain);
    EXPECT_EQ(fresh->strPKValue, platform::Settings::shared().string("quorin.server_public_key"));
}

TEST(StartUpReplies, InitAndLoginReading) {
    Session::Instance()->clear();
    auto s = Session::Instance();
    s->strOrderSession = "SESS-9";
    s->anOrderType = 5;
    // Set beforehand, so that a flag left alone can be told from a flag that was read as off.
    s->bIsCreditCardAvailableAccount = true;
    LoadingProcess flow;
    // Wraps a body in a successful reply, so that the parsers can run without a server.
    auto parse = [](const std::string& body) {
        return QuorinReply::parse(platform::toBytes("<ROOT><HEAD><RSPCD>000000</RSPCD></HEAD><BODY>" + body + "</BODY></ROOT>"));
    };
    flow.parseInit(*parse(reply({{"PAYWAY", "100001"}, {"PAYWAYGW", "0000011000000000001"}, {"ORDNO", ""},
                                 {"ORDAMT", "5"}, {"SHFLG", "y"}, {"MBLNO", "13900000000"}})));
    // Each pay way is one character of the text, counted from 0. "100001" has its ones at
    // positions 0 and 5 and ends there, so there is no position 6 to read.
    EXPECT_TRUE(s->bMerchantSupportAccountBalance);
    EXPECT_TRUE(s->bIsDepositCardAvailableAccount);
    EXPECT_TRUE(s->bIsCreditCardAvailableAccount);  // position 6 is beyond the text: kept
    EXPECT_TRUE(s->bIsDepositCardAvailableWCYM);    // position 18 of 19 characters
    EXPECT_FALSE(s->bIsCreditCardAvailableWCYM);
    // An empty ORDNO falls back to the order session, so the order still has a name.
    EXPECT_EQ(s->strOrderNO, "SESS-9");
    // A single digit is padded: 5 hundredths are shown as "0.05".
    EXPECT_EQ(flow.orderInfo->orderAmount, "0.05");
    EXPECT_FALSE(s->hasSubAccount);
    EXPECT_EQ(s->strMobileBound700000, "");  // ISBIND absent

    const std::string qprec = reply({{"QPREC", reply({{"BNKNO", "01"}, {"BINDFLAG", "1"}, {"BNKNOLAST", "1111"}, {"DFTCRD", "1"}, {"CRDTYPE", "0"}})},
                                     {"QPREC", reply({{"BNKNO", "02"}, {"BNKAGRCD", "A2"}, {"DFTCRD", "1"}, {"CRDTYPE", "1"}})},
                                     {"QPREC", reply({{"BNKNO", "03"}, {"BINDFLAG", "0"}, {"BNKAGRCD", "A3"}, {"DFTCRD", "1"}, {"CRDTYPE", "0"}})},
                                     {"QPREC", reply({{"BNKNO", "04"}, {"BNKAGRCD", "A4"}, {"DFTCRD", "1"}, {"CRDTYPE", "0"}})},
                                     {"NCUREC", reply({{"CAPCORG", "05"}, {"CAPCRDNO", "6222000011112222"}, {"CRDTYPE", "1"}})},
                                     {"COUPONSFLAG", "0"}, {"REDAMT", "300"}, {"DRWTOTBAL", "0"}, {"SESSIONID", "S7"}});
    // Preset so that the zero balance in the reply can be seen to leave it untouched.
    s->nUserAvailableBalance = 99;
    flow.parseLogin(*parse(qprec));
    // BNKAGRCD makes a card bound, whatever BINDFLAG says. Card 01 has the flag but no code and
    // goes to the supported list; 03 has flag 0 but the code A3 and counts as bound. Card 02 is
    // the credit card that is dropped, which leaves 03, 04 and 05.
    ASSERT_EQ(s->maBankListBound.size(), 3u);  // the bound credit card dropped for order type 5, the NCUREC kept
    EXPECT_EQ(s->maBankListBound[0]->strBankNO, "03");
    EXPECT_EQ(s->maBankListBound[2]->strBankNO, "05");
    // An NCUREC brings the full card number, and its last four digits are cut from it.
    EXPECT_EQ(s->maBankListBound[2]->strBankCardLast4, "2222");
    EXPECT_EQ(s->maBankListBound[2]->strBankAgreementType, "1");
    // Cards 03 and 04 are both marked as default, and the one read last wins.
    EXPECT_EQ(s->aBankSelected->strBankNO, "04");  // the later default card
    ASSERT_EQ(s->maBankListSupported.size(), 1u);
    // This is card 01: without an agreement code its BNKNOLAST of "1111" is not taken over.
    EXPECT_EQ(s->maBankListSupported[0]->strBankCardLast4, "");
    EXPECT_FALSE(s->maBankListSupported[0]->bIsBankCardBound);
    EXPECT_EQ(s->maBankListSupported[0]->strBankAgreementType, "");
    // REDAMT says 300, but the amount counts only when the flag allows e-coupons.
    EXPECT_EQ(s->nEcouponAvailableAmount, 0u);  // COUPONSFLAG 0
    EXPECT_EQ(s->nUserAvailableBalance, 99u);   // a zero balance keeps the old one
    EXPECT_EQ(s->strSessionID, "S7");

    auto a = std::make_shared<EcouponData>(), b = std::make_shared<EcouponData>(), c = std::make_shared<EcouponData>();
    a->strValidDateConverted = b->strValidDateConverted = "3";
    a->nAmount = 500;
    b->nAmount = 300;
    c->strValidDateConverted = "1";
    // The order goes by strValidDateConverted first and by amount within the same value: c has
    // "1", then b with 300 comes before a with 500. The lists compare as pointers, so the very
    // same objects must come back.
    EXPECT_EQ(LoadingProcess::orderEcouponArray({a, b, c}), (std::vector<std::shared_ptr<EcouponData>>{c, b, a}));
}

TEST_F(StartUpTest, PreloadLoginRoutesAndTheOrderMustBePayable) {
    // The flow is started directly and not through the entry point, so the test supplies the
    // caller and the pay choice that it reads from the session.
    session_->aPaySelect = 0;
    session_->vcMain = payer_;
    // A balance of 100 cannot pay 1000, and PAYWAY allows no card because only its first position
    // is set. With both means ruled out the order cannot be paid.
    server_->setReply("810000", reply({{"ORDAMT", "1000"}, {"DRWTOTBAL", "100"}, {"PAYWAY", "1000000"}}));
    auto flow = std::make_shared<LoadingProcess>();
    session_->loadingProcess = flow;
    flow->load(payer_);
    ASSERT_TRUE(await([&] {
        return alertShows("本订单不支持使用银行卡支付，你的Zendal账户余额不足，请先充值或获取电子券");
    }));
    // One request brings the order, the balance and the pay ways together, in place of 700000 and
    // a second one.
    EXPECT_EQ(codes(), (std::vector<std::string>{"810000"}));
    driver.answerAlert("确定");

    // Balance and e-coupons exactly the order: payable; no card, not bound: the identity check.
    server_->setReply("810000", reply({{"ORDAMT", "1000"}, {"DRWTOTBAL", "700"}, {"COUPONSFLAG", "1"}, {"REDAMT", "300"}}));
    flow->load(payer_);
    ASSERT_TRUE(await([&] { return top<SMSCheckViewController>() != nullptr; }));
    EXPECT_TRUE(top<SMSCheckViewController>()->identifyRequired());
    EXPECT_EQ(top<SMSCheckViewController>()->viewBaseNav()->lblTitle()->text(), "安全认证");
}

// Tests how a means of payment is chosen from a session filled by hand, so no reply is needed. The
// order is 10.00, and the real-name flag is "1" because the account balance is passed over without
// it.
class PaymentMeansTest : public StartUpTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as the lines after it write to the session it
        // provides.
        StartUpTest::SetUp();
        session_->nOrderAmount = 1000;
        session_->strRealNameFlag = "1";
    }
    // Gives the pay dialog, or null when a card screen opened instead. The dialog is taken from
    // the session, where the manager leaves it, so a test that expects none must empty that member
    // first, or it would get the dialog of an earlier call.
    std::shared_ptr<DialogPWPayView> choose() {
        PaymentMgr manager;
        manager.setIsFromInit(true);
        manager.ShowPaymentIsFromDialogPay(payer_, false);
        driver.settle();
        return std::dynamic_pointer_cast<DialogPWPayView>(session_->payPWDialogController);
    }
    // In these tests type "0" is a deposit card and "1" a credit card, as with CRDTYPE in the
    // replies.
    static std::shared_ptr<RuvexBankInfoData> card(const char* bank, const char* type, bool isDefault = false) {
        auto c = std::make_shared<RuvexBankInfoData>();
        c->strBankName = bank;
        c->strBankCardType = type;
        c->strBankCardLast4 = "1234";
        c->bIsDefautBankCard = isDefault;
        return c;
    }
};

TEST_F(PaymentMeansTest, BalanceWithECouponsOrCardsOrTheFund) {
    session_->nEcouponAvailableAmount = 300;
    // 300 in e-coupons and 700 in balance make exactly the 1000 of the order, so no card is
    // needed.
    session_->nUserAvailableBalance = 700;
    auto dialog = choose();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->strPrompt(), "Zendal余额(7.00元)");
    EXPECT_EQ(dialog->strPromptSecond(), "可用电子券(3.00元)");
    EXPECT_TRUE(dialog->isFromInit());
    EXPECT_EQ(dialog->superview(), nav->view());
    EXPECT_TRUE(session_->bPayTypeAccount);
    EXPECT_EQ(session_->nEcouponAmountCosted, 300u);
    // The dialog is a subview of the navigation view, so it is taken off before the next one is
    // put up.
    dialog->removeFromSuperview();

    session_->strRealNameFlag = "0";  // the balance is skipped, the cards are tried
    session_->bIsDepositCardAvailableAccount = true;
    // The credit card comes first in the list, but only deposit cards are allowed, so the choice
    // must skip it and take the second.
    session_->maBankListBound = {card("工行", "1"), card("建行", "0")};
    dialog = choose();
    EXPECT_EQ(dialog->strPrompt(), "建行(1234)");
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_TRUE(session_->bAccountPay);
    EXPECT_EQ(session_->aBankSelected, session_->maBankListBound[1]);
    dialog->removeFromSuperview();

    // The session carries over from the rounds above, so the cards and e-coupons are taken away by
    // hand. The real-name flag is still "0", which leaves the wallet, and its 1000 covers the
    // order exactly.
    session_->maBankListBound.clear();
    session_->nEcouponAvailableAmount = 0;
    session_->bPayTypeOnlyEcoupon = false;
    session_->bIsRuvexWalletAvailable = true;
    session_->nRuvexWalletBalance = 1000;
    dialog = choose();
    EXPECT_EQ(dialog->strPrompt(), "Folvane余额支付");
    dialog->removeFromSuperview();
}

TEST_F(PaymentMeansTest, NoUsableMeansOpensACardScreen) {
    session_->nEcouponAvailableAmount = 300;
    session_->maBankListBound = {card("工行", "1")};  // a card, but not one the order allows
    // Emptied so that the null below can only mean that this call made no dialog.
    session_->payPWDialogController = nullptr;
    choose();
    EXPECT_FALSE(session_->payPWDialogController);
    ASSERT_TRUE(top<AddBankCardViewController>());
    EXPECT_FALSE(top<AddBankCardViewController>()->isFromDialog());
    // Going back to the root keeps the first card screen from being taken for the result of the
    // next call.
    nav->popToRootViewControllerAnimated(false);
    // With e-coupons that cover part of the order, the screen for adding a card opened; with none
    // left, it is the one for entering a card number.
    session_->nEcouponAvailableAmount = 0;
    choose();
    EXPECT_TRUE(top<FillBankCardNoViewController>());
}

TEST_F(StartUpTest, ResetAgentOpensTheResetWayTheAccountHas) {
    session_->strMobileNo = "13800138000";
    // The agent is handed back and held by the test, because its reply arrives later, during the
    // wait.
    auto run = [&](bool loading) {
        auto agent = std::make_shared<ResetPayPWAgent>();
        agent->ShowVCIsLoading(payer_, loading);
        return agent;
    };
    // No reply is set for this first run, so the server's own sample answers, and it leads to the
    // direct reset.
    auto agent = run(false);
    ASSERT_TRUE(await([&] { return top<DirectResetPayPWViewController>() != nullptr; }));
    EXPECT_EQ(server_->received().back().value("MBLNO"), "13800138000");
    EXPECT_EQ(session_->strBankNameReset, "建设银行");
    EXPECT_EQ(top<DirectResetPayPWViewController>()->vcBase(), payer_);
    nav->popToRootViewControllerAnimated(false);

    // With SETFLG "N" the list of reset ways is presented over the caller, whereas the direct
    // reset above was pushed.
    server_->setReply("801204", reply({{"SETFLG", "N"}}));
    agent = run(false);
    ASSERT_TRUE(await([&] { return presentedTop<ResetPayPWTypeListViewController>() != nullptr; }));
    EXPECT_TRUE(presentedTop<ResetPayPWTypeListViewController>()->isFromDialog());
    EXPECT_EQ(session_->strBankNameReset, "");  // absent in this reply
    payer_->dismissViewControllerAnimatedCompletion(false);
    driver.settle();

    // The reply with "N" is still in force. This time the status "2" and the loading flag lead to
    // a toast and not to the list.
    session_->strPayPWStatus = "2";
    agent = run(true);  // the start-up's agent
    ASSERT_TRUE(await([&] { return toastShows("您未设置任何密保信息，无法进行密码重置，详询10731"); }));

    // A failure code for an unknown number is turned into an offer to register, and the number is
    // carried over to that screen so it need not be typed again.
    server_->setReply("801204", "", "CLI90001", "未注册");
    agent = run(false);
    ASSERT_TRUE(await([&] { return alertShows("您输入的手机号还未注册哦"); }));
    ASSERT_TRUE(driver.answerAlert("去注册"));
    driver.settle();
    ASSERT_TRUE(top<RuvexRegisterViewController>());
    EXPECT_EQ(top<RuvexRegisterViewController>()->mobileToReg(), "13800138000");
    EXPECT_EQ(top<RuvexRegisterViewController>()->storyboard()->name(), "Register");
}

TEST_F(StartUpTest, LargeAmountAgentOpensTheCheckTheReplyAsksFor) {
    // The agent works from the session: the selected card supplies the mobile number that is
    // passed on below.
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    session_->aBankSelected = std::make_shared<RuvexBankInfoData>();
    session_->aBankSelected->strBankMobileNo = "13600000003";
    auto agent = std::make_shared<LargeMoneyAgent>();
    agent->ShowVC(payer_);
    agent->requestUpgradeSMS();
    ASSERT_TRUE(await([&] { return top<SMSCheckViewController>() != nullptr; }));
    EXPECT_EQ(top<SMSCheckViewController>()->viewBaseNav()->lblTitle()->text(), "填写短信验证码");
    // The check sends its code at load; the agent's next request only once that reply is in.
    ASSERT_TRUE(await([&] {
        auto check = top<SMSCheckViewController>();
        // A running count-down shows that the reply about the code has been handled. Screen and
        // timer are tested for null first, since the timer may not exist yet when the wait begins.
        return check && check->timerCountDown() && check->timerCountDown()->isValid();
    }));
    nav->popToRootViewControllerAnimated(false);

    // RELSMSTYP "1" leads to another screen from the same request. Port, picture address and
    // SMSJRNNO come from the reply, and the last is kept in the session too, while the mobile
    // number is that of the selected card.
    server_->setReply("801224", reply({{"RELSMSTYP", "1"}, {"SMS_PORT", "10658"}, {"CAPTCHA_URL", "https://c/1.png"},
                                      {"SMSJRNNO", "J77"}}));
    agent->requestUpgradeSMS();
    ASSERT_TRUE(await([&] { return top<LargeMoneyUpgradeUpgoingSMSViewController>() != nullptr; }));
    auto screen = top<LargeMoneyUpgradeUpgoingSMSViewController>();
    EXPECT_EQ(screen->strSMSPort(), "10658");
    EXPECT_EQ(screen->strSMSAnswerURL(), "https://c/1.png");
    EXPECT_EQ(screen->strSMSJRNNO(), "J77");
    EXPECT_EQ(screen->strBankMobileNo(), "13600000003");
    EXPECT_EQ(session_->strSMSJRNNO, "J77");
}

TEST_F(StartUpTest, CardManagerChecksTheCardThePayWaysAllow) {
    auto manager = std::make_shared<RuvexBankPaymentMgr>();
    nav->pushViewControllerAnimated(manager, false);
    auto card = std::make_shared<FilloutQuorinBankInfoData>();
    card->strBankCardNumber = "6217000010001234";
    card->strMobileNumber = "13800138000";
    session_->bIsDepositCardAvailableWCYM = true;  // only the way without magnetic stripe
    manager->queryBankCardBin(card);
    // As on the WeChat route, the second request alone is not enough: the loading dialog must be
    // gone before the replies count as handled.
    ASSERT_TRUE(await([&] { return server_->received().size() == 2 && !PopLoadingDialog::isVisible(); }));
    // The one way allowed decides the kind of check: without the magnetic stripe, QUICKCHECK goes
    // out as "2".
    EXPECT_EQ(server_->received()[0].value("QUICKCHECK"), "2");
    EXPECT_EQ(server_->received()[1].code, "8020014");
    EXPECT_EQ(server_->received()[1].value("CAPCRDNO"), "6217000010001234");
    EXPECT_EQ(session_->dataFilloutBankInfo, card);

    // The query succeeds, but its answer says no to the one way still allowed, so the card is
    // refused with a toast.
    server_->setReply("801212", reply({{"NOMAGONLYSUP", "0"}}));
    manager->queryBankCardBin(card);
    ASSERT_TRUE(await([&] { return toastShows("暂不支持该银行卡"); }));
}

TEST(ProvinceList, ProvincesAndCities) {
    ProvinceMgr provinces;
    auto all = provinces.GetProvinces();
    EXPECT_GE(all.size(), 30u);
    EXPECT_EQ(all.at("浙江省"), "330000");
    EXPECT_EQ(provinces.GetCitiesOfProvice("浙江省").at("杭州市"), "330100");
    // Names must match exactly: a trailing space is not trimmed, and an unknown name gives an
    // empty map and no failure.
    EXPECT_TRUE(provinces.GetCitiesOfProvice("浙江省 ").empty());
    const auto twice = platform::toBytes(
        "<x><RESULTS><province><id>1</id><name>A</name><cityList><c><id>11</id><name>a</name></c></cityList>"
        "<cityList><c><id>12</id><name>b</name></c></cityList></province>"
        "<province><id>2</id><name>A</name><cityList><c><id>21</id><name>z</name></c></cityList></province>"
        "<province><name>NoId</name></province></RESULTS></x>");
    // Of two provinces with the same name the later id wins, and the one without an id is left
    // out.
    EXPECT_EQ(ProvinceMgr::provincesIn(twice), (std::map<std::string, std::string>{{"A", "2"}}));
    // For cities it is the first province of that name that counts, with its city lists joined: a
    // and b from the two lists, but not z from the second province.
    EXPECT_EQ(ProvinceMgr::citiesIn(twice, "A"), (std::map<std::string, std::string>{{"a", "11"}, {"b", "12"}}));
    // Text that cannot be parsed gives an empty list, the same as a document without provinces.
    EXPECT_TRUE(ProvinceMgr::provincesIn(platform::toBytes("not xml")).empty());
}

TEST_F(StartUpTest, GivingUpLeavesWithoutAResultAndAPaymentReturnsWithIt) {
    startPayment("");
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr; }));
    auto page = top<WebChoosePayTypeViewController>();
    // No result means that the user is giving up, so the page asks first. The callback may be
    // null.
    page->BackToMainVCCallBack(std::nullopt, nullptr);
    ASSERT_TRUE(alertShows("是否放弃支付?"));
    ASSERT_TRUE(driver.answerAlert("取消"));
    // Leaving takes a moment after the answer, so time has to pass before the empty list proves
    // that nothing was sent.
    driver.wait(1);
    EXPECT_TRUE(payer_->results.empty());
    page->BackToMainVCCallBack(std::nullopt, nullptr);
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.wait(1);
    ASSERT_EQ(payer_->results.size(), 1u);
    // The caller is still told once that the user has left, but without any data.
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(nav->topViewController(), payer_);
    EXPECT_EQ(Session::Instance()->strOrderSession, "");  // cleared

    payer_->results.clear();
    startPayment("");
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr; }));
    bool called = false;
    // With a result there is no question: the message about the payment appears, and then the page
    // leaves and runs the callback.
    top<WebChoosePayTypeViewController>()->BackToMainVCCallBack(Value{{"Success", "支付成功"}}, [&] { called = true; });
    driver.wait(0.6);
    EXPECT_TRUE(payDoneShows("付款成功"));
    // Long enough for the message to run its course and for the page to leave; the callback and
    // the result are checked only after that.
    driver.wait(4);
    EXPECT_TRUE(called);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_EQ(payer_->results[0].data->at("Success"), "支付成功");
}

TEST_F(StartUpTest, ABackTappedWhileTheGiveUpLeavesAsksNothingMore) {
    startPayment("");
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr; }));
    ASSERT_TRUE(driver.tapText("返回")) << driver.lastFailure();
    ASSERT_TRUE(alertShows("是否放弃支付?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    // The page is still there for a quarter second: a second back at once.
    ASSERT_TRUE(driver.tapText("返回")) << driver.lastFailure();
    EXPECT_FALSE(alertShows("是否放弃支付?"));
    driver.wait(1);
    EXPECT_FALSE(alertShows("是否放弃支付?"));
    // Exactly one result shows that the second tap did not start another departure.
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(nav->topViewController(), payer_);
}

TEST_F(StartUpTest, WalletModeEntry) {
    auto envelope = std::make_shared<RuvexEnvelopeModel>();
    // Function type 2 fills both sessions but starts no payment, so the server must stay without
    // requests even after things have settled.
    envelope->functionType = 2;
    envelope->mobilePhone = "13800138000";
    QuorinInterface::create()->RuvexPosLibRuvexInfo(payer_, envelope);
    EXPECT_EQ(Session::Instance()->strMobileNo, "13800138000");
    EXPECT_EQ(RuvexVesquinSession::Instance()->functionType(), 2);
    EXPECT_EQ(Session::Instance()->strVer, "4.0.1.01");
    EXPECT_TRUE(Session::Instance()->bHasNav);
    driver.settle();
    EXPECT_TRUE(server_->received().empty());

    // Type 0 with an order session starts a payment, and that id goes out as ORDERSESSION. The
    // page may be pushed or presented, and the wait accepts either.
    envelope->functionType = 0;
    envelope->orderSessionId = "W-1";
    QuorinInterface::create()->RuvexPosLibRuvexInfo(payer_, envelope);
    ASSERT_TRUE(await([&] { return top<WebChoosePayTypeViewController>() != nullptr ||
                                   presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    EXPECT_EQ(server_->received()[0].value("ORDERSESSION"), "W-1");
}
