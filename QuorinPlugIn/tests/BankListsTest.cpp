#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankListHeader.h"
#include "QuorinPlugIn/BankCard/BankListViewController.h"
#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"
#include "QuorinPlugIn/BankCard/BankSupportListViewCell.h"
#include "QuorinPlugIn/BankCard/BankSupportListViewController.h"
#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

using platform::IndexPath;

namespace {

// One "REC" of a bank-list reply.
std::string record(const std::string& no, const std::string& name, const std::string& type, bool bindingList) {
    const std::string nameTag = bindingList ? "BNKNM" : "BANKNAME";
    return "<REC><BNKNO>" + no + "</BNKNO><" + nameTag + ">" + name + "</" + nameTag + "><CRDTYPE>" + type +
           "</CRDTYPE><SMSTYP>1</SMSTYP><BINDTYPE>5</BINDTYPE><SIGNFLG>1</SIGNFLG></REC>";
}

struct Listener : BankListViewControllerDelegate {
    std::vector<std::shared_ptr<QuorinBankInfoData>> taps;
    void bankListViewControllerDidTap(const std::shared_ptr<QuorinBankInfoData>& bank) override { taps.push_back(bank); }
};

}  // namespace

class BankListsTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        plugInNav_.reset();
    }
    // A caller's screen first, the list pushed over it.
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> list) {
        auto below = std::make_shared<platform::ViewController>();
        plugInNav_ = std::make_shared<platform::NavigationController>(below);
        payer_->presentViewControllerAnimatedCompletion(plugInNav_, false);
        plugInNav_->pushViewControllerAnimated(list, false);
        driver.settle();
        return list;
    }
    static std::string rowName(const std::shared_ptr<platform::TableView>& table, long row) {
        auto cell = std::dynamic_pointer_cast<BankSupportListViewCell>(
            table->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
        return cell ? cell->bankNameUILabel()->text() + "/" + cell->cardTypeUILabel()->text() : "";
    }
    std::shared_ptr<platform::NavigationController> plugInNav_;
};

TEST_F(BankListsTest, TheGatewayListSortsByCardTypeAndItsTabsSlideTheLine) {
    auto list = push(BankListViewController::initWithNibNameBundle("BankListViewController", "QuorinLibBundle.bundle"));
    EXPECT_EQ(list->viewBaseNav()->lblTitle()->text(), "选择银行卡");
    EXPECT_TRUE(list->tableData().empty());
    EXPECT_TRUE(codes().empty());  // the caller starts the request
    // The credit tab before any reply: colours swap, the line moves, nothing listed.
    auto header = list->headerView();
    list->displayCreditCardList(*header->creditUIButton());
    driver.settle();
    EXPECT_EQ(header->creditUIButton()->titleColorForState(platform::ControlStateNormal), platform::Color::rgb(2, 163, 254));
    EXPECT_EQ(header->depositUIButton()->titleColorForState(platform::ControlStateNormal), platform::Color::rgb(174, 175, 175));
    const double screen = platform::Screen::mainScreen().bounds().width();
    const double line = header->guideLineUIView()->frame().width();
    EXPECT_DOUBLE_EQ(header->guideLineMarginLeftConstraint()->constant(), (screen - 2 * line) * 0.75 + line);
    EXPECT_EQ(list->bankTableView()->numberOfRowsInSection(0), 0);

    server_->setReply("801220", record("0105", "建设银行", "0", false) + record("0102", "工商银行", "2", false) +
                                    record("0105", "建设银行", "1", false));
    list->requestWGQuickBankList();
    // The reply shows the debit tab once the line has slid under it, which
    // may be a turn of the loop after the reply was read.
    ASSERT_TRUE(await([&] {
        return list->bankListCreditCard().size() == 2 && list->bankTableView()->numberOfRowsInSection(0) == 1;
    }));
    EXPECT_EQ(rowName(list->bankTableView(), 0), "建设银行/储蓄卡");
    EXPECT_DOUBLE_EQ(header->guideLineMarginLeftConstraint()->constant(), (screen - 2 * line) * 0.25);
    ASSERT_TRUE(driver.tap(header->creditUIButton()));
    EXPECT_EQ(rowName(list->bankTableView(), 0), "工商银行/信用卡");  // a type "2" counts as credit here
    EXPECT_EQ(list->bankListCreditCard()[0]->strSMSType, "1");
    EXPECT_EQ(list->bankListCreditCard()[0]->strBindType, "");  // not read from this list
}

TEST_F(BankListsTest, AGatewayChoiceGoesToTheDelegateOrOnToTheCardPage) {
    for (bool withDelegate : {true, false}) {
        auto listener = std::make_shared<Listener>();
        auto list = push(BankListViewController::initWithNibNameBundle());
        if (withDelegate) list->setDelegate(listener);
        list->requestWGQuickBankList();
        ASSERT_TRUE(await([&] { return !list->tableData().empty(); }));
        ASSERT_TRUE(driver.tapRow(list->bankTableView(), IndexPath::indexPathForRowInSection(1, 0)));
        ASSERT_TRUE(session_->aBankSelected);
        EXPECT_EQ(session_->aBankSelected->strBankName, "工商银行");
        EXPECT_EQ(session_->aBankSelected->strBankCardType, "0");
        if (withDelegate) {
            ASSERT_EQ(listener->taps.size(), 1u);
            EXPECT_EQ(listener->taps[0], list->bankListDepositCard()[1]);
            ASSERT_TRUE(await([&] { return plugInNav_->topViewController() != list; }));
        } else {
            ASSERT_TRUE(await([&] {
                return std::dynamic_pointer_cast<BankMobileFillViewController>(plugInNav_->topViewController()) != nullptr;
            }));
            // Wait for the card page's own bank list before leaving.
            ASSERT_TRUE(await([&] { return received("801220").size() == 2; }));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BankListsTest, TheBindingListLeavesOutOtherTypesAndCreditCardsOfADebitOnlyOrder) {
    struct Case {
        std::int32_t orderType;
        std::string records;
        std::size_t debit, credit;
    };
    const Case cases[] = {
        {6, record("0105", "建设银行", "1", true) + record("0102", "工商银行", "1", true), 0, 0},
        {0, record("0105", "建设银行", "2", true) + record("0102", "工商银行", "1", true), 0, 1},
        {0, record("0105", "建设银行", "0", true) + record("0105", "建设银行", "1", true), 1, 1},
    };
    for (const auto& c : cases) {
        session_->anOrderType = c.orderType;
        server_->setReply("801211", c.records);
        auto list = push(std::make_shared<BankSupportListViewController>());
        ASSERT_TRUE(await([&] { return !list->bankTableView()->isHidden(); }));
        EXPECT_EQ(received("801211").at(0).value("QUERYTYPE"), "2");
        EXPECT_FALSE(list->viewBtnContainer()->isHidden());
        EXPECT_EQ(list->bankListDepositCard().size(), c.debit);
        EXPECT_EQ(list->bankListCreditCard().size(), c.credit);
        ASSERT_TRUE(driver.tap(list->btnCredit()));
        EXPECT_EQ(list->bankTableView()->numberOfRowsInSection(0), long(c.credit));
        EXPECT_TRUE(list->lineDeposit()->isHidden());
        EXPECT_FALSE(list->lineCredit()->isHidden());
        if (c.credit) {
            EXPECT_EQ(rowName(list->bankTableView(), 0), (c.debit ? "建设银行" : "工商银行") + std::string("/信用卡"));
            EXPECT_EQ(list->bankListCreditCard()[0]->strBindType, "5");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BankListsTest, ABindingChoiceOpensTheCardFormWithTheDialogFlagAndThePayTypesAsTheyCame) {
    session_->bPayTypeBank = true;
    session_->bPayTypeAccount = false;
    auto list = std::make_shared<BankSupportListViewController>();
    list->setIsFromDialog(true);
    push(list);
    ASSERT_TRUE(await([&] { return !list->bankTableView()->isHidden(); }));
    session_->bPayTypeBank = false;  // changed while the list shows
    session_->bPayTypeAccount = true;
    ASSERT_TRUE(driver.tapRow(list->bankTableView(), IndexPath::indexPathForRowInSection(0, 0)));
    auto form = std::dynamic_pointer_cast<FillPreBankCardInfoViewController>(plugInNav_->topViewController());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isFromDialog());
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_FALSE(session_->bPayTypeAccount);
    ASSERT_TRUE(session_->aBankSelected);
    EXPECT_EQ(session_->aBankSelected->strBankNO, "0105");
    EXPECT_EQ(session_->aBankSelected->strBindType, "5");
    driver.settle();
}

TEST_F(BankListsTest, TheBindingListsBackAsksToGiveUpUnlessOpenedFromAPageAndKeepsThePayTypes) {
    session_->bPayTypeBank = true;
    session_->bPayTypeAccount = false;
    auto list = push(std::make_shared<BankSupportListViewController>());
    ASSERT_TRUE(await([&] { return !list->bankTableView()->isHidden(); }));
    ASSERT_TRUE(driver.tap(list->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return alertShows(RuvexBaseViewController::kGiveUp); }));
    ASSERT_TRUE(driver.answerAlert("取消"));
    EXPECT_EQ(plugInNav_->topViewController(), list);

    TearDown();
    SetUp();
    session_->bPayTypeBank = true;
    auto fromPayType = std::make_shared<BankSupportListViewController>();
    fromPayType->setIsFromPayType(true);
    push(fromPayType);
    ASSERT_TRUE(await([&] { return !fromPayType->bankTableView()->isHidden(); }));
    session_->bPayTypeBank = false;  // changed while the list shows
    session_->bPayTypeAccount = true;
    ASSERT_TRUE(driver.tap(fromPayType->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return plugInNav_->topViewController() != fromPayType; }));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_FALSE(session_->bPayTypeAccount);
    EXPECT_FALSE(fromPayType->isFromPayType());
}
