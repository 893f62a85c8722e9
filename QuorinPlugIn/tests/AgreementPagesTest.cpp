/*
 * Checks the agreement and list pages for three things: that the card payment agreement really
 * loads from the configured web host, that the card-check cells load from their interface files
 * with their controls connected, and that each listed page's content reaches the bottom of the
 * screen. Pages are presented over the host's screen as in the plug-in's normal use, and the web
 * page comes from the local server.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "QuorinPlugIn/BankCard/BankSupportListViewController.h"
#include "QuorinPlugIn/BankCard/UnionPayViewController.h"
#include "QuorinPlugIn/BankCard/UpgradeBankAgreementViewController.h"
#include "QuorinPlugIn/BankCard/ValidateBankCardBankListCell.h"
#include "QuorinPlugIn/BankCard/ValidateBankCardNextCell.h"
#include "QuorinPlugIn/BankCard/ValidateBankCardNoCell.h"
#include "QuorinPlugIn/BankCard/ValidateBankCardViewCell.h"
#include "QuorinPlugIn/BankCard/ValidateBankMobileNoCell.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/checkout/RuvexWalletAgreementViewController.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/web/WebView.h"

// Adds nothing to the common fixture; it gives these tests their own name and is the base that the
// height test runs at two phone sizes.
class AgreementPagesTest : public PlugInTest {};

TEST_F(AgreementPagesTest, CardPaymentAgreementIsThePayWebHostsPage) {
    auto& settings = platform::Settings::shared();
    // Settings are shared by the whole process, so the old host is kept and put back. Only the
    // presenting of the page needs the changed value; the web request itself may come later.
    const std::string host = settings.string("quorin.pay_web_host");
    settings.set("quorin.pay_web_host", "127.0.0.1:" + std::to_string(server_->port()));
    auto page = presentPlugInScreen(std::make_shared<UnionPayViewController>());
    settings.set("quorin.pay_web_host", host);  // the address is made at load
    EXPECT_TRUE(driver.findByText("银行卡支付协议"));
    ASSERT_TRUE(page->webView());
    // The count shows that the right path was asked for; the document title checked next shows
    // that the answer was also displayed.
    EXPECT_TRUE(await([&] { return server_->requestCount("/info/wap/xy/bankPayAgree.html") > 0; }));
    // The stand-in's page itself, not a failure page, is what loads.
    EXPECT_TRUE(await([&] {
        auto web = page->webView();
        return !web->isLoading() && web->stringByEvaluatingJavaScriptFromString("document.title") == "银行卡支付协议";
    }));
    EXPECT_TRUE(page->webView()->scalesPageToFit());

    // Pushed on top of the pay agreement, so that going back has a known page to return to.
    auto upgrade = std::make_shared<UpgradeBankAgreementViewController>();
    page->navigationController()->pushViewControllerAnimated(upgrade, false);
    driver.settle();
    EXPECT_TRUE(driver.findByText("升级快捷支付服务协议"));
    ASSERT_TRUE(driver.back());
    driver.settle();
    EXPECT_EQ(page->navigationController()->topViewController(), page);
}

// Each cell is tested before its control is read, so a missing cell or an unconnected control
// shows up as a failed check and not as a crash.
TEST_F(AgreementPagesTest, CardCheckCellsComeFromTheirFilesWithTheirTags) {
    auto number = loadBundleNib<ValidateBankCardNoCell>("ValidateBankCardNoCell");
    auto mobile = loadBundleNib<ValidateBankMobileNoCell>("ValidateBankMobileNoCell");
    ASSERT_TRUE(number && number->tfCardNumber());
    ASSERT_TRUE(mobile && mobile->tfMobileNumber());
    EXPECT_EQ(number->tfCardNumber()->tag(), 502);
    EXPECT_EQ(mobile->tfMobileNumber()->tag(), 503);
    auto view = loadBundleNib<ValidateBankCardViewCell>("ValidateBankCardViewCell");
    auto list = loadBundleNib<ValidateBankCardBankListCell>("ValidateBankCardBankListCell");
    auto next = loadBundleNib<ValidateBankCardNextCell>("ValidateBankCardNextCell");
    EXPECT_TRUE(view && view->btnViewBankList());
    EXPECT_TRUE(list && list->lblBankList());
    EXPECT_TRUE(next && next->btnNext());
}

// A page's list, web page or text reaches down to the bottom of the phone, on
// the larger phone as on the smaller (a text keeps its margin of 10).
using PageHeightTest = platform::testing::AtPhoneSize<AgreementPagesTest>;

TEST_P(PageHeightTest, ListsPagesAndTextsReachTheBottomOfThePhone) {
    // One row of the table: make builds the page, content finds the view to measure in it, and
    // margin is the gap that view leaves at the bottom.
    struct Page {
        const char* name;
        std::function<std::shared_ptr<RuvexBaseViewController>()> make;
        std::function<std::shared_ptr<platform::View>(RuvexBaseViewController&)> content;
        double margin;
    };
    // Looks only at the direct subviews and takes the first text view. One nested deeper gives
    // null, which the assertion in the loop reports with the page's name.
    auto textView = [](RuvexBaseViewController& page) -> std::shared_ptr<platform::View> {
        for (auto& v : page.view()->subviews())
            if (std::dynamic_pointer_cast<platform::TextView>(v)) return v;
        return nullptr;
    };
    // The static_casts are unchecked: make and content in one row must name the same class.
    const Page pages[] = {
        {"union pay agreement", [] { return std::make_shared<UnionPayViewController>(); },
         [](auto& p) { return static_cast<UnionPayViewController&>(p).webView(); }, 0},
        {"help page", [] { return std::make_shared<RuvexWebAgreementViewController>(); },
         [](auto& p) { return static_cast<RuvexWebAgreementViewController&>(p).webViewAgreement(); }, 0},
        {"wallet agreement", [] { return std::make_shared<RuvexWalletAgreementViewController>(); },
         [](auto& p) { return static_cast<RuvexWalletAgreementViewController&>(p).webView(); }, 0},
        {"reset ways", [] { return std::make_shared<ResetPayPWTypeListViewController>(); },
         [](auto& p) { return static_cast<ResetPayPWTypeListViewController&>(p).tvResetPayPWTypeList(); }, 0},
        {"supported banks", [] { return std::make_shared<BankSupportListViewController>(); },
         [](auto& p) { return static_cast<BankSupportListViewController&>(p).bankTableView(); }, 0},
        {"card agreement", [] { return std::make_shared<BankAgreementViewController>(); }, textView, 10},
        {"upgrade agreement", [] { return std::make_shared<UpgradeBankAgreementViewController>(); }, textView, 10},
    };
    for (const auto& page : pages) {
        auto screen = presentPlugInScreen(page.make());
        auto content = page.content(*screen);
        ASSERT_TRUE(content) << page.name;
        // With no target view the rectangle comes out in screen coordinates, fit to compare with
        // the phone's height. On a phone 568 high, a text with margin 10 must end at 558 and a
        // list at 568.
        const platform::Rect onScreen = content->convertRectToView(content->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(onScreen.maxY(), height() - page.margin) << page.name;
        // Each page is closed before the next is presented, because all of them are shown over the
        // same host screen.
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, PageHeightTest,
                         ::testing::Values(platform::testing::kSmallPhone, platform::testing::kLargePhone));
