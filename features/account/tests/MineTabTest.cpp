// The mine tab's payment-account row: the signed-in subscriber's own
// balances ("3.9.1"), asked for again on a pull and once the payment
// account's screen has closed.
#include <gtest/gtest.h>

#include "shell/tests/ShellTestSupport.h"
#include "features/account/WoNewViewController.h"
#include "features/prizes/RuvexPayViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;

namespace {

class MineTabTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signIn();
    }
    // The summary's reply, as the service writes it.
    static std::string payAccount(const std::string& balance, const std::string& coupons) {
        return R"({"msgType": "getPayAccountInfoRsp", "content": {"resultCode": "0", "resultMsg": "成功", )"
               R"("current_account_balance": ")" + balance + R"(", "electronic_coupons_balance": ")" + coupons +
               R"(", "voucher_balance": "0.00", "prepaid_card_balance": "0.00", "wallet_account_balance": "99.99"}})";
    }
    std::string walletRow(const std::shared_ptr<WoNewViewController>& mine) const {
        const auto* row = mine->row(WoNewViewController::kWalletRow);
        return row && row->detail ? *row->detail : std::string("(none)");
    }
    std::shared_ptr<WoNewViewController> openTab() {
        auto mine = show(std::make_shared<WoNewViewController>());
        EXPECT_TRUE(waitForSent(WoNewViewController::kPayAccountType));
        settle();
        return mine;
    }
};

// Each subscriber's own figures, from the sandbox's fixture, and the request
// carries that subscriber's number and token.
TEST_F(MineTabTest, TheWalletRowShowsTheSignedInSubscribersOwnBalanceAndCoupons) {
    const struct {
        const char* number;
        const char* shown;
    } cases[] = {{"13800000000", "余额500.00元 电子券3.00元"},  // the payment account's own balance
                 {"13700000000", "余额--元 电子券--元"},        // no payment account, nothing to name
                 {"13100000000", "余额315.00元 电子券0.00元"}};
    for (const auto& c : cases) {
        server.clearReplies();
        signIn(c.number);
        const std::size_t before = sent(WoNewViewController::kPayAccountType);
        auto mine = show(std::make_shared<WoNewViewController>());
        ASSERT_TRUE(waitForSent(WoNewViewController::kPayAccountType, before + 1)) << c.number;
        ASSERT_TRUE(waitFor([&] { return walletRow(mine) == c.shown; })) << c.number << ": " << walletRow(mine);
        const auto request = messages(WoNewViewController::kPayAccountType).back();
        EXPECT_EQ(request.fields.field("cellphone"), c.number);
        EXPECT_EQ(request.fields.field("accessToken"), UserContext::getInstance()->userToken());
        EXPECT_TRUE(driver.findByText(c.shown)) << c.number;
        EXPECT_TRUE(driver.findByText("支付账户"));
    }
}

TEST_F(MineTabTest, APullAndTheClosedPaymentAccountAskAgainAndShowTheNewFigures) {
    auto mine = openTab();
    EXPECT_EQ(walletRow(mine), "余额500.00元 电子券3.00元");

    server.setReplyText("3.9.1", payAccount("11.00", "2.00"));
    ASSERT_TRUE(driver.pullToRefresh(mine->tableView(), 120));
    ASSERT_TRUE(waitForSent(WoNewViewController::kPayAccountType, 2));
    ASSERT_TRUE(waitFor([&] { return walletRow(mine) == "余额11.00元 电子券2.00元"; })) << walletRow(mine);
    EXPECT_TRUE(waitFor([&] { return !mine->refreshHeader()->isRefreshing(); }));

    // The payment account asks for itself; the tab asks once it is back in front.
    ASSERT_TRUE(driver.tapText("支付账户"));
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<RuvexPayViewController>(nav->topViewController()));
    ASSERT_TRUE(waitForSent(WoNewViewController::kPayAccountType, 3));
    server.setReplyText("3.9.1", payAccount("1.50", "0.50"));
    nav->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(waitForSent(WoNewViewController::kPayAccountType, 4));
    ASSERT_TRUE(waitFor([&] { return walletRow(mine) == "余额1.50元 电子券0.50元"; })) << walletRow(mine);

    // Coming back from another row's screen asks nothing.
    ASSERT_TRUE(driver.tapText("设置"));
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(sent(WoNewViewController::kPayAccountType), 4u);
}

// The payment records of every kind: the records screen asks for no kind,
// and lists the subscriber's water, gas, electricity and petrol payments
// with this year's total of them all.
TEST_F(MineTabTest, TheRecordsRowListsThePaymentsOfEveryKind) {
    openTab();
    ASSERT_TRUE(driver.tapText("缴费记录"));
    settle();
    auto records = nav->topViewController();
    ASSERT_TRUE(records);
    EXPECT_STREQ(records->className(), "ShenghuoRecordNewViewController");
    EXPECT_TRUE(records->hidesBottomBarWhenPushed());
    ASSERT_TRUE(waitForSent("3.25.1"));
    EXPECT_EQ(messages("3.25.1").back().fields.field("type"), "");
    EXPECT_TRUE(waitFor([&] { return driver.findByText("300.90") != nullptr; }));
    for (const char* paid : {"80.00", "50.40", "72.00", "98.50"}) EXPECT_TRUE(driver.findByText(paid)) << paid;
}

// A refusal or a lost reply is told, and the figures shown before stay.
TEST_F(MineTabTest, AFailedRequestIsToldAndKeepsTheFiguresShown) {
    auto mine = openTab();
    const std::string shown = walletRow(mine);
    ASSERT_EQ(shown, "余额500.00元 电子券3.00元");

    server.setReplyText("3.9.1", R"({"msgType": "getPayAccountInfoRsp",
                                     "content": {"resultCode": "-1", "resultMsg": "账户查询失败"}})");
    mine->getPayAccountInfo();
    EXPECT_TRUE(waitForToast("账户查询失败"));
    EXPECT_EQ(walletRow(mine), shown);

    sandbox::Reply dropped;
    dropped.kind = sandbox::Reply::Kind::Drop;
    server.setRawReply("3.9.1", dropped);
    ASSERT_TRUE(driver.pullToRefresh(mine->tableView(), 120));
    EXPECT_TRUE(waitForToast("网络连接失败，请稍后再试"));
    EXPECT_EQ(walletRow(mine), shown);
    EXPECT_TRUE(waitFor([&] { return !mine->refreshHeader()->isRefreshing(); }));
}

}  // namespace
