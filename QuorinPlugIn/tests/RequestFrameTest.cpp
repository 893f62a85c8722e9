/*
 * Sends the plug-in's requests to a test payment server and checks both ends: what the server read
 * from the message and what reply reached the delegate. Most values are not passed as arguments
 * but put into the shared session first, such as numbers, passwords, orders and amounts. exchange
 * runs one send and gives back the request as the server recorded it, with an empty refusal if it
 * was accepted; lastReply then holds the answer. Some requests fix a mobile number on the sender's
 * header, where it stays for later ones until initXMLTemplate, so the order of sends counts. The
 * order book is shared by the process too, and the tests that fill it empty it at their end.
 */
#include <regex>
#include <thread>

#include "PaymentServerFixture.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "QuorinPlugIn/core/XMLHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/OrderBook.h"

using sandbox::PaymentRequest;
using sandbox::PaymentStandIn;

namespace {

// Gives the element names in the order they were sent, so a comparison also catches an element
// that is extra, missing or out of place.
std::vector<std::string> names(const PaymentRequest& request) {
    std::vector<std::string> out;
    for (const auto& element : request.body) out.push_back(element.first);
    return out;
}

// The last elements of the BODY, for the order-type blocks at its end.
std::vector<std::pair<std::string, std::string>> tail(const PaymentRequest& request, std::size_t count) {
    // The count is capped at the size of the body: asking for more than there is gives the whole
    // body instead of an iterator before its beginning.
    return {request.body.end() - static_cast<long>(std::min(count, request.body.size())), request.body.end()};
}

}  // namespace

TEST_F(PaymentServerTest, TheFrameAsTheServerChecksIt) {
    int notices = 0;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        "QuorinAction", [&](const platform::Notification&) { ++notices; });
    // The count of loading windows runs on over the whole process, so the test compares it with
    // its value before the request and not with 1.
    const auto shownBefore = PopLoadingDialog::showCount();

    auto list = exchange([&] { sender_->requestWGQuickBankList(delegate_); });
    EXPECT_EQ(list.refusal, "");
    EXPECT_EQ(list.pathWord, "CCLIIPS1");
    EXPECT_TRUE(list.body.empty());  // only SERLNO
    // The serial number travels twice, in the header and in the body, and both places have to hold
    // the same one.
    EXPECT_EQ(list.bodySerial, list.head["SERLNO"]);
    EXPECT_EQ(list.head["DEVID"], "QUORIN002");
    EXPECT_EQ(list.head["PLAT"], "4");
    EXPECT_EQ(list.head["ACCCNL"], "1");
    EXPECT_EQ(list.head["SESSIONID"], "");
    EXPECT_EQ(list.head["MAC"], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(list.head["MCID"], list.head["MAC"]);
    EXPECT_EQ(list.head["VERSION"], "4.0.1.01");
    EXPECT_EQ(list.signature.size(), 28u);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(PopLoadingDialog::showCount(), shownBefore + 1);
    ASSERT_EQ(delegate_->finished.size(), 1u);
    EXPECT_EQ(delegate_->finished[0]->responseStatusCode(), 200);
    EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
    EXPECT_EQ(sender_->request()->requestHeaders().value("Content-Type"), "application/xml");

    auto init = exchange([&] { sender_->requestInitWithDelegate(delegate_); });
    EXPECT_EQ(init.pathWord, "CCLIIPS3");
    EXPECT_EQ(init.refusal, "");
    // The reply to the start request brings the server's key; it has to reach the delegate exactly
    // as the server holds it.
    EXPECT_EQ(delegate_->lastReply()->body("PKVALUE"), server_->serverKeyHex());
    // The observer's function refers to the local counter, so it has to be removed before the test
    // returns. A notice posted later would otherwise write to a variable that is gone.
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(PaymentServerTest, OneChangedBodyByteIsRefused) {
    exchange([&] { sender_->requestBankList(delegate_); });
    std::string message = platform::toString(sender_->request()->postBody());
    // The opening tag has 11 characters, so at + 11 is the digit behind it. Changing 2 to 3 keeps
    // the length and the XML intact, and the signature is left as it was for the old body.
    const auto at = message.find("<QUERYTYPE>2<");
    ASSERT_NE(at, std::string::npos);
    message[at + 11] = '3';
    // The changed message is posted directly. Going through the sender would build and sign a new
    // one, and the signature would match again.
    platform::HttpRequest raw;
    raw.method = "POST";
    raw.url = sender_->request()->url();
    raw.headers.set("Content-Type", "application/xml");
    raw.body = platform::toBytes(message);
    auto result = platform::HttpClient::fetch(raw);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(QuorinReply::parse(result.response->body)->rspcd(), PaymentStandIn::kBadSignature);
    EXPECT_EQ(server_->received().back().refusal, PaymentStandIn::kBadSignature);
}

TEST_F(PaymentServerTest, ARequestSentAgainWithItsSerialIsRefused) {
    auto first = exchange([&] { sender_->requestBankList(delegate_); });
    ASSERT_EQ(first.refusal, "");
    // The same signed message again: everything checks but the serial, which is spent.
    platform::HttpRequest raw;
    raw.method = "POST";
    raw.url = sender_->request()->url();
    raw.headers.set("Content-Type", "application/xml");
    raw.body = sender_->request()->postBody();
    auto result = platform::HttpClient::fetch(raw);
    ASSERT_TRUE(result.ok());
    auto reply = QuorinReply::parse(result.response->body);
    EXPECT_EQ(reply->rspcd(), PaymentStandIn::kMalformed);
    EXPECT_NE(reply->body("ERRORINFO").find("used before"), std::string::npos) << reply->body("ERRORINFO");
    EXPECT_EQ(server_->received().back().refusal, PaymentStandIn::kMalformed);
    // The repeated message went round exchange, so the count of requests already seen is brought
    // up to date by hand before exchange is used again.
    received_ = server_->received().size();
    // The same request made afresh draws a new serial and passes.
    auto again = exchange([&] { sender_->requestBankList(delegate_); });
    EXPECT_NE(again.head["SERLNO"], first.head["SERLNO"]);
    EXPECT_EQ(again.refusal, "");
}

TEST_F(PaymentServerTest, ANumberWithoutAnAccountHasOneOnceRegistered) {
    // The registration check takes no number as an argument; it asks about the one in this session
    // field. The three checks in this test therefore differ only in what is put here before them.
    session_->strWillLoginMobileNo = "13700000000";  // no account in the stand-in's accounts
    auto check = exchange([&] { sender_->requestIsHasRegisterWithDelegate(delegate_); });
    EXPECT_EQ(check.head["MBLNO"], "13700000000");
    EXPECT_EQ(delegate_->lastReply()->body("REG_FLG"), "N");
    session_->strWillLoginMobileNo = "13800000000";
    exchange([&] { sender_->requestIsHasRegisterWithDelegate(delegate_); });
    EXPECT_EQ(delegate_->lastReply()->body("REG_FLG"), "Y");

    // The arguments are the number, the pay password and the login password, in this order. All
    // are strings, so a swap would compile; the password check at the end of the test would show
    // it.
    auto registration = exchange(
        [&] { sender_->requestRegisterPayPasswordLoginPasswordWithDelegate("13700000000", "135790", "abc12345", delegate_); });
    ASSERT_EQ(registration.refusal, "");
    session_->strWillLoginMobileNo = "13700000000";
    exchange([&] { sender_->requestIsHasRegisterWithDelegate(delegate_); });
    EXPECT_EQ(delegate_->lastReply()->body("REG_FLG"), "Y");
    // The new account's pay password is the one it chose.
    exchange([&] { sender_->checkPayPWDelegate("135790", delegate_); });
    EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
    exchange([&] { sender_->checkPayPWDelegate("123456", delegate_); });
    EXPECT_EQ(delegate_->lastReply()->rspcd(), PaymentStandIn::kWrongPayPassword);
}

TEST_F(PaymentServerTest, ValuesTravelAsCharacterDataAndFillNoOtherSlot) {
    session_->strOrderNO = "A<B&C>";
    // The session's value consists of words that the message template uses as slots. If slots were
    // filled one after another in the finished text, these words would be replaced in their turn;
    // the value has to come out unchanged.
    session_->strSessionID = "strSERLNO strHeaderMBLNO strBODY";
    session_->strNetMobileNo = "13800138000";
    // With this pickup type the order number goes into ORDNO, and ORDERSESSION stays empty.
    session_->aPickupType = 2;
    auto init = exchange([&] { sender_->requestInitWithDelegate(delegate_); });
    EXPECT_EQ(init.refusal, "");
    EXPECT_EQ(init.value("ORDNO"), "A<B&C>");
    EXPECT_EQ(init.value("ORDERSESSION"), "");
    // The text is the message as it travelled, with the markup escaped, while value gives the
    // content after parsing. Checking both shows that escaping happens once and is undone once.
    EXPECT_NE(init.text.find("<ORDNO>A&lt;B&amp;C&gt;</ORDNO>"), std::string::npos);
    EXPECT_EQ(init.head["SESSIONID"], "strSERLNO strHeaderMBLNO strBODY");
    EXPECT_EQ(init.head["MBLNO"], "13800138000");
    // A serial of digits alone also shows that the slot was filled by the sender and not mixed up
    // with the slot word in the session's value.
    EXPECT_TRUE(std::regex_match(init.bodySerial, std::regex("[0-9]+")));

    // A feedback text holding the signature's slot word and markup.
    auto feedback = exchange([&] { sender_->startUploadFeedBackMessageWithDelegate("</QSTDESC>strSIGNATURE & <", delegate_); });
    // An accepted request is the real check here. Had the signature been written over the word in
    // the feedback text, the body would no longer be the one that was signed, and the server would
    // refuse it.
    EXPECT_EQ(feedback.refusal, "");
    EXPECT_EQ(feedback.value("QSTDESC"), "</QSTDESC>strSIGNATURE & <");
}

TEST_F(PaymentServerTest, HeaderNumbersFixedOnTheTemplateAndDropped) {
    session_->strLoginMobileNo = "13900000001";
    session_->smsCode = "246810";
    // The registration writes its number on the header template itself, so it goes before the
    // login number in the session, for this request and for those that follow.
    auto reg = exchange([&] { sender_->requestRegisterWithDelegate("13700000002", delegate_); });
    EXPECT_EQ(reg.refusal, "");
    EXPECT_EQ(reg.head["MBLNO"], "13700000002");
    EXPECT_EQ(reg.value("OPNTYP"), "100");
    EXPECT_EQ(reg.value("MSGPSW"), "246810");

    auto login = exchange([&] { sender_->requestLogin(delegate_); });
    EXPECT_EQ(login.head["MBLNO"], "13700000002");  // still the registration's number
    // The code that the registration carried does not travel a second time: the login has the
    // element, but it is empty.
    EXPECT_EQ(login.value("MSGPSW"), "");
    EXPECT_EQ(login.value("PAYKEY"), "");
    EXPECT_EQ(login.value("PAYPSW"), "");

    session_->strSessionID = "S1";
    // After this request the fixed number is gone. The header is empty here because no mobile
    // number is set, and the next login can name its own number from the session again.
    auto limit = exchange([&] { sender_->requestNoPassword(delegate_); });
    EXPECT_EQ(limit.head["MBLNO"], "");  // general rule again: no mobile number set
    EXPECT_EQ(limit.head["SESSIONID"], "S1");
    auto again = exchange([&] { sender_->requestLogin(delegate_); });
    EXPECT_EQ(again.head["MBLNO"], "13900000001");

    // Puts the template back to its first state, so the number found in the header next comes from
    // the agreement check and not from the login before it.
    sender_->initXMLTemplate();
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    session_->dataFilloutBankInfo->strMobileNumber = "13600000003";
    auto agreement = exchange([&] { sender_->checkBankCardAgreement(delegate_); });
    EXPECT_EQ(agreement.head["MBLNO"], "13600000003");
    EXPECT_EQ(agreement.value("MBLNO"), "13600000003");
}

TEST_F(PaymentServerTest, OneShotTimeOut) {
    // The session's timeout is good for one request: the send takes the 5 and puts the field back
    // to 0, and with 0 the next request falls back to 30 seconds.
    session_->timeOutSeconds = 5;
    exchange([&] { sender_->requestBankQuotas(delegate_); });
    EXPECT_EQ(sender_->request()->timeOutSeconds(), 5);
    EXPECT_EQ(session_->timeOutSeconds, 0);
    exchange([&] { sender_->requestBankQuotas(delegate_); });
    EXPECT_EQ(sender_->request()->timeOutSeconds(), 30);
}

TEST_F(PaymentServerTest, AccountPaymentBlocksByOrderType) {
    session_->strPayPW = "123456";
    session_->strOpenFundFlag = "1";
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bHighRiskFlag = true;
    // No card is given, so the card number's element is sent without text. The order type decides
    // which command is used and which block of flags closes the body.
    auto pay = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, flags, delegate_); });
    EXPECT_EQ(pay.code, "801500");
    EXPECT_EQ(pay.refusal, "");
    EXPECT_EQ(pay.payPassword, "123456");
    EXPECT_EQ(pay.value("OPRMARK"), "2");
    EXPECT_EQ(pay.value("BNKCRDNO"), "");
    using E = std::pair<std::string, std::string>;
    // Names, values and order of the last nine elements are compared, so a flag added at the end
    // or moved within the block fails here even if every value is right.
    EXPECT_EQ(tail(pay, 9), (std::vector<E>{{"NEWQPFLG", "1"}, {"FUND_OPEN_FLG", "1"}, {"USRAUTHFLG", "Y"},
                                           {"MSNFLG", "N"}, {"UPDPHONEFLG", "N"}, {"SMSFLG", "N"}, {"QPFIG", "N"},
                                           {"CASFLG", "1"}, {"ISFUNPAY", "0"}}));

    // For order type 4 the same call uses command 801508 in place of 801500 and closes with a
    // shorter block.
    session_->anOrderType = 4;
    auto upstream = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, flags, delegate_); });
    EXPECT_EQ(upstream.code, "801508");
    EXPECT_EQ(tail(upstream, 2), (std::vector<E>{{"NEWQPFLG", "1"}, {"SMS_UP_FLG", "0"}}));
    auto direct = exchange([&] { sender_->requestDirectPayWithoutSMSDelegate(nullptr, delegate_); });
    EXPECT_EQ(direct.code, "801508");
    EXPECT_EQ(direct.refusal, "");
    // value gives an optional. False means that the element is missing altogether, unlike the card
    // number above, which is present with empty text.
    EXPECT_FALSE(direct.value("FUND_OPEN_FLG"));

    session_->anOrderType = 7;
    // request() is the latest request made, so the same pointer afterwards shows that neither call
    // built one: for order type 7 both return without sending.
    const auto before = sender_->request();
    sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, flags, delegate_);
    sender_->requestDirectPayWithoutSMSDelegate(nullptr, delegate_);
    EXPECT_EQ(sender_->request(), before);  // nothing sent
}

TEST_F(PaymentServerTest, PayPasswordRecoveredAndAWrongOneRefused) {
    auto right = exchange([&] { sender_->checkPayPWDelegate("123456", delegate_); });
    // This is the password as the server recovered it from the encrypted field. Comparing it shows
    // that the client's encryption and the server's decryption fit each other.
    EXPECT_EQ(right.payPassword, "123456");
    EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
    auto wrong = exchange([&] { sender_->checkPayPWDelegate("654321", delegate_); });
    EXPECT_EQ(wrong.payPassword, "654321");
    auto reply = delegate_->lastReply();
    EXPECT_EQ(reply->rspcd(), PaymentStandIn::kWrongPayPassword);
    EXPECT_FALSE(reply->body("ERRORINFO").empty());

    // Password-free: the key block travels, the PIN block does not.
    session_->bIsOrderNoPWFlag = session_->bIsUserNoPWFlag = true;
    // The limit counts as kept when the order's amount equals it: 5000 against 5000 goes without a
    // password. Both marks, the order's and the user's, are set for that.
    session_->strUserNoPWBalance = "5000";
    session_->nOrderAmount = 5000;
    // A password left over in the session must not be sent with a password-free payment, which the
    // empty PAYPSW shows.
    session_->strPayPW = "999999";
    auto free = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, nullptr, delegate_); });
    EXPECT_EQ(free.value("PAYPSW"), "");
    EXPECT_EQ(free.value("PAYKEY")->size(), 256u);
    EXPECT_EQ(free.refusal, "");
    // Without a parameter object the closing block is shorter: FUND_OPEN_FLG is the last element
    // but one, whereas with the object seven more followed it.
    EXPECT_EQ(tail(free, 3)[1].first, "FUND_OPEN_FLG");

    auto reg = exchange([&] {
        sender_->requestRegisterPayPasswordLoginPasswordWithDelegate("13700000002", "112233", "login&pass", delegate_);
    });
    EXPECT_EQ(reg.payPassword, "112233");
    // The ampersand has a meaning in XML, so getting it back unchanged shows that the login
    // password is kept apart from the markup around it.
    EXPECT_EQ(reg.loginPassword, "login&pass");
    auto reset = exchange([&] { sender_->requestQuorinDirectResetPWPasswordWithDelegate(98, "135790", delegate_); });
    EXPECT_EQ(reset.payPassword, "135790");
    EXPECT_EQ(reset.value("SMSCHECKED"), "TRUE");
}

// Five wrong pay passwords in a row lock the account's pay password (the
// fifth answered so), the right one too, until a reset; the tries count per
// account.
TEST_F(PaymentServerTest, WrongPayPasswordsLockItUntilAResetAndAPasswordToResetIsRefused) {
    // The check names the number it asks about; a reset the account's own.
    auto check = [&](const std::string& number, const std::string& password) {
        // The check reads its number from the will-login field and the reset from the
        // mobile-number field. Each helper fills just its own, so the two can name different
        // accounts in one test.
        Session::Instance()->strWillLoginMobileNo = number;
        exchange([&] { sender_->checkPayPWDelegate(password, delegate_); });
        return delegate_->lastReply()->rspcd();
    };
    auto reset = [&](const std::string& number, const std::string& password) {
        Session::Instance()->strMobileNo = number;
        return exchange([&] { sender_->requestQuorinDirectResetPWPasswordWithDelegate(98, password, delegate_); });
    };
    // The loop starts at 1 and so makes one try fewer than the limit: with five allowed it sends
    // four, each answered as simply wrong. The fifth follows two lines further down and locks the
    // password.
    for (int i = 1; i < PaymentStandIn::kPayPasswordTries; ++i) EXPECT_EQ(check("13800000000", "654321"), "URM20051") << i;
    // This stands between the fourth and the fifth wrong try. A counter common to all accounts
    // would be cleared by it, and the next wrong try would then not lock.
    EXPECT_EQ(check("13900000000", "123456"), "000000");  // another account's tries are its own
    EXPECT_EQ(check("13800000000", "654321"), PaymentStandIn::kPayPasswordLocked);
    EXPECT_FALSE(delegate_->lastReply()->body("ERRORINFO").empty());
    EXPECT_EQ(check("13800000000", "123456"), PaymentStandIn::kPayPasswordLocked);
    ASSERT_EQ(reset("13800000000", "135790").code, "801208");
    EXPECT_EQ(check("13800000000", "135790"), "000000");
    // A right password before the fifth wrong one starts the count again.
    for (int i = 1; i < PaymentStandIn::kPayPasswordTries; ++i) check("13800000000", "654321");
    EXPECT_EQ(check("13800000000", "135790"), "000000");
    // Had the right password not cleared the count, this would be the fifth wrong try and the
    // answer would be the lock. An ordinary refusal shows that it is the first of a new series.
    EXPECT_EQ(check("13800000000", "654321"), "URM20051");
}

// Each account checks its own pay password, and a reset changes that
// account's alone.
TEST_F(PaymentServerTest, EachAccountHasItsOwnPayPassword) {
    auto check = [&](const std::string& number, const std::string& password) {
        Session::Instance()->strWillLoginMobileNo = number;
        exchange([&] { sender_->checkPayPWDelegate(password, delegate_); });
        return delegate_->lastReply()->rspcd();
    };
    // The same password is right for one account and wrong for another in these checks, so a
    // server that compared with one common password would fail some of them.
    EXPECT_EQ(check("13300000000", "336699"), "000000");
    EXPECT_EQ(check("13300000000", "123456"), PaymentStandIn::kWrongPayPassword);
    EXPECT_EQ(check("13400000000", "112233"), "000000");
    EXPECT_EQ(check("13800000000", "123456"), "000000");
    EXPECT_EQ(check("13800000000", "336699"), PaymentStandIn::kWrongPayPassword);

    Session::Instance()->strMobileNo = "13800000000";
    ASSERT_EQ(exchange([&] { sender_->requestQuorinDirectResetPWPasswordWithDelegate(98, "135790", delegate_); }).refusal, "");
    sender_->initXMLTemplate();  // the reset fixed its number on the header for the rest of the run
    EXPECT_EQ(check("13800000000", "135790"), "000000");
    EXPECT_EQ(check("13800000000", "123456"), PaymentStandIn::kWrongPayPassword);
    // The old password still opens the other account and the new one does not, which shows that
    // the reset was held to the account it named.
    EXPECT_EQ(check("13900000000", "123456"), "000000");
    EXPECT_EQ(check("13900000000", "135790"), PaymentStandIn::kWrongPayPassword);
    EXPECT_EQ(check("13300000000", "336699"), "000000");
    // Beside the replies, the server is asked for what it keeps, so a right answer given for a
    // wrong reason would be noticed.
    EXPECT_EQ(server_->payPassword("13800000000"), "135790");
    EXPECT_EQ(server_->payPassword("13900000000"), "123456");
}

// A login answers a session of its own; under it, the account's payments and
// cards name that account, and a request naming another is refused. Another
// login under it (the plug-in's other-account login) signs in anew.
TEST_F(PaymentServerTest, ASessionPaysOnlyForTheAccountItSignedIn) {
    auto login = [&](const std::string& number) {
        session_->strLoginMobileNo = number;
        auto sent = exchange([&] { sender_->requestLogin(delegate_); });
        EXPECT_EQ(sent.head["MBLNO"], number);
        // The session in the reply has to be the one the server noted for this request; later
        // requests are judged by it.
        EXPECT_EQ(delegate_->lastReply()->body("SESSIONID"), sent.sessionAnswered);
        return sent.sessionAnswered;
    };
    auto pay = [&](const std::string& number) {
        session_->strMobileNo = number;
        session_->strPayPW = "123456";
        return exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, nullptr, delegate_); });
    };
    const std::string first = login("13900000000");
    ASSERT_FALSE(first.empty());
    // From here the requests carry the first session. The next payments share its password and
    // order and differ in the number alone, so a refusal can only be about the account.
    session_->strSessionID = first;
    auto own = pay("13900000000");
    EXPECT_EQ(own.code, "801500");
    EXPECT_EQ(own.refusal, "");
    auto other = pay("13800000000");
    EXPECT_EQ(other.head["MBLNO"], "13800000000");
    EXPECT_EQ(other.refusal, PaymentStandIn::kNotTheSessionsAccount);
    EXPECT_FALSE(delegate_->lastReply()->body("ERRORINFO").empty());

    const std::string second = login("13800000000");
    EXPECT_NE(second, first);
    // With the second session the roles are reversed: the account refused before now pays, and the
    // one that paid is refused.
    session_->strSessionID = second;
    EXPECT_EQ(pay("13800000000").refusal, "");
    EXPECT_EQ(pay("13900000000").refusal, PaymentStandIn::kNotTheSessionsAccount);
}

// Each account's login answers its own holder, balance and bound card; a
// number outside the sample subscribers, where the plug-in's tests ask for it,
// the fixtures' sample account. A number without an account, and one the
// service does not know, is refused until it registers, then has an empty one.
TEST_F(PaymentServerTest, EachAccountsLoginAnswersItsOwnHolder) {
    auto login = [&](const std::string& number) {
        // A number fixed on the header by an earlier request would go before the login number, so
        // the template is put back first. Without this the rows would not log in with their own
        // numbers.
        sender_->initXMLTemplate();
        session_->strLoginMobileNo = number;
        auto sent = exchange([&] { sender_->requestLogin(delegate_); });
        EXPECT_EQ(sent.head["MBLNO"], number);
        return delegate_->lastReply();
    };
    // The card network's sample card is one account's alone.
    auto networkCards = [&](const std::string& number) {
        session_->strNetMobileNo = number;
        exchange([&] { sender_->requestNoAccountBindBankCardWithDelegate(delegate_); });
        EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
        return delegate_->lastReply()->records("//ROOT/BODY/REC").size();
    };
    // Each row holds what a login has to answer, and network says how many card-network records go
    // with it. The last row's number is outside the sample subscribers and therefore repeats the
    // values of the first.
    const struct {
        const char *number, *name, *idNo, *balance, *card;
        std::size_t network;
    } cases[] = {
        {"13800000000", "张三", "330102199001011234", "50000", "6789", 1},
        {"13900000000", "孙八", "330102198805052345", "26830", "3579", 0},
        {"13800000001", "吴十", "330102199107072468", "15620", "4321", 0},
        {"13300000000", "陈三", "330102199303033579", "19990", "3030", 0},  // answered from its own fixture
        {"13812345678", "张三", "330102199001011234", "50000", "6789", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto reply = login(c.number);
        ASSERT_EQ(reply->rspcd(), "000000");
        EXPECT_EQ(reply->body("USRCNM"), c.name);
        EXPECT_EQ(reply->body("IDNO"), c.idNo);
        EXPECT_EQ(reply->body("DRWTOTBAL"), c.balance);
        EXPECT_EQ(reply->body("STLBAL"), c.balance);
        const auto cards = reply->records("//ROOT/BODY/QPREC");
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0].at("BNKNOLAST"), c.card);
        EXPECT_EQ(cards[1].count("BNKNOLAST"), 0u);  // the bank offered for binding has no card yet
        const auto network = reply->records("//ROOT/BODY/NCUREC");
        ASSERT_EQ(network.size(), c.network);
        // Rows that expect no network record have nothing at index 0, so the holder's details are
        // compared only when there is one.
        if (!network.empty()) {
            EXPECT_EQ(network[0].at("USRNCKNM"), c.name);
            EXPECT_EQ(network[0].at("BNKIDNO"), c.idNo);
        }
        // The network card can be learned in two ways, from the login and from a request of its
        // own, and both have to give the same count.
        EXPECT_EQ(networkCards(c.number), c.network);
    }
    EXPECT_EQ(networkCards("13700000002"), 0u);

    auto registered = [&](const std::string& number) {
        session_->strWillLoginMobileNo = number;
        exchange([&] { sender_->requestIsHasRegisterWithDelegate(delegate_); });
        return delegate_->lastReply()->body("REG_FLG");
    };
    // One waiting for its registration, then, as the service has it, one it does not know.
    for (const char* number : {"13700000002", "13812345678"}) {
        SCOPED_TRACE(number);
        // The rows above relied on unknown numbers being lent the sample account. From here on
        // they are refused, so this has to come after those rows.
        server_->setSampleAccountForUnknownNumbers(false);
        auto refused = login(number);
        EXPECT_EQ(refused->rspcd(), PaymentStandIn::kNotRegistered);
        EXPECT_EQ(refused->body("ERRORINFO"), "您输入的手机号还未注册哦");
        EXPECT_EQ(refused->body("USRCNM"), "");
        EXPECT_EQ(registered(number), "N");
        // Without an account there is no password to compare, so the answer is that the number is
        // not registered and not that the password is wrong.
        exchange([&] { sender_->checkPayPWDelegate("123456", delegate_); });
        EXPECT_EQ(delegate_->lastReply()->rspcd(), PaymentStandIn::kNotRegistered);
        EXPECT_EQ(login("13800000000")->body("USRCNM"), "张三");  // the sample subscribers keep their own

        sender_->initXMLTemplate();
        ASSERT_EQ(exchange([&] {
                      sender_->requestRegisterPayPasswordLoginPasswordWithDelegate(number, "112233", "abc12345", delegate_);
                  }).refusal,
                  "");
        auto fresh = login(number);
        ASSERT_EQ(fresh->rspcd(), "000000");
        EXPECT_EQ(fresh->body("USRCNM"), "");
        EXPECT_EQ(fresh->body("IDNO"), "");
        // The new account starts with its own empty values. The sample account's 50000 here would
        // mean that the number was still being lent that account after it registered.
        EXPECT_EQ(fresh->body("DRWTOTBAL"), "0");
        EXPECT_EQ(registered(number), "Y");
        // No card yet: only the bank offered for binding.
        const auto cards = fresh->records("//ROOT/BODY/QPREC");
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].count("BNKNOLAST"), 0u);
        EXPECT_TRUE(fresh->records("//ROOT/BODY/NCUREC").empty());
    }
}

// Adds a way to read an account's cards from its login reply, so an unbinding is judged by the
// list a user would get and not by the server's inner state.
class CardUnbindingTest : public PaymentServerTest {
protected:
    // The cards a login of the number lists: a bound one by its last digits, a bank offered for binding by name.
    std::vector<std::string> boundCards(const std::string& number) {
        // Every call is a fresh login: the header is put back so that the number given here is
        // used, and the reply stays behind as the delegate's last one.
        sender_->initXMLTemplate();
        session_->strLoginMobileNo = number;
        exchange([&] { sender_->requestLogin(delegate_); });
        EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
        std::vector<std::string> out;
        for (const auto& card : delegate_->lastReply()->records("//ROOT/BODY/QPREC"))
            out.push_back(card.count("BNKNOLAST") ? card.at("BNKNOLAST") : "offered " + card.at("BANKNAME"));
        return out;
    }
};

// A card an account unbinds is gone from that account's lists, and no
// other's; unbinding it again (from another device, say) is refused.
TEST_F(CardUnbindingTest, AnUnboundCardLeavesItsAccountsListsAndCannotBeUnboundAgain) {
    using Cards = std::vector<std::string>;
    ASSERT_EQ(boundCards("13800000001"), (Cards{"4321", "offered 工商银行"}));
    // Takes the session from the login that boundCards has just made for this account. The
    // unbinding then runs under the account's own session.
    session_->strSessionID = delegate_->lastReply()->body("SESSIONID");
    RuvexBankInfoData card;
    // The card is named by the type and code of its agreement. The code is not unique: another
    // account's card has the same one, so the server has to look it up within the account.
    card.strBankAgreementType = "0";
    card.strBankAgreementCode = "AG0105000001";
    auto unbind = [&](const std::string& password) {
        session_->strMobileNo = "13800000001";
        session_->strPayPW = password;
        auto sent = exchange([&] { sender_->requestUnwrapKJorAccountWCYMWithDelegate(card, delegate_); });
        EXPECT_EQ(sent.head["MBLNO"], "13800000001");
        return delegate_->lastReply();
    };
    EXPECT_EQ(unbind("147258")->rspcd(), "000000");
    EXPECT_EQ(boundCards("13800000001"), Cards{"offered 工商银行"});
    EXPECT_EQ(boundCards("13900000000"), (Cards{"3579", "offered 工商银行"}));
    EXPECT_EQ(boundCards("13800000000"), (Cards{"6789", "offered 工商银行"}));

    // The first session belongs to the account whose card is gone. It is taken out because the
    // other account unbinds its card further down, and a request that names another account than
    // its session's is refused.
    session_->strSessionID = "";
    EXPECT_EQ(unbind("111111")->rspcd(), PaymentStandIn::kWrongPayPassword);  // the password is checked first
    auto again = unbind("147258");
    EXPECT_EQ(again->rspcd(), PaymentStandIn::kCardNotBound);
    EXPECT_EQ(again->body("ERRORINFO"), "该银行卡已解除绑定");
    EXPECT_EQ(boundCards("13800000001"), Cards{"offered 工商银行"});
    // Another account's card of the same agreement is its own to unbind.
    session_->strMobileNo = "13900000000";
    session_->strPayPW = "123456";
    // Sent directly and not through the helper, which would put the first account's number and
    // password back into the session.
    exchange([&] { sender_->requestUnwrapKJorAccountWCYMWithDelegate(card, delegate_); });
    EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
    EXPECT_EQ(boundCards("13900000000"), Cards{"offered 工商银行"});
    EXPECT_EQ(boundCards("13800000000"), (Cards{"6789", "offered 工商银行"}));
}

// The account's other phone unbinds its card (the stand-in's own command):
// this phone's lists leave it out, and its unbinding of the card it still
// shows is refused CLI00006. Malformed words and cards not bound change nothing.
TEST_F(CardUnbindingTest, ACardUnboundOnAnotherPhoneIsRefusedHere) {
    using Cards = std::vector<std::string>;
    // Each list departs from the command's form in its own way: too few words, a number of ten
    // digits, a tail of three, a letter in the tail, a word too many, an unknown verb. All have to
    // be answered with the usage text.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {}, {"unbind"}, {"unbind", "13800000001"}, {"unbind", "1380000000", "4321"}, {"unbind", "13800000001", "432"},
             {"unbind", "13800000001", "43a1"}, {"unbind", "13800000001", "4321", "now"}, {"delete", "13800000001", "4321"}}) {
        auto why = server_->command(words);
        ASSERT_TRUE(why);
        EXPECT_NE(why->find("takes \"unbind NUMBER CARD-TAIL\""), std::string::npos) << *why;
    }
    // The tail belongs to a card of another account. It has to be looked for among this account's
    // cards only.
    EXPECT_EQ(server_->command({"unbind", "13800000001", "6789"}), "13800000001 has no bound card ending 6789");
    EXPECT_EQ(server_->command({"unbind", "13700000000", "4321"}), "13700000000 has no account");
    ASSERT_EQ(boundCards("13800000001"), (Cards{"4321", "offered 工商银行"}));

    // An empty result means that the command was carried out; otherwise it holds the reason.
    // Giving it again gets a reason of its own, different from the one for a card the account
    // never had.
    EXPECT_EQ(server_->command({"unbind", "13800000001", "4321"}), std::nullopt);
    auto again = server_->command({"unbind", "13800000001", "4321"});
    ASSERT_TRUE(again);
    EXPECT_NE(again->find("unbound already"), std::string::npos) << *again;
    EXPECT_EQ(boundCards("13900000000"), (Cards{"3579", "offered 工商银行"}));
    // This account has to be read last: the session used next comes from the latest login reply,
    // and it must be this account's, not that of the login one line above.
    EXPECT_EQ(boundCards("13800000001"), Cards{"offered 工商银行"});
    // This phone's unbinding of the card its earlier list showed.
    session_->strSessionID = delegate_->lastReply()->body("SESSIONID");
    RuvexBankInfoData card;
    card.strBankAgreementType = "0";
    card.strBankAgreementCode = "AG0105000001";
    session_->strMobileNo = "13800000001";
    session_->strPayPW = "147258";
    exchange([&] { sender_->requestUnwrapKJorAccountWCYMWithDelegate(card, delegate_); });
    EXPECT_EQ(delegate_->lastReply()->rspcd(), PaymentStandIn::kCardNotBound);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "该银行卡已解除绑定");
}

TEST_F(PaymentServerTest, AnAccountWhosePayPasswordMustBeResetIsRefusedUntilItIs) {
    Session::Instance()->strWillLoginMobileNo = "13200000000";
    exchange([&] { sender_->checkPayPWDelegate("123456", delegate_); });
    // The code differs from that of a wrong password, so the client can tell that a new password
    // has to be set and that trying again is no use.
    EXPECT_EQ(delegate_->lastReply()->rspcd(), PaymentStandIn::kPayPasswordToReset);
    EXPECT_FALSE(delegate_->lastReply()->body("ERRORINFO").empty());
    // The reset names the account through this field while the checks use the will-login field, so
    // the same number has to be put in both.
    Session::Instance()->strMobileNo = "13200000000";
    exchange([&] { sender_->requestQuorinDirectResetPWPasswordWithDelegate(98, "246810", delegate_); });
    Session::Instance()->strWillLoginMobileNo = "13200000000";
    exchange([&] { sender_->checkPayPWDelegate("246810", delegate_); });
    EXPECT_EQ(delegate_->lastReply()->rspcd(), "000000");
}

TEST_F(PaymentServerTest, SmsAmountsAndTheLargeAmountRoute) {
    session_->nSupAmountCosted = 1050;
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    QuorinBankInfoData card;
    card.strBankCardNumber = "6222020200001234";
    RuvexBankInfoData bound;

    auto gateway = exchange([&] { sender_->requestSMS(delegate_); });
    // The command depends on the kind of payment and the order type: 801224 without an account
    // payment, 801580 with one, and 801582 once the order type is 4.
    EXPECT_EQ(gateway.code, "801224");
    EXPECT_EQ(gateway.value("SUPAMT"), "1050");
    session_->bAccountPay = true;
    EXPECT_EQ(exchange([&] { sender_->requestSMS(delegate_); }).code, "801580");
    session_->anOrderType = 4;
    auto large = exchange([&] { sender_->requestSMS(delegate_); });
    EXPECT_EQ(large.code, "801582");
    EXPECT_EQ(large.value("SUPAMT"), "1050");
    auto account = exchange([&] { sender_->requestAccountSMSDelegate(bound, delegate_); });
    EXPECT_EQ(account.code, "801581");
    // The same 1050 is written in two ways. The other requests here send it as it is, in
    // hundredths, while this one sends it with a decimal point as 10.50.
    EXPECT_EQ(account.value("SUPAMT"), "10.50");
    EXPECT_EQ(account.value("OPRMARK"), "2");

    // The large-amount command needs an amount above the limit and a card that has the route:
    // 500000 stays with 801580, 500001 changes to 801582, and the same 500001 goes back to 801580
    // when the card's route is switched off.
    card.nLargeMoneyAmountLimit = 500000;
    card.bLargeMoneyRoute = true;
    session_->nSupAmountCosted = 500000;
    EXPECT_EQ(exchange([&] { sender_->requestAccountSMSWithDelegate(card, delegate_); }).code, "801580");
    session_->nSupAmountCosted = 500001;
    auto route = exchange([&] { sender_->requestAccountSMSWithDelegate(card, delegate_); });
    EXPECT_EQ(route.code, "801582");
    EXPECT_EQ(route.value("SMSFLG"), "0");
    card.bLargeMoneyRoute = false;
    EXPECT_EQ(exchange([&] { sender_->requestAccountSMSWithDelegate(card, delegate_); }).code, "801580");
}

// An order the application's server made is paid once, and only while the
// service keeps it open; made again (the bill's 立即缴费 once more) it is a new
// order to pay.
TEST_F(PaymentServerTest, AnOrderIsPaidOnceAndWithinItsTime) {
    auto& book = sandbox::OrderBook::shared();
    // Making the order under the same number replaces the earlier one, so calling this again opens
    // it for payment and starts its time anew.
    auto made = [&] { book.orderMade("SESS-9", {"chargeWaterElectronicGasAccount", platform::Value{{"payment", "72.00"}}}); };
    auto pay = [&] {
        session_->strMobileNo = "13900000000";
        session_->strOrderNO = "SESS-9";
        session_->strPayPW = "123456";
        auto sent = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, nullptr, delegate_); });
        EXPECT_EQ(sent.code, "801500");
        return sent.refusal;
    };
    made();
    EXPECT_EQ(pay(), "");
    // The second payment repeats the first in everything, so nothing but the order's paid state
    // can be the cause of the refusal.
    EXPECT_EQ(pay(), PaymentStandIn::kOrderPaid);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "该订单已支付，请勿重复支付");
    EXPECT_TRUE(book.find("SESS-9")->paid);
    made();
    EXPECT_EQ(pay(), "");

    auto& settings = platform::Settings::shared();
    // Settings are shared by the whole process, so the old time is kept here and put back at the
    // end. Other tests would otherwise have a single second to pay in.
    const double kept = settings.real("sandbox.payment_order_seconds");
    settings.set("sandbox.payment_order_seconds", 1.0);
    made();
    // The pause of 2.1 seconds is well past the limit of one second, so the order has run out for
    // certain when the payment arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(pay(), PaymentStandIn::kOrderTimedOut);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "订单已超时，请重新下单");
    made();
    EXPECT_EQ(pay(), "");
    settings.set("sandbox.payment_order_seconds", kept);
    // The order book outlives the test, so the order is taken out for those that follow.
    book.clear();
}

// The banks' refusals of a card payment: the card of a limit below the
// order's amount, a card its bank refuses, an identity number other than the
// one the card's bank holds, each beside the payment that goes through.
TEST_F(PaymentServerTest, TheBanksRefuseAnAmountOverTheLimitACardAndAWrongIdentity) {
    auto& book = sandbox::OrderBook::shared();
    auto pay = [&](const std::string& cardNo, const std::string& amount, const std::string& idNo) {
        // The order is made anew before every payment. An accepted payment uses its order up, and
        // the next card would otherwise be refused because the order is paid.
        book.orderMade("SESS-8", {"chargeWaterElectronicGasAccount", platform::Value{{"payment", amount}}});
        session_->strMobileNo = "13800000000";
        session_->strOrderNO = "SESS-8";
        session_->strPayPW = "123456";
        auto card = std::make_shared<RuvexBankInfoData>();
        card->strBankCardNumber = cardNo;
        card->strOwnerIDNO = idNo;
        auto sent = exchange([&] { sender_->requestDirectPayWithoutSMSDelegate(card, delegate_); });
        EXPECT_EQ(sent.value("BNKCRDNO"), cardNo);
        return sent.refusal;
    };
    const std::string own = "330102199001011234";  // 张三's
    // This card may pay up to 50.00 at a time. 50.40 is over that, exactly 50.00 passes, and
    // another card takes the 50.40, so the limit belongs to the card and includes its own value.
    EXPECT_EQ(pay("6217000030001111", "50.40", own), PaymentStandIn::kOverCardLimit);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "支付金额超过该银行卡单笔限额50.00元，请使用其他银行卡支付");
    EXPECT_EQ(pay("6217000030001111", "50.00", own), "");
    EXPECT_EQ(pay("6217000010001234", "50.40", own), "");
    EXPECT_EQ(pay("6217000040002222", "10.00", own), PaymentStandIn::kCardRefused);
    // The holder of 6228480010005678 at its bank is 330102199001011234.
    EXPECT_EQ(pay("6228480010005678", "10.00", "330102199001011235"), PaymentStandIn::kWrongIdNumber);
    // Only the beginning of the text is compared: rfind from position 0 can match nowhere else.
    // The rest of the wording is left open.
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO").rfind("输入的证件号码", 0), 0u);
    EXPECT_EQ(pay("6228480010005678", "10.00", own), "");
    EXPECT_EQ(pay("6217000010001234", "10.00", "330102199001011235"), "");  // a bank that holds no holder's number
    book.clear();
}

// A payment from the account's balance lowers it, as every later login names
// it; one of more than it holds is refused and takes nothing; a card's
// payment and another account take nothing from it.
TEST_F(PaymentServerTest, ABalancePaymentLowersTheBalanceAndOneOverItIsRefused) {
    auto& book = sandbox::OrderBook::shared();
    // The balance is read through a new login each time, because a payment's reply is not where
    // the client learns what is left.
    auto balance = [&](const std::string& number) {
        sender_->initXMLTemplate();
        session_->strLoginMobileNo = number;
        exchange([&] { sender_->requestLogin(delegate_); });
        return delegate_->lastReply()->body("DRWTOTBAL");
    };
    int orders = 0;
    auto pay = [&](bool fromBalance) {
        // An order can be paid once, so each payment gets its own number. A second balance payment
        // on the same order would be refused before the balance mattered.
        const std::string order = "SESS-BAL" + std::to_string(++orders);
        book.orderMade(order, {"chargeWaterElectronicGasAccount", platform::Value{{"payment", "58.80"}}});
        session_->strMobileNo = "13800000001";
        session_->strOrderNO = order;
        session_->strPayPW = "147258";
        session_->bPayTypeAccount = fromBalance;
        // The order book holds the amount as 58.80 and the session as 5880 hundredths. USEBAL is 1
        // when the balance pays and 2 when it does not.
        session_->nAccountAmountCosted = fromBalance ? 5880 : 0;
        auto sent = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, nullptr, delegate_); });
        EXPECT_EQ(sent.value("USEBAL"), fromBalance ? "1" : "2");
        return sent.refusal;
    };
    // The amounts follow one another: 15620 less 5880 is 9740, the payment that does not use the
    // balance changes nothing, and another 5880 leaves 3860. That is less than 5880, so the third
    // balance payment is refused and 3860 stays.
    EXPECT_EQ(balance("13800000001"), "15620");
    EXPECT_EQ(pay(true), "");
    EXPECT_EQ(balance("13800000001"), "9740");
    EXPECT_EQ(sandbox::AccountBalances::shared().of("13800000001"), 9740u);  // as the message port names it
    EXPECT_EQ(pay(false), "");
    EXPECT_EQ(pay(true), "");
    EXPECT_EQ(balance("13800000001"), "3860");
    EXPECT_EQ(pay(true), PaymentStandIn::kBalanceTooLow);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "账户余额不足，请使用其他方式支付");
    EXPECT_EQ(balance("13800000001"), "3860");
    EXPECT_EQ(balance("13800000000"), "50000");
    // The stand-in's state set aside (as a restart does): the holder's own balance again.
    server_->clearReplies();
    EXPECT_EQ(balance("13800000001"), "15620");
    book.clear();
}

// A balance payment takes the amount of the order it pays, as the
// application's server made it, whatever share the client names: another
// share is refused and takes nothing; beside an e-coupon the share may be
// less than the order's amount, never more.
TEST_F(PaymentServerTest, ABalanceShareOtherThanTheOrdersAmountIsRefused) {
    auto& book = sandbox::OrderBook::shared();
    int orders = 0;
    auto pay = [&](std::uint64_t share, bool coupon) {
        const std::string order = "SESS-AMT" + std::to_string(++orders);
        book.orderMade(order, {"chargeWaterElectronicGasAccount", platform::Value{{"payment", "58.80"}}});
        session_->strMobileNo = "13800000001";
        session_->strOrderNO = order;
        session_->strPayPW = "147258";
        session_->bPayTypeAccount = true;
        session_->bPayTypeEcoupon = coupon;
        // The share is what the client claims to take from the balance. The order in the book
        // stays at 58.80 in every row, so the two can be made to differ.
        session_->nAccountAmountCosted = share;
        auto sent = exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(nullptr, nullptr, delegate_); });
        EXPECT_EQ(sent.value("ISREDPACK"), coupon ? "1" : "0");
        return sent.refusal;
    };
    // The rows build on each other, so their order counts: left is the balance after the row. The
    // refused rows leave 15620, then 5880 is taken and leaves 9740, and 5000 beside the coupon
    // leaves 4740.
    const struct {
        std::uint64_t share;
        bool coupon;
        const char* refusal;
        std::uint64_t left;
    } cases[] = {{1, false, PaymentStandIn::kAmountNotTheOrders, 15620},
                 {5881, false, PaymentStandIn::kAmountNotTheOrders, 15620},
                 {0, false, PaymentStandIn::kAmountNotTheOrders, 15620},
                 {5881, true, PaymentStandIn::kAmountNotTheOrders, 15620},
                 {5880, false, "", 9740},
                 {5000, true, "", 4740}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.share) + (c.coupon ? " with an e-coupon" : ""));
        EXPECT_EQ(pay(c.share, c.coupon), c.refusal);
        // This reads the first character of the text, which is zero for an empty string. Rows that
        // expect acceptance have no error text to compare.
        if (*c.refusal) {
            EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "支付金额与订单金额不符，请重新下单");
        }
        EXPECT_EQ(sandbox::AccountBalances::shared().of("13800000001"), c.left);
    }
    // The coupon mark lives in the session and not in the helper's scope, so it is switched off
    // again when the rows are done.
    session_->bPayTypeEcoupon = false;
    book.clear();
}

// The card's share (SPL_AMT) and the fund's (FUND_AMT) are held to the
// order's amount as the balance's is, in the account payment and in the
// direct one; an order the stand-in does not know keeps paying whatever
// share the plug-in names (its own sample orders).
TEST_F(PaymentServerTest, ACardOrFundShareOtherThanTheOrdersAmountIsRefused) {
    auto& book = sandbox::OrderBook::shared();
    int orders = 0;
    enum class Means { Card, Fund };
    // direct chooses between the direct payment and the account payment. booked decides whether
    // the order is entered in the book; without that the server has no amount to compare the share
    // with.
    auto pay = [&](Means means, std::uint64_t share, bool coupon, bool direct, bool booked = true) {
        const std::string order = "SESS-SHARE" + std::to_string(++orders);
        if (booked) book.orderMade(order, {"chargeWaterElectronicGasAccount", platform::Value{{"payment", "58.80"}}});
        session_->strMobileNo = "13800000001";
        session_->strOrderNO = order;
        session_->strPayPW = "147258";
        // One means of payment is switched on and the balance is off. That is why the balance has
        // to be untouched when all the payments are done.
        session_->bPayTypeAccount = false;
        session_->bPayTypeBank = means == Means::Card;
        session_->bPayTypeRuvexWallet = means == Means::Fund;
        session_->bPayTypeEcoupon = coupon;
        // The session's order amount is given the same value as the share, so the client's own
        // figures agree with each other. A difference can then be found only against the 58.80 in
        // the order book.
        session_->nOrderAmount = share;
        session_->nSupAmountCosted = means == Means::Card ? share : 0;
        session_->nRuvexWalletAmountCosted = means == Means::Fund ? share : 0;
        auto card = std::make_shared<RuvexBankInfoData>();
        card->strBankCardNumber = "6217000010001234";
        auto sent = direct ? exchange([&] { sender_->requestDirectPayWithoutSMSDelegate(card, delegate_); })
                           : exchange([&] { sender_->requestAccountOrderPayAccountWCYMRequestParameterDelegate(card, nullptr, delegate_); });
        const char* named = means == Means::Card ? "SPL_AMT" : "FUND_AMT";
        // The share has to be sent for the row to mean anything, and a share of 0 is sent as text
        // too. value_or makes a missing element fail like an empty one.
        EXPECT_FALSE(sent.value(named).value_or("").empty()) << named;
        return sent.refusal;
    };
    // The order's 58.80 stands for 5880. Without a coupon 5879 is already refused, while with one
    // 4000 passes but 5881 does not. The fund is held to the same rule, in the direct payment as
    // well.
    const struct {
        Means means;
        std::uint64_t share;
        bool coupon, direct;
        const char* refusal;
    } cases[] = {{Means::Card, 5880, false, false, ""},
                 {Means::Card, 5879, false, false, PaymentStandIn::kAmountNotTheOrders},
                 {Means::Card, 5881, true, false, PaymentStandIn::kAmountNotTheOrders},
                 {Means::Card, 4000, true, false, ""},
                 {Means::Card, 100, false, true, PaymentStandIn::kAmountNotTheOrders},
                 {Means::Fund, 5880, false, false, ""},
                 {Means::Fund, 0, false, false, PaymentStandIn::kAmountNotTheOrders},
                 {Means::Fund, 5880, false, true, ""},
                 {Means::Fund, 6000, false, true, PaymentStandIn::kAmountNotTheOrders}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.means == Means::Card ? "card " : "fund ") + std::to_string(c.share) +
                     (c.coupon ? " with an e-coupon" : "") + (c.direct ? ", direct" : ""));
        EXPECT_EQ(pay(c.means, c.share, c.coupon, c.direct), c.refusal);
        if (*c.refusal) {
            EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO"), "支付金额与订单金额不符，请重新下单");
        }
    }
    // Neither order is in the book, so 1050 and even 1 are accepted, though a booked order of
    // 58.80 would refuse both.
    EXPECT_EQ(pay(Means::Card, 1050, false, false, false), "");
    EXPECT_EQ(pay(Means::Fund, 1, false, true, false), "");
    EXPECT_EQ(sandbox::AccountBalances::shared().of("13800000001"), 15620u);  // no share of it from the balance
    session_->bPayTypeBank = session_->bPayTypeRuvexWallet = session_->bPayTypeEcoupon = false;
    book.clear();
}

// A payment SMS code goes to a number once in the interval: asked again
// within it, the refusal's words begin "90秒内"; after it, the code goes.
TEST_F(PaymentServerTest, APaymentSmsCodeIsRefusedWithinTheIntervalOfTheLast) {
    // The interval is cut to one second to keep the wait short. The refusal's text speaks of 90
    // seconds all the same, so its wording does not follow the setting.
    platform::Settings::shared().set("sandbox.payment_sms_seconds", 1.0);
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    session_->dataFilloutBankInfo->strMobileNumber = "13800138000";
    auto ask = [&] { return exchange([&] { sender_->requestSMS(delegate_); }).refusal; };
    EXPECT_EQ(ask(), "");
    EXPECT_EQ(ask(), PaymentStandIn::kSmsTooSoon);
    EXPECT_EQ(delegate_->lastReply()->body("ERRORINFO").rfind("90秒内", 0), 0u);
    session_->dataFilloutBankInfo->strMobileNumber = "13800138009";  // another number's code is its own
    EXPECT_EQ(ask(), "");
    session_->dataFilloutBankInfo->strMobileNumber = "13800138000";
    // The pause of 1.1 seconds is just over the interval. The number is the first one again, whose
    // last code has to be old enough by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(ask(), "");
}

TEST_F(PaymentServerTest, CardDataUnderTheBankKey) {
    auto key = exchange([&] { sender_->requestBankKey(delegate_); });
    EXPECT_EQ(key.refusal, "");
    const std::string bankKey = delegate_->lastReply()->body("QUICKPK");
    ASSERT_EQ(bankKey, server_->bankKeyHex());
    auto card = std::make_shared<FilloutQuorinBankInfoData>();
    card->strMobileNumber = "13600000003";
    // The card's data is encrypted here with the key fetched a moment ago. The server recovers the
    // plain values, which shows that the key was carried over whole and that both sides use it
    // alike.
    card->strCVV2Encrypted = KarvonRSA().encryptLoginPwdDerPk("123", bankKey);
    card->strValidTimeEncrypted = KarvonRSA().encryptLoginPwdDerPk("1225", bankKey);
    session_->dataFilloutBankInfo = card;
    const auto shown = PopLoadingDialog::showCount();
    auto pay = exchange([&] { sender_->requestPayWithDelegate("", delegate_); });
    EXPECT_EQ(PopLoadingDialog::showCount(), shown);  // this one keeps the loading window hidden
    EXPECT_EQ(pay.refusal, "");
    EXPECT_EQ(pay.cvv2, "123");
    EXPECT_EQ(pay.validity, "1225");
    EXPECT_EQ(pay.value("DYNSMS"), "");
    EXPECT_EQ(pay.value("SIGNFLG"), "0");

    // The date is kept with a slash and arrives as 1225, so the slash is dropped on the way. The
    // SMS request uses these plain fields, not the encrypted ones set above, as the 321 shows.
    card->strValidMonthAndYear = "12/25";
    card->strCVV2 = "321";
    auto sms = exchange([&] { sender_->requestGatewaySMSOprMarkDelegate(*card, "2", delegate_); });
    EXPECT_EQ(sms.validity, "1225");
    EXPECT_EQ(sms.cvv2, "321");
    EXPECT_EQ(sms.head["MBLNO"], "13600000003");

    // With the last argument "1" the extra element is sent and CVV2 is empty. With "0" the element
    // is missing altogether and the card's CVV2 goes along, still the 123 that was encrypted at
    // the start.
    auto wcym = exchange([&] { sender_->requestPayWithoutSMSSignFlagWcymFlag(delegate_, "2", "1"); });
    EXPECT_EQ(wcym.value("NOMAGONLYPWD"), "1");
    EXPECT_EQ(wcym.value("CVV2"), "");
    auto plain = exchange([&] { sender_->requestPayWithoutSMSSignFlagWcymFlag(delegate_, "2", "0"); });
    EXPECT_FALSE(plain.value("NOMAGONLYPWD"));
    EXPECT_EQ(plain.cvv2, "123");
}

TEST_F(PaymentServerTest, EveryOperationSendsTheBodyTheServerExpects) {
    auto card = std::make_shared<RuvexBankInfoData>();
    card->strBankAgreementType = "1";
    card->strBankCardNumber = "6222";
    card->strBankMobileNo = "13600000003";
    QuorinBankInfoData gateway;
    gateway.strBankAgreementCode = "AG1";
    KVAddBankInfoModel model;
    model.strSupAmountCosted = 12345;
    session_->strPayPW = "123456";
    session_->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    // The requests go out in the order of this list, and a check below picks the sixth by its
    // position. An entry put in before it would move that check to another request.
    std::vector<std::function<void()>> sends = {
        [&] { sender_->requestPreLoadNewLogin(delegate_); },
        [&] { sender_->requestGroupNetLogin(delegate_); },
        [&] { sender_->requestOrder(delegate_); },
        [&] { sender_->validateBankCard(delegate_); },
        [&] { sender_->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(delegate_, "6222", "3", "0"); },
        [&] { sender_->validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(delegate_, "6222", "13600000003", "5", "1"); },
        [&] { sender_->requestNoAccountBindBankCardWithDelegate(delegate_); },
        [&] { sender_->requestIsHasRegisterWithDelegate(delegate_); },
        [&] { sender_->requestWeChatPayInfoWithDelegate(delegate_); },
        [&] { sender_->requestWeChatPayResultWithDelegate(delegate_); },
        [&] { sender_->requestDirectPayWithoutSMSDelegate(card, delegate_); },
        [&] { sender_->requestBankParameterBankInfo(delegate_, model); },
        [&] { sender_->requestSMSByTypeWithDelegate(3, delegate_); },
        [&] { sender_->requestIdentifySMSCode(delegate_); },
        [&] { sender_->requestIdentifyWithDelegate("123456", delegate_); },
        [&] { sender_->requestCheckSMSResultWithDelegate("13600000003", delegate_); },
        [&] { sender_->checkPayPWMobileNoDelegate("123456", "13500000004", delegate_); },
        [&] { sender_->requestResetPWCheck(delegate_); },
        [&] { sender_->requestPWMobileSMSCode(delegate_); },
        [&] { sender_->requestResetPWPasswordWithDelegate(4, "123456", delegate_); },
        [&] { sender_->requestUnwrapWGKJorNoAccountWCYMWithDelegate(gateway, delegate_); },
        [&] { sender_->requestUnwrapKJorAccountWCYMWithDelegate(*card, delegate_); },
        [&] { sender_->requestCanBindBankListIsWCYM(delegate_, false); },
        [&] { sender_->requestBankReservedInfoWithCardNumberPhoneNumberDelegate("6222", "13600000003", delegate_); },
        [&] { sender_->requestOrderResultOrderNoOrderCreateDate(delegate_, "O1", "20261227"); },
    };
    for (auto& send : sends) {
        auto request = exchange(send);
        // The server's reason is printed with the command's code, since one loop covers all the
        // operations and the line alone would not tell which one failed.
        EXPECT_EQ(request.refusal, "") << request.code << ": " << delegate_->lastReply()->body("ERRORINFO");
    }
    auto all = server_->received();
    // Gives the first request with the code. If there is none, an empty request comes back, so a
    // missing command shows up as a failed comparison and not as a crash.
    auto find = [&](const std::string& code) {
        for (const auto& r : all)
            if (r.code == code) return r;
        return PaymentRequest{};
    };
    EXPECT_EQ(find("801212").value("QUICKCHECK"), "1");
    // Taken by position because find stops at the first request with a code. Index 5 is the bank
    // card check that names a mobile number.
    EXPECT_EQ(all[5].value("ISBNKMBLNOQRYFLG"), "1");
    // The model holds the amount as 12345 hundredths, and this request sends it with a decimal
    // point.
    EXPECT_EQ(find("801570").value("SPLAMT"), "123.45");
    EXPECT_EQ(find("801400").value("TXNAMT"), "0");
    EXPECT_EQ(find("801571").value("BNKAGRCD", 1), "AG1");
    EXPECT_EQ(find("801571").value("OPRTYP", 1), "1");
    EXPECT_EQ(find("801572").value("OPRTYP"), "1");
    EXPECT_EQ(find("801572").value("CAPCRDNO"), "6222");
    EXPECT_EQ(find("801572").value("BNKAGRCD"), "");
    EXPECT_EQ(find("801213").value("NOMAGONLYPSW"), "");
    EXPECT_EQ(find("801208").value("SECMBL"), "");
    // The identity check fixed the (empty) account number before: the slot is gone.
    EXPECT_EQ(find("801202").head["MBLNO"], "");
    EXPECT_EQ(find("801202").value("MBLNO"), "13500000004");
    // With the template put back, the header can take the number again. The plain check that
    // follows names no number itself and still sends the same one, because the call before it
    // fixed it on the header.
    sender_->initXMLTemplate();
    EXPECT_EQ(exchange([&] { sender_->checkPayPWMobileNoDelegate("123456", "13500000004", delegate_); }).head["MBLNO"],
              "13500000004");
    EXPECT_EQ(exchange([&] { sender_->checkPayPWDelegate("123456", delegate_); }).head["MBLNO"], "13500000004");
    // The whole list of names is compared, so the request must carry these two elements and
    // nothing else.
    EXPECT_EQ(names(find("801300")), (std::vector<std::string>{"MBLNO", "USETYP"}));
}

TEST_F(PaymentServerTest, NoResponseReachesTheDelegateAsAFailure) {
    platform::Settings::shared().set("quorin.server_port", 1);  // nothing listens there
    // No request reaches the server in this part, so the test waits for the delegate's outcome
    // instead of using exchange, which returns what the server recorded.
    sender_->requestBankQuotas(delegate_);
    awaitOutcome();
    EXPECT_EQ(delegate_->failed.size(), 1u);
    EXPECT_TRUE(delegate_->failed[0]->error());

    // The outcome of every send goes to the delegate of the latest send.
    platform::Settings::shared().set("quorin.server_port", server_->port());
    auto first = std::make_shared<RecordingDelegate>();
    sender_->requestBankQuotas(first);
    sender_->requestBankQuotas(delegate_);
    // finished holds only the sends that were answered, so the failure from the first part is not
    // among the two.
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate_->finished.size() == 2; }));
    EXPECT_EQ(first->outcomes(), 0u);
}

TEST(XMLHelper, FlatElementsByName) {
    XMLHelper helper;
    helper.startParse(platform::toBytes(
        "<xml><return_code>SUCCESS</return_code><result_code>FAIL</result_code><result_code>OK</result_code>"
        "<a>x&amp;y</a></xml>"));
    auto dict = helper.getDict();
    EXPECT_EQ(dict["return_code"], "SUCCESS");
    // A name that comes twice keeps its last value, so OK replaces FAIL.
    EXPECT_EQ(dict["result_code"], "OK");
    // The parser delivers this text in pieces around the escaped ampersand. Each piece replaces
    // the one before, and the y is what remains.
    EXPECT_EQ(dict["a"], "y");  // the last run of characters
    helper.startParse(platform::toBytes("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x><b>&e;</b></x>"));
    // The entity points at a local file whose text would contain "root:". The check passes if the
    // element is missing or holds something else, so it does not depend on how the parser reports
    // such a document.
    EXPECT_EQ(helper.getDict().count("b") ? helper.getDict().at("b").find("root:") : std::string::npos, std::string::npos);
}
