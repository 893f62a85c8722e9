/*
 * Tests the coupon picker page and the certification guide dialog inside a presented plug-in, with
 * a plain first screen beneath them. Coupon tests push the page over that screen, tick rows, and
 * compare the header's four labels and the sum handed to the listener. The guide test lays the
 * dialog over the navigation controller's view and follows its two ways out, to the identity check
 * or back to the payer with the result. The Session keeps the guide between those steps, so it can
 * be shown again after it has left the screen.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "platform/foundation/Timer.h"
#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"
#include "QuorinPlugIn/checkout/SelectEcouponHeader.h"
#include "QuorinPlugIn/checkout/SelectEcouponOKCell.h"
#include "QuorinPlugIn/checkout/SelectEcouponViewController.h"
#include "QuorinPlugIn/core/EcouponData.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

using platform::Value;

namespace {

struct CouponListener : SelectEcouponViewControllerDelegate {
    std::vector<std::uint64_t> amounts;
    void SelectEcouponTapOKAmountChecked(SelectEcouponViewController&, std::uint64_t fen) override {
        amounts.push_back(fen);
    }
};

// Amounts are in fen, 100 to the yuan, so 1250 is shown as 12.50元. The validity text is the same
// for each coupon and appears in the row as 12天.
std::shared_ptr<EcouponData> coupon(std::uint64_t fen, const char* name, bool checked = false) {
    auto c = std::make_shared<EcouponData>();
    c->nAmount = fen;
    c->strName = name;
    c->strValidDateConverted = "12";
    c->bChecked = checked;
    return c;
}

}  // namespace

class CouponsAndGuideTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // Entering comes before presenting the first screen. The guide test repeats this pair when
        // it needs a second run of the plug-in.
        enterAsHost(false);
        first_ = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
    }
    std::shared_ptr<SelectEcouponViewController> picker(std::vector<std::shared_ptr<EcouponData>> coupons) {
        auto page = std::make_shared<SelectEcouponViewController>();
        // Coupons and delegate are set before the push, so they are in place when the page first
        // shows its table and header.
        page->setMaEcoupons(std::move(coupons));
        page->setDelegate(listener_);
        first_->navigationController()->pushViewControllerAnimated(page, false);
        driver.settle();
        return page;
    }
    // The order is total amount, total count, ticked amount, ticked count. Tests index into it, so
    // [2] is the ticked amount.
    static std::vector<std::string> figures(const SelectEcouponViewController& page) {
        auto h = page.aSelectEcouponHeader();
        return {h->lblTotalAmount()->text(), h->lblTotalCount()->text(), h->lblAmountChecked()->text(),
                h->lblCountChecked()->text()};
    }
    std::shared_ptr<RuvexBaseViewController> first_;
    // The fixture is built anew for each test, so the recorded amounts start empty.
    std::shared_ptr<CouponListener> listener_ = std::make_shared<CouponListener>();
};

TEST_F(CouponsAndGuideTest, CouponPickerCountsTheTickedAndHandsTheirSumInFen) {
    auto ticked = coupon(500, "话费券", true);
    auto plain = coupon(1250, "流量券");
    auto page = picker({ticked, plain});
    EXPECT_TRUE(page->navigationItem()->hidesBackButton());
    // 500 + 1250 = 1750 fen gives 17.50元 for two coupons; only the 500 is ticked at the start,
    // hence 5.00元 and 1个.
    EXPECT_EQ(figures(*page), (std::vector<std::string>{"17.50元", "2个", "5.00元", "1个"}));
    EXPECT_TRUE(driver.findByText("剩余有效期:12天"));
    auto table = page->tvSelectEcoupon();
    // Two coupon rows and the OK row after them, which puts OK at index 2.
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(driver.tapRow(table, platform::IndexPath{0, 1}));
    EXPECT_EQ(figures(*page)[2], "17.50元");
    EXPECT_TRUE(plain->bChecked);  // in the opener's own record
    // A second tap on the same row takes the tick away, and the figures must return to their
    // opening values.
    ASSERT_TRUE(driver.tapRow(table, platform::IndexPath{0, 1}));
    EXPECT_EQ(figures(*page), (std::vector<std::string>{"17.50元", "2个", "5.00元", "1个"}));
    // Ticked once more, so that OK has both coupons to add up.
    ASSERT_TRUE(driver.tapRow(table, platform::IndexPath{0, 1}));
    auto ok = std::dynamic_pointer_cast<SelectEcouponOKCell>(table->cellForRowAtIndexPath(platform::IndexPath{0, 2}));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(driver.tap(ok->btnOK()));
    driver.settle();
    // The listener gets the number 1750 in fen, not the label's yuan text, and gets it once.
    EXPECT_EQ(listener_->amounts, (std::vector<std::uint64_t>{1750}));
    EXPECT_EQ(first_->navigationController()->topViewController(), first_);
}

TEST_F(CouponsAndGuideTest, EmptyCouponListShowsZeroesAndTheOKRowAlone) {
    auto page = picker({});
    EXPECT_EQ(figures(*page), (std::vector<std::string>{"0.00元", "0个", "0.00元", "0个"}));
    EXPECT_EQ(page->tvSelectEcoupon()->numberOfRowsInSection(0), 1);
}

TEST_F(CouponsAndGuideTest, GuideHandsTheResultOnGiveUpOrComesBackFromTheCheck) {
    // Compared as a whole at both exits, so a field dropped or altered on the way fails the test.
    const Value paid{{"Success", "支付成功"}, {"BackURL", "u"}, {"BackData", "d"}, {"OrderAmount", "100"},
                     {"MerchantOrderNo", "M1"}, {"MerchantName", "商户"}, {"DiscountAmount", "0"}};
    // Captures by reference, so after first_ is replaced further down the same lambda opens the
    // guide over the new screen.
    auto open = [&] {
        auto guide = DialogGuidaCertificationView::initWithFrame({0, 0, 320, 568});
        guide->setDicPayResult(paid);
        guide->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
        // The Session's reference keeps the guide reachable once it is off the screen; the return
        // from the check below depends on it.
        Session::Instance()->dialogGuidaCertificationView = guide;
        first_->navigationController()->view()->addSubview(guide);
        driver.settle();
        return guide;
    };
    // Certify: the identity check is pushed with the result, the guide leaves.
    auto guide = open();
    ASSERT_TRUE(driver.tapText("立即认证"));
    driver.settle();
    auto check = std::dynamic_pointer_cast<SMSCheckViewController>(first_->navigationController()->topViewController());
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->identifyRequired());
    EXPECT_TRUE(check->isFromDialog());
    EXPECT_EQ(check->dicPayResult(), paid);
    EXPECT_EQ(guide->superview(), nullptr);
    // The check sends its code at load; back only once that reply is in.
    ASSERT_TRUE(await([&] { return check->timerCountDown() && check->timerCountDown()->isValid(); }));
    first_->navigationController()->popViewControllerAnimated(false);
    // The test puts the Session's guide back on the screen itself, standing in for the return to
    // the dialog.
    first_->navigationController()->view()->addSubview(Session::Instance()->dialogGuidaCertificationView);
    driver.settle();
    EXPECT_TRUE(driver.findByText("暂不认证"));

    // Give up: the caller gets the whole result, the plug-in goes.
    ASSERT_TRUE(driver.tapText("暂不认证"));
    driver.settle();
    // An ASSERT, because results[0] is read next.
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_EQ(*payer_->results[0].data, paid);
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(Session::Instance()->dialogGuidaCertificationView);  // cleared

    // With bNotPopToMain the plug-in stays, the guide goes.
    payer_->results.clear();
    enterAsHost(false);
    Session::Instance()->bNotPopToMain = true;
    first_ = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
    guide = open();
    ASSERT_TRUE(driver.tapText("暂不认证"));
    driver.settle();
    // The flag holds back only the dismissal; the payer still gets one result.
    EXPECT_EQ(payer_->results.size(), 1u);
    EXPECT_TRUE(nav->presentedViewController());
    EXPECT_EQ(guide->superview(), nullptr);
}
