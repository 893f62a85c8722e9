#include <thread>

#include "PaymentServerFixture.h"
#include "WalletEnvelope.h"
#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/OrderBook.h"

using sandbox::PaymentRequest;
using sandbox::PaymentStandIn;

namespace {

class WalletSenderTest : public PaymentServerTest {
protected:
    void SetUp() override {
        PaymentServerTest::SetUp();
        RuvexVesquinSession::Instance()->clear();
        wallet_ = RuvexVesquinSession::Instance();
        envelope_ = sampleEnvelope();
        wallet_->setModelEnvelope(envelope_);
        wallet_->setPayWay("123456");
        wallet_->setRechargeAmount("12.5");
        wallet_->setCashAmount("7.00");
        session_->strMobileNo = "13800138000";
        session_->strSessionID = "S-1";
        session_->strPayPW = "123456";
        card_ = std::make_shared<RuvexBankInfoData>();
        card_->strBankNO = "0105";
        card_->strBankCardNumber = "6222020000001234";
        card_->strBankAgreementCode = "AG-1";
        card_->strBindType = "5";
        card_->strBankCardType = "0";
        card_->strBankMobileNo = "13800000001";
        card_->strBankCardNoEncrypted = "ENC-1";
        session_->aBankSelected = card_;
        wallet = RuvexHTTPVesquinInterface::sharedClient();
        wallet->initXMLTemplate();
    }
    void TearDown() override {
        RuvexVesquinSession::Instance()->clear();
        PaymentServerTest::TearDown();
    }

    template <class Send>
    PaymentRequest send(Send what) {
        return exchange([&] { what(*wallet); });
    }

    std::shared_ptr<RuvexVesquinSession> wallet_;
    std::shared_ptr<RuvexEnvelopeModel> envelope_;
    std::shared_ptr<RuvexBankInfoData> card_;
    std::shared_ptr<RuvexHTTPVesquinInterface> wallet;
};

}  // namespace

TEST_F(WalletSenderTest, EveryRequestTakesItsPathAndPassesTheServersEnvelopeChecks) {
    int notices = 0;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        "QuorinAction", [&](const platform::Notification&) { ++notices; });
    const auto shownBefore = PopLoadingDialog::showCount();
    using Send = std::function<void(RuvexHTTPVesquinInterface&)>;
    struct Case {
        const char* code;
        const char* word;
        Send send;
    };
    auto d = delegate_;
    const std::vector<Case> cases{
        {"601002", "CCLIIPS3", [d](auto& w) { w.requestVesquinCheckToken(d); }},
        {"604000", "CCLIIPS4", [d](auto& w) { w.requestVesquinInit(d); }},
        {"603002", "CCLIIPS4", [d](auto& w) { w.requestVesquinCash(d); }},
        {"801584", "CCLIIPS4", [d](auto& w) { w.requestVesquinQuickVerificationMarkType(d, 0); }},
        {"602002", "CCLIIPS4", [d](auto& w) { w.requestVesquinRecharge(d); }},
        {"604002", "CCLIIPS4", [d](auto& w) { w.requestRedEnvelopePay(d); }},
        {"801214", "CCLIIPS1", [d](auto& w) { w.requestVesquinRedEnvelopePayBankList(d); }},
        {"801100", "CCLIIPS1", [d](auto& w) { w.requestVesquinRegistered(d); }},
        {"801570", "CCLIIPS1", [d](auto& w) { w.requestBankCardInfoMarkType(d, 3); }},
        {"801216", "CCLIIPS1", [d](auto& w) { w.requestVesquinQuickSigning(d); }},
        {"801572", "CCLIIPS1", [d](auto& w) { w.requestVesquinTermination(d); }},
    };
    for (const auto& c : cases) {
        auto request = send(c.send);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(request.code, c.code);
        EXPECT_EQ(request.refusal, "") << delegate_->lastReply()->body("ERRORINFO");
        EXPECT_TRUE(request.wallet);
        EXPECT_EQ(request.pathWord, c.word);
        EXPECT_EQ(request.head["DEVID"], "QUORIN0007");
        EXPECT_EQ(request.head["UA"], "Iphone");
        EXPECT_EQ(request.head["MBLNO"], "13800138000");
        EXPECT_EQ(request.head["SESSIONID"], "S-1");
        EXPECT_EQ(request.head["VERSION"], "4.0.1.01");
        EXPECT_EQ(request.head["MAC"], "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(request.head.count("MBL_OS") + request.head.count("ACCCNL"), 0u);
        EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
        EXPECT_EQ(delegate_->lastReply()->text("//ROOT/HEAD/SERLNO"), request.head["SERLNO"]);
    }
    EXPECT_EQ(notices, static_cast<int>(cases.size()));
    EXPECT_EQ(PopLoadingDialog::showCount(), shownBefore + cases.size());
    EXPECT_EQ(delegate_->finished.back()->requestHeaders().value("Content-Type"), "application/xml");

    auto all = server_->received();
    for (const char* code : {"603002", "602002", "604002", "801572", "801100"}) {
        auto request = server_->received(code).at(0);
        EXPECT_EQ(request.payPassword, "123456") << code;
    }
    auto unbind = server_->received("801572").at(0);
    EXPECT_FALSE(unbind.bodySerial.empty());
    EXPECT_NE(unbind.bodySerial, unbind.head["SERLNO"]);
    EXPECT_NE(all[0].head["SERLNO"], all[1].head["SERLNO"]);
    // The stored template never takes a request's values.
    EXPECT_EQ(wallet->strXMLTemplate(), wallet->strXMLTemplateBackup());
    EXPECT_NE(wallet->strXMLTemplate().find("<SESSIONID>strSessionID</SESSIONID>"), std::string::npos);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(WalletSenderTest, BodiesCarryTheCardTheAmountsAndTheSessionAsTheServerReadsThem) {
    auto list = send([&](auto& w) { w.requestVesquinRedEnvelopePayBankList(delegate_); });
    EXPECT_EQ(list.body, (std::vector<std::pair<std::string, std::string>>{
                             {"CORPORG", ""}, {"CRDACTYP", ""}, {"PAYTYPSUB", "2"}, {"DFTAGRFLG", "0"}}));

    // A card with an agreement code goes by the code; one without by its number.
    auto byCode = send([&](auto& w) { w.requestVesquinRecharge(delegate_); });
    EXPECT_EQ(byCode.value("TXNAMT"), "12.5");
    EXPECT_EQ(byCode.value("BNKCRDNO"), "");
    EXPECT_EQ(byCode.value("BNKAGRCD"), "AG-1");
    EXPECT_EQ(byCode.value("CVV2"), "");
    card_->strBankAgreementCode.clear();
    auto byNumber = send([&](auto& w) { w.requestVesquinRecharge(delegate_); });
    EXPECT_EQ(byNumber.value("BNKCRDNO"), "6222020000001234");
    EXPECT_EQ(byNumber.value("BNKAGRCD"), "");

    // Order amounts in yuan, empty for none.
    session_->nOrderAmount = 0;
    EXPECT_EQ(send([&](auto& w) { w.requestRedEnvelopePay(delegate_); }).value("ORDAMT"), "");
    session_->nOrderAmount = 1;
    session_->bPayTypeBank = true;
    session_->strUserName = "张三";
    auto red = send([&](auto& w) { w.requestRedEnvelopePay(delegate_); });
    EXPECT_EQ(red.value("ORDAMT"), "0.01");
    EXPECT_EQ(red.value("SUPTYPE"), "KT");
    EXPECT_EQ(red.value("USEBAL"), "2");
    EXPECT_EQ(red.value("RCVMBLNO"), "13900139000");
    EXPECT_EQ(red.value("USRCNM"), "张三");  // no card being bound: the account holder
    EXPECT_EQ(red.value("CAPCRDNOENC"), "ENC-1");

    // The verification carries the top-up's amount as typed, and a card
    // being bound in place of the selected one.
    auto verify = send([&](auto& w) { w.requestVesquinQuickVerificationMarkType(delegate_, 0); });
    EXPECT_EQ(verify.value("SUPAMT"), "12.5");
    EXPECT_EQ(verify.value("ORDNO"), "ORD-1");
    EXPECT_EQ(verify.value("BNKMBLNO"), "13800138000");
    EXPECT_EQ(verify.value("BINDTYPE"), "5");
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    session_->dataFilloutBankInfo->strBankNO = "0308";
    session_->dataFilloutBankInfo->strBankCardNumber = "6225880000005678";
    EXPECT_EQ(send([&](auto& w) { w.requestVesquinQuickVerificationMarkType(delegate_, 0); }).value("BNKCRDNO"),
              "6225880000005678");
    auto bound = send([&](auto& w) { w.requestVesquinQuickVerificationMarkType(delegate_, 2); });
    EXPECT_EQ(bound.value("BNKNO"), "0105");
    EXPECT_EQ(bound.value("OPRMARK"), "2");

    // Without a password to ask for, PAYPSW is empty and PAYKEY still goes.
    session_->bIsOrderNoPWFlag = session_->bIsUserNoPWFlag = true;
    session_->strUserNoPWBalance = "100";
    auto free = send([&](auto& w) { w.requestVesquinCash(delegate_); });
    EXPECT_EQ(free.refusal, "");
    EXPECT_EQ(free.value("PAYPSW"), "");
    EXPECT_EQ(free.value("PAYKEY").value_or("").size(), 256u);

    // The head's number is the session's, never the envelope's.
    session_->strMobileNo.clear();
    EXPECT_EQ(send([&](auto& w) { w.requestVesquinCheckToken(delegate_); }).head["MBLNO"], "");
}

TEST_F(WalletSenderTest, ValuesAreEscapedAndFillOnlyTheirOwnElement) {
    envelope_->orderNo = "<A&B>strSIGNATURE";
    session_->strSessionID = "strSERLNO";
    auto request = send([&](auto& w) { w.requestVesquinInit(delegate_); });
    EXPECT_EQ(request.refusal, "");  // parsed and signed as sent
    EXPECT_EQ(request.value("ORDNO"), "<A&B>strSIGNATURE");
    EXPECT_EQ(request.head["SESSIONID"], "strSERLNO");
    EXPECT_NE(request.head["SERLNO"], "strSERLNO");
}

TEST_F(WalletSenderTest, TheServerRefusesAnUnbindingWithoutPasswordAndAnEnvelopeWithoutToken) {
    wallet_->setPayWay("");
    auto unbind = send([&](auto& w) { w.requestVesquinTermination(delegate_); });
    EXPECT_EQ(unbind.refusal, PaymentStandIn::kWrongPayPassword);
    EXPECT_EQ(delegate_->lastReply()->rspcd(), PaymentStandIn::kWrongPayPassword);

    envelope_->Token.clear();
    EXPECT_EQ(send([&](auto& w) { w.requestVesquinCheckToken(delegate_); }).refusal, PaymentStandIn::kTokenRefused);
}

// The withdrawal, the top-up and the red-envelope payment carry the pay
// password the user confirmed: the server checks it as it checks a payment's.
TEST_F(WalletSenderTest, TheMoneyRequestsAreRefusedWithAnotherPayPassword) {
    session_->strPayPW = "654321";
    auto wrong = send([&](auto& w) { w.requestVesquinRecharge(delegate_); });
    EXPECT_EQ(wrong.payPassword, "654321");
    EXPECT_EQ(wrong.refusal, PaymentStandIn::kWrongPayPassword);
    EXPECT_EQ(send([&](auto& w) { w.requestVesquinCash(delegate_); }).refusal, PaymentStandIn::kWrongPayPassword);
    session_->strPayPW = "123456";
    EXPECT_EQ(send([&](auto& w) { w.requestVesquinRecharge(delegate_); }).refusal, "");
    EXPECT_EQ(send([&](auto& w) { w.requestRedEnvelopePay(delegate_); }).refusal, "");
}

// The wallet mode's money moves the account's own balance, the one the
// plug-in's balance payments lower and the message port names: a top-up
// from a card adds to it, a withdrawal and a red envelope paid from it take
// from it, and neither may take more than it holds.
TEST_F(WalletSenderTest, TheMoneyRequestsMoveTheAccountsOwnBalance) {
    auto& balances = sandbox::AccountBalances::shared();
    session_->strMobileNo = "13800000001";  // 吴十, 156.20
    session_->strPayPW = "147258";
    auto moved = [&](auto what, const char* refusal, std::uint64_t left) {
        auto request = send(what);
        EXPECT_EQ(request.refusal, refusal) << request.code;
        if (*refusal) {
            EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "账户余额不足，请使用其他方式支付");
        }
        EXPECT_EQ(balances.of("13800000001"), left) << request.code;
        return request;
    };
    auto topUp = [&](auto& w) { w.requestVesquinRecharge(delegate_); };
    auto cash = [&](auto& w) { w.requestVesquinCash(delegate_); };
    auto red = [&](auto& w) { w.requestRedEnvelopePay(delegate_); };
    EXPECT_EQ(balances.of("13800000001"), 15620u);
    wallet_->setRechargeAmount("12.5");
    moved(topUp, "", 16870);
    wallet_->setCashAmount("100.00");
    moved(cash, "", 6870);
    session_->nOrderAmount = 5000;
    session_->bPayTypeAccount = true;
    EXPECT_EQ(moved(red, "", 1870).value("USEBAL"), "1");
    wallet_->setCashAmount("18.71");
    moved(cash, PaymentStandIn::kBalanceTooLow, 1870);
    moved(red, PaymentStandIn::kBalanceTooLow, 1870);
    // A red envelope paid by card takes nothing from the balance.
    session_->bPayTypeAccount = false;
    session_->bPayTypeBank = true;
    EXPECT_EQ(moved(red, "", 1870).value("USEBAL"), "2");
    wallet_->setCashAmount("18.70");
    moved(cash, "", 0);
    EXPECT_EQ(balances.of("13800000000"), 50000u);
}

// A red envelope of an order the application's server made pays it as a
// payment of it does: once, and within the order's time; made again it is
// a new order to pay. An order the server does not know is not held to it.
TEST_F(WalletSenderTest, ARedEnvelopeOfAnOrderPaidOrTimedOutIsRefused) {
    auto& book = sandbox::OrderBook::shared();
    auto made = [&] { book.orderMade("ORD-1", {"chargeWaterElectronicGasAccount", platform::Value{{"payment", "50.00"}}}); };
    session_->nOrderAmount = 5000;
    session_->bPayTypeBank = true;
    auto red = [&] { return send([&](auto& w) { w.requestRedEnvelopePay(delegate_); }).refusal; };
    made();
    EXPECT_EQ(red(), "");
    EXPECT_TRUE(book.find("ORD-1")->paid);
    EXPECT_EQ(red(), PaymentStandIn::kOrderPaid);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "该订单已支付，请勿重复支付");
    made();
    EXPECT_EQ(red(), "");

    auto& settings = platform::Settings::shared();
    const double kept = settings.real("sandbox.payment_order_seconds");
    settings.set("sandbox.payment_order_seconds", 1.0);
    made();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(red(), PaymentStandIn::kOrderTimedOut);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "订单已超时，请重新下单");
    EXPECT_FALSE(book.find("ORD-1")->paid);
    settings.set("sandbox.payment_order_seconds", kept);
    book.clear();
    EXPECT_EQ(red(), "");
    EXPECT_EQ(red(), "");  // an envelope of no booked order
}
