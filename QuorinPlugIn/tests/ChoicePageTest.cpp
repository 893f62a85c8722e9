/*
 * Checks the page on which the way to pay is chosen: the rows it shows, the requests a tap sends,
 * and the screen it leads to. The page is opened directly, without the host's start-up request, so
 * each test fills the Session fields that request would have set and then calls open(). After a
 * tap, sheetOn() finds a checkout sheet and pushedOn() a page on top of the stack. Session and the
 * server log carry over between rounds of a test, which therefore resets what it checks.
 */
#include <functional>

#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/RuvexFreehandView.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/RuvexModelBasePayType.h"
#include "QuorinPlugIn/core/RuvexOrderInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

using platform::Value;

namespace {

// Makes a card whose full number ends in the given four digits: 1234 gives 6222020200001234, the
// number the request checks below expect. Bank 0102 is named 工商银行, and any other code gets 建设银行.
std::shared_ptr<QuorinBankInfoData> card(const std::string& bank, const std::string& last4, const std::string& type = "0") {
    auto c = std::make_shared<QuorinBankInfoData>();
    c->strBankNO = bank;
    c->strBankName = bank == "0102" ? "工商银行" : "建设银行";
    c->strBankCardLast4 = last4;
    c->strBankCardNumber = "622202020000" + last4;
    c->strBankMobileNo = "13812345678";
    c->strBankCardType = type;
    c->strBankCardTypeName = type == "0" ? "储蓄卡" : "信用卡";
    return c;
}

// Reduces rows to their titles in display order, so one comparison covers both the contents and
// the sequence.
std::vector<std::string> titles(const std::vector<std::shared_ptr<RuvexModelBasePayType>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->mainTitle);
    return out;
}

}  // namespace

class ChoicePageTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        platform::UserDefaults::standard().setObjectForKey(Value("Freehand"), WebChoosePayTypeViewController::kFreehandKey);
        enterAsHost(false);
        auto s = Session::Instance();
        s->bIsDepositCardAvailable = true;  // card payment possible
        // The same amount as the 10.50 that open() puts into the order, counted in hundredths.
        // Change the two together.
        s->nOrderAmount = 1050;
    }
    // Session must be filled before this call, because the rows are built from its flags. The page
    // comes back already presented, so its navigation controller can be used right away.
    std::shared_ptr<WebChoosePayTypeViewController> open(std::vector<std::shared_ptr<QuorinBankInfoData>> cards = {}) {
        auto page = std::make_shared<WebChoosePayTypeViewController>();
        page->setBankCardList(std::move(cards));
        auto order = std::make_shared<RuvexOrderInfo>();
        order->orderNo = "PX1";
        order->orderAmount = "10.50";
        order->orderGoodName = "话费充值";
        page->setOrderInfo(order);
        return presentPlugInScreen(page);
    }
    // The payment rows are in section 1, so callers pass only the row. Row 0 is the account and
    // the cards follow it.
    void tapRow(const std::shared_ptr<WebChoosePayTypeViewController>& page, long row) {
        ASSERT_TRUE(driver.tapRow(page->tableView(), {1, row})) << driver.lastFailure() << driver.outline();
    }
    // Searches all children of the stack, whereas pushedOn() looks at the top controller only. Use
    // this for the sheet and pushedOn() for full pages.
    std::shared_ptr<RuvexPayDetailsViewController> sheetOn(const std::shared_ptr<WebChoosePayTypeViewController>& page) {
        for (const auto& child : page->navigationController()->childViewControllers())
            if (auto sheet = std::dynamic_pointer_cast<RuvexPayDetailsViewController>(child)) return sheet;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> pushedOn(const std::shared_ptr<WebChoosePayTypeViewController>& page) {
        auto nav = page->navigationController();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
};

TEST_F(ChoicePageTest, RowsShowTheFirstCardsAndTheRestAfterTheMoreButton) {
    // shown is the list before 查看更多支付方式 is tapped, and expanded is what the tap appends. With
    // three cards and a bound account, the account and cards 0001 and 0002 are visible, while 0003
    // waits behind the button with the two other ways. An empty expanded list means that no button
    // may appear.
    struct Case {
        bool bound;
        bool cardPay;
        int cards;
        std::vector<std::string> shown, expanded;
    } cases[] = {
        {false, true, 0, {"Zendal账户支付", "银行卡支付"}, {}},
        {true, true, 0, {"使用账户138****5678支付", "银行卡支付"}, {"其他Zendal账户支付"}},
        {true, true, 3,
         {"使用账户138****5678支付", "工商银行储蓄卡 尾号0001", "工商银行储蓄卡 尾号0002"},
         {"工商银行储蓄卡 尾号0003", "其他银行卡支付", "其他Zendal账户支付"}},
        {false, false, 2, {"Zendal账户支付"}, {"工商银行储蓄卡 尾号0001", "工商银行储蓄卡 尾号0002"}},
    };
    for (const auto& c : cases) {
        auto s = Session::Instance();
        s->bIsBound700000 = c.bound;
        s->strNetMobileNo = "13812345678";
        s->bIsDepositCardAvailable = c.cardPay;
        std::vector<std::shared_ptr<QuorinBankInfoData>> cards;
        for (int i = 1; i <= c.cards; ++i) cards.push_back(card("0102", "000" + std::to_string(i)));
        auto page = open(cards);
        EXPECT_EQ(titles(page->marrPayTypeList()), c.shown);
        EXPECT_TRUE(driver.findByText(c.shown.back()));
        if (c.expanded.empty()) {
            EXPECT_FALSE(driver.findByText("查看更多支付方式"));
        } else {
            ASSERT_TRUE(driver.tapText("查看更多支付方式"));
            driver.settle();
            auto all = c.shown;
            all.insert(all.end(), c.expanded.begin(), c.expanded.end());
            EXPECT_EQ(titles(page->marrPayTypeList()), all);
            EXPECT_FALSE(driver.findByText("查看更多支付方式"));
        }
        // Every title reads whole beside the recommendation mark.
        for (const auto& problem : platform::LayoutCheck::check(*page->tableView()))
            ADD_FAILURE() << platform::LayoutCheck::describe(problem);
        if (!c.cardPay) {
            // Greyed out, not tappable, but deletable.
            EXPECT_TRUE(page->marrPayTypeList().back()->isDisable);
            EXPECT_EQ(page->marrPayTypeList().back()->subhead, "已绑定银行卡，但不支持当前交易");
            // Row 2 is the second card, after the account and the first card. The log has stayed
            // empty through the earlier rounds too, so any request at all would show up here.
            tapRow(page, 2);
            driver.settle();
            EXPECT_TRUE(server_->received().empty());
            EXPECT_TRUE(page->tableViewCanEditRowAtIndexPath(*page->tableView(), {1, 2}));
        }
        // The old page is closed so that the text searches of the next round cannot find its rows.
        page->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

TEST_F(ChoicePageTest, GuideShowsOnceAndANumberIsMaskedEvenWhenShort) {
    // The set-up stored this key to keep the guide away; removing it makes the page behave as on a
    // first visit.
    platform::UserDefaults::standard().removeObjectForKey(WebChoosePayTypeViewController::kFreehandKey);
    auto page = open();
    ASSERT_TRUE(page->freehandView());
    EXPECT_TRUE(page->freehandView()->superview());
    // Already stored while the guide is still open, so it is showing the guide, not closing it,
    // that uses up the one time.
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(WebChoosePayTypeViewController::kFreehandKey), Value("Freehand"));
    // The guide's words lie over none of the page's own.
    std::vector<platform::Rect> guide;
    // Both sides are converted to window coordinates, since the guide's views and the table's
    // labels have different parents.
    for (const auto& v : page->freehandView()->subviews()) guide.push_back(v->convertRectToView(v->bounds(), nullptr));
    // A std::function, because the lambda calls itself for the subviews. A hidden view ends its
    // branch, as nothing below it can be seen, and empty labels are passed over.
    std::function<void(const platform::View&)> walk = [&](const platform::View& v) {
        if (v.isHidden()) return;
        if (auto* label = dynamic_cast<const platform::Label*>(&v); label && !label->text().empty()) {
            for (const auto& g : guide)
                EXPECT_TRUE(v.convertRectToView(v.bounds(), nullptr).intersection(g).isEmpty()) << label->text();
        }
        for (const auto& s : v.subviews()) walk(*s);
    };
    walk(*page->tableView());
    ASSERT_TRUE(driver.tap(page->freehandView()->btnKnow()));
    EXPECT_FALSE(page->freehandView());
    page->dismissViewControllerAnimatedCompletion(false);
    driver.settle();
    EXPECT_FALSE(open()->freehandView());

    EXPECT_EQ(WebChoosePayTypeViewController::maskedNumber("13812345678"), "138****5678");
    // The first three characters, then four stars, then the last four if the number is long
    // enough: 13812345678 gives 138****5678, while 13812 stops after the stars. An empty number
    // gives the stars alone.
    EXPECT_EQ(WebChoosePayTypeViewController::maskedNumber("13812"), "138****");
    EXPECT_EQ(WebChoosePayTypeViewController::maskedNumber(""), "****");
}

// With a subscriber number at hand, the page first asks 801102 about it and logs in with 801200
// only afterwards, both under the same number.
TEST_F(ChoicePageTest, AccountRowQueriesThenLogsInAndTheCheckoutSheetRises) {
    auto s = Session::Instance();
    s->bIsBound700000 = true;
    s->strNetMobileNo = "13812345678";
    s->bMerchantSupportAccountBalance = true;
    server_->setReply("801200", "<SESSIONID>S1</SESSIONID><USRLEVEL>2</USRLEVEL><ISBIND>1</ISBIND><DRWTOTBAL>5000</DRWTOTBAL>"
                                "<TXBEFORETIP>注意风险</TXBEFORETIP>");
    auto page = open();
    tapRow(page, 0);
    ASSERT_TRUE(await([&] { return sheetOn(page) != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801102", "801200"}));
    EXPECT_EQ(received("801102").at(0).head["MBLNO"], "13812345678");
    EXPECT_EQ(received("801200").at(0).head["MBLNO"], "13812345678");
    EXPECT_TRUE(s->bAccountPay);
    EXPECT_EQ(s->strMobileNo, "13812345678");
    EXPECT_EQ(s->strSessionID, "S1");
    // The hint is taken over here because USRLEVEL has a value; the login test below leaves it
    // empty, and the old hint stays.
    EXPECT_EQ(s->strRiskManagementClues, "注意风险");
    auto sheet = sheetOn(page);
    const double h = platform::Screen::mainScreen().bounds().height();
    // Measured on the screen: the sheet's screen tops the navigation stack, which lays it out under the bar.
    auto onScreen = sheet->ruvexView()->convertRectToView(sheet->ruvexView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(onScreen.y(), h - 0.66 * h);
    EXPECT_DOUBLE_EQ(sheet->viewConstraintHeight()->constant(), 0.66 * h);
    EXPECT_TRUE(driver.findByText("账户余额(50.00元)"));
}

// Three answers to 801102 in turn: N opens the registration, an unknown X stops with an alert, and
// Y goes on to the login. The blocks share one session, so each resets the fields it depends on.
TEST_F(ChoicePageTest, RegistrationAnswersAndThePasswordReset) {
    auto s = Session::Instance();
    s->bIsBound700000 = true;
    s->strNetMobileNo = "13812345678";
    {
        server_->setReply("801102", "<REG_FLG>N</REG_FLG>");
        auto page = open();
        tapRow(page, 0);
        ASSERT_TRUE(await([&] { return pushedOn<FillBankCardNoViewController>(page) != nullptr; }));
        EXPECT_TRUE(pushedOn<FillBankCardNoViewController>(page)->isQuorinRegister());
        EXPECT_TRUE(s->isQuorinRegisterUser);
        // After the registration the page logs in with the new number by itself.
        page->navigationController()->popToViewControllerAnimated(page, false);
        // The new number has to be in the session before the notification is posted, since the
        // page logs in with it in response. It differs from the subscriber number, which shows
        // which of the two was used.
        s->strRegisterMobileNo = "13900000000";
        platform::NotificationCenter::defaultCenter().post(WebChoosePayTypeViewController::kRegisterSuccess);
        ASSERT_TRUE(await([&] { return !received("801200").empty(); }));
        EXPECT_EQ(received("801200").at(0).head["MBLNO"], "13900000000");
        ASSERT_TRUE(await([&] { return sheetOn(page) != nullptr; }));
        ASSERT_TRUE(driver.answerAlert("知道了"));  // this account has nothing to pay with
        page->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    {
        server_->clearReceived();
        s->isQuorinRegisterUser = false;
        server_->setReply("801102", "<REG_FLG>X</REG_FLG>");
        auto page = open();
        tapRow(page, 0);
        ASSERT_TRUE(await([&] { return alertShows("响应数据异常"); }));
        // The unknown answer must end the run: 801102 stands alone, with no login after it.
        EXPECT_EQ(codes(), (std::vector<std::string>{"801102"}));
        ASSERT_TRUE(driver.answerAlert("确定"));
        page->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    {
        server_->clearReceived();
        server_->setReply("801102", "<REG_FLG>Y</REG_FLG>");
        // With this status the login is followed by 801204 for the password reset, and the
        // checkout sheet does not rise.
        s->strPayPWStatus = "2";
        auto page = open();
        tapRow(page, 0);
        ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
        EXPECT_EQ(codes(), (std::vector<std::string>{"801102", "801200", "801204"}));
        ASSERT_TRUE(s->aResetPayPWAgent);
        EXPECT_TRUE(s->aResetPayPWAgent->isFromH5Web());
        EXPECT_FALSE(sheetOn(page));
    }
}

TEST_F(ChoicePageTest, WithoutASubscriberNumberTheBoundAccountLogsInAtOnceElseTheLoginPage) {
    auto s = Session::Instance();
    s->bIsBound700000 = true;
    // No subscriber number is set, so the bound number takes its place. The first code must then
    // be 801200, as nothing is left to query with 801102.
    s->strMobileBound700000 = "13900000000";
    auto page = open();
    tapRow(page, 0);
    ASSERT_TRUE(await([&] { return !received("801200").empty(); }));
    EXPECT_EQ(codes().front(), "801200");
    EXPECT_EQ(received("801200").at(0).head["MBLNO"], "13900000000");
    ASSERT_TRUE(await([&] { return sheetOn(page) != nullptr; }));
}

TEST_F(ChoicePageTest, CardRowsAreCheckedAndRouted) {
    auto s = Session::Instance();
    s->bIsDepositCardAvailableWCYM = true;  // both card routes
    // MAYWG 0 with NOMAGONLYSUP 1 sends the card to the reserved-information page, which needs the
    // reply to 8020014 first. MAYWG 1, used further down, leads to the bank-mobile page instead.
    server_->setReply("801212", "<CRDTYPE>0</CRDTYPE><CAPCORGNM>建设银行</CAPCORGNM><MAYWG>0</MAYWG><NOMAGONLYSUP>1</NOMAGONLYSUP>");
    auto page = open({card("0105", "1234")});
    tapRow(page, 1);
    ASSERT_TRUE(await([&] { return pushedOn<YLInputBankReservedInfoViewController>(page) != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "8020014"}));
    auto check = received("801212").at(0);
    EXPECT_EQ(check.value("QUICKCHECK"), "5");
    EXPECT_EQ(check.value("QUERYQUICKPRA"), "1");
    EXPECT_EQ(check.value("BNKCRDNO"), "6222020200001234");
    auto info = pushedOn<YLInputBankReservedInfoViewController>(page)->reservedInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strBankName, "建设银行");
    // The number changes on the way: the card was sent as 6222020200001234, but the page works
    // with the one returned by the server.
    EXPECT_EQ(info->strBankNumber, "6217000010001234");  // from the fixture
    EXPECT_EQ(info->strSignFlag, "1");
    EXPECT_FALSE(s->bAccountPay);

    // Quick pay allowed: the bank-mobile page with the card.
    page->navigationController()->popToViewControllerAnimated(page, false);
    server_->setReply("801212", "<CRDTYPE>0</CRDTYPE><MAYWG>1</MAYWG>");
    tapRow(page, 1);
    ASSERT_TRUE(await([&] { return pushedOn<BankMobileFillViewController>(page) != nullptr; }));
    EXPECT_TRUE(pushedOn<BankMobileFillViewController>(page)->isSelectedBankCard());
    EXPECT_EQ(pushedOn<BankMobileFillViewController>(page)->selectedBankCard(), page->bankCardList()[0]);
    // Waiting here also keeps this request out of the log that is cleared below, where it would
    // spoil the check for no requests.
    ASSERT_TRUE(await([&] { return !received("801220").empty(); }));  // the page's bank list

    // No card flag at all: the toast and no request.
    page->navigationController()->popToViewControllerAnimated(page, false);
    server_->clearReceived();
    s->bIsDepositCardAvailable = s->bIsDepositCardAvailableWCYM = false;
    // Called directly, so the check on the two flags is tested by itself, whatever the rows look
    // like.
    page->validateBankCard(page->bankCardList()[0]);
    EXPECT_TRUE(toastShows(WebChoosePayTypeViewController::kCardNotSupported));
    driver.settle();
    EXPECT_TRUE(server_->received().empty());
}

TEST_F(ChoicePageTest, DeletingACardConfirmsThenUnbindsAndRebuildsTheRows) {
    auto s = Session::Instance();
    s->strOrderNO = "PX1";
    auto page = open({card("0102", "0001"), card("0102", "0002"), card("0102", "0003")});
    page->tableView()->userSwipeToDeleteRowAtIndexPath({1, 0});
    // The swipe on the account row is tried first and must lead nowhere; only card rows can be
    // edited.
    EXPECT_FALSE(page->tableViewCanEditRowAtIndexPath(*page->tableView(), {1, 0}));  // the account row
    page->tableView()->userSwipeToDeleteRowAtIndexPath({1, 1});
    ASSERT_TRUE(driver.tapText("删除"));
    ASSERT_TRUE(alertShows("确认删除该银行卡？"));
    ASSERT_TRUE(driver.answerAlert("确认"));
    // The list shrinks once the server has answered the unbinding, so the requests are read only
    // after this wait.
    ASSERT_TRUE(await([&] { return page->bankCardList().size() == 2; }));
    auto unbind = received("801571").at(0);
    EXPECT_EQ(unbind.value("CAPCRDNO"), "6222020200000001");
    EXPECT_EQ(unbind.value("OPRTYP"), "1");
    // Collapsed: rebuilt, so the hidden third card moves up.
    EXPECT_EQ(titles(page->marrPayTypeList()),
              (std::vector<std::string>{"Zendal账户支付", "工商银行储蓄卡 尾号0002", "工商银行储蓄卡 尾号0003"}));

    // Expanded: only that row goes.
    page->ExpandPayList();
    driver.settle();
    const auto before = page->marrPayTypeList().size();
    // Two cards are left at rows 1 and 2, so this removes 0003. The count taken before the swipe
    // shows that a single row went and the expanded list did not fold up again.
    page->tableView()->userSwipeToDeleteRowAtIndexPath({1, 2});
    ASSERT_TRUE(driver.tapText("删除"));
    ASSERT_TRUE(driver.answerAlert("确认"));
    ASSERT_TRUE(await([&] { return page->bankCardList().size() == 1; }));
    EXPECT_EQ(page->marrPayTypeList().size(), before - 1);
    EXPECT_EQ(titles(page->marrPayTypeList())[1], "工商银行储蓄卡 尾号0002");
}

TEST_F(ChoicePageTest, LoginReplyReadsCardsFlagsAndLimits) {
    auto s = Session::Instance();
    // The order type and the card flags must be set before parseLogin(), which uses them to drop
    // or disable cards as it reads.
    s->anOrderType = 5;
    s->bIsDepositCardAvailableAccount = false;
    s->bIsCreditCardAvailableAccountWCYM = true;
    s->strRiskManagementClues = "old";
    auto page = open();
    // The two password flags come as Y and 1 so that both spellings are read as true. Of the five
    // cards, 1111 and 2222 are bound debit cards that both claim to be the default, 3333 is a
    // bound credit card, 4444 has BINDFLAG 1, and 123 is an NCUREC credit card.
    const std::string body =
        "<SYSNPFLG>Y</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>20000</USERNPBAL><USRLEVEL></USRLEVEL>"
        "<TXBEFORETIP>tip</TXBEFORETIP><COUPONSFLAG>1</COUPONSFLAG><REDAMT>300</REDAMT><DRWTOTBAL>800</DRWTOTBAL>"
        "<STLBAL>1</STLBAL><NCUUSERNPBAL>5000</NCUUSERNPBAL>"
        "<QPREC><BNKNO>0105</BNKNO><BNKNOLAST>1111</BNKNOLAST><BNKAGRCD>A1</BNKAGRCD><DFTCRD>1</DFTCRD><CRDTYPE>0</CRDTYPE></QPREC>"
        "<QPREC><BNKNO>0105</BNKNO><BNKNOLAST>2222</BNKNOLAST><BNKAGRCD>A2</BNKAGRCD><DFTCRD>1</DFTCRD><CRDTYPE>0</CRDTYPE></QPREC>"
        "<QPREC><BNKNO>0103</BNKNO><BNKNOLAST>3333</BNKNOLAST><BINDFLAG>0</BINDFLAG><CRDTYPE>1</CRDTYPE></QPREC>"
        "<QPREC><BNKNO>0102</BNKNO><BNKNOLAST>4444</BNKNOLAST><BINDFLAG>1</BINDFLAG><DFTCRD>1</DFTCRD><CRDTYPE>0</CRDTYPE></QPREC>"
        "<NCUREC><CAPCRDNO>123</CAPCRDNO><CRDTYPE>1</CRDTYPE><CAPCORG>0102</CAPCORG></NCUREC>";
    auto reply = QuorinReply::parse(platform::toBytes("<ROOT><HEAD/><BODY>" + body + "</BODY></ROOT>"));
    ASSERT_TRUE(reply);
    page->parseLogin(*reply);
    EXPECT_TRUE(s->bIsOrderNoPWFlag);
    EXPECT_TRUE(s->bIsUserNoPWFlag);
    EXPECT_FALSE(s->bIsRuvexWalletAvailable);  // absent: cleared
    EXPECT_EQ(s->strUserNoPWBalance, "20000");
    EXPECT_EQ(s->strUserWCYMNoPWBalance, "5000");
    EXPECT_EQ(s->strRiskManagementClues, "old");  // USRLEVEL empty: the hint is not read
    EXPECT_EQ(s->nEcouponAvailableAmount, 300u);
    EXPECT_EQ(s->nUserAvailableBalance, 800u);  // DRWTOTBAL for order type 5
    // Order type 5: the bound credit card goes, the no-account credit card stays.
    ASSERT_EQ(s->maBankListBound.size(), 3u);
    EXPECT_EQ(s->maBankListBound[0]->strBankCardLast4, "1111");
    // The number 123 has fewer than four digits and is kept whole as its own last four.
    EXPECT_EQ(s->maBankListBound[2]->strBankCardLast4, "123");
    EXPECT_EQ(s->maBankListBound[2]->strBankAgreementType, "1");
    EXPECT_EQ(s->aBankSelected, s->maBankListBound[1]);  // the later default card
    EXPECT_TRUE(s->maBankListBound[0]->isDisable);       // debit on the account route not allowed
    EXPECT_FALSE(s->maBankListBound[2]->isDisable);      // credit on the no-account route allowed
    ASSERT_EQ(s->maBankListSupported.size(), 1u);
    // The card with BINDFLAG 1 goes to the supported list, without its digits 4444 and without its
    // default mark, so it cannot become the selected card.
    EXPECT_EQ(s->maBankListSupported[0]->strBankCardLast4, "");
    EXPECT_FALSE(s->maBankListSupported[0]->bIsDefautBankCard);
}

TEST_F(ChoicePageTest, WebFrontSelectionAndOrderText) {
    auto s = Session::Instance();
    s->bIsCreditCardAvailableWCYM = true;
    s->strMobileNo = "13812";
    std::vector<std::shared_ptr<QuorinBankInfoData>> cards;
    // Six cards, one more than the text passes on, so the limit of five shows.
    for (int i = 1; i <= 6; ++i) cards.push_back(card("0102", "000" + std::to_string(i)));
    // Quote, slash and backslash in one name: the text must stay valid JSON and give the name back
    // unchanged.
    cards[0]->strBankName = "工行\"/\\";
    auto page = open(cards);
    page->orderInfo()->orderGoodName = "a/b";
    const std::string text = page->orderInfoForYL();
    auto json = Value::parse(text);
    EXPECT_EQ(json["SUPPORT_WGKJ"], "1");
    EXPECT_EQ(json["SUPPORT_WCYM"], "1");
    EXPECT_EQ(json["MOBILE"], "138****");
    EXPECT_EQ(json["GOODS_NAME"], "a/b");
    ASSERT_EQ(json["bankList"].size(), 5u);
    EXPECT_EQ(json["bankList"][0]["bankname"], "工行\"/\\");
    EXPECT_EQ(json["bankList"][0]["dcflg"], "");
    EXPECT_EQ(page->bankCardList().size(), 6u);  // the page's own list stays whole
    // The raw text is compared as well, because parsing hides the order of the keys and the space
    // before bankList. Keep both when changing how the text is built.
    EXPECT_EQ(text.substr(0, 20), "{\"SUPPORT_WGKJ\":\"1\",");
    EXPECT_NE(text.find("\"TXN_AMT\":\"10.50\", \"bankList\":[{"), std::string::npos);

    // A part without an equals sign, such as x, becomes a key with an empty value. Percent codes
    // are decoded as UTF-8, so %E4%B8%AD reads as 中.
    EXPECT_EQ(WebChoosePayTypeViewController::parseQuery("payType=114&bankCode=0102&x"),
              (std::map<std::string, std::string>{{"payType", "114"}, {"bankCode", "0102"}, {"x", ""}}));
    EXPECT_EQ(WebChoosePayTypeViewController::parseQuery("a=%E4%B8%AD")["a"], "中");
    page->choosePayType("payType=115");
    ASSERT_TRUE(await([&] { return pushedOn<RuvexLoginViewController>(page) != nullptr; }));
}
