#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/LRDynamicDialog.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/checkout/ChoosePayAccountCell.h"
#include "QuorinPlugIn/checkout/ChoosePayAccountViewController.h"
#include "QuorinPlugIn/checkout/RuvexDisablePayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexInitAmountCell.h"
#include "QuorinPlugIn/checkout/RuvexInitBankPayCell.h"
#include "QuorinPlugIn/checkout/RuvexInitExpandBankListCell.h"
#include "QuorinPlugIn/checkout/RuvexInitOrderInfoCell.h"
#include "QuorinPlugIn/checkout/RuvexInitOtherCell.h"
#include "QuorinPlugIn/checkout/RuvexNewCardPayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexUsablePayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexWalletAgreementViewController.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "QuorinPlugIn/checkout/RuvexZendalPayCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/web/WebView.h"

class CheckoutPagesTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        const std::string host = "127.0.0.1:" + std::to_string(server_->port());
        platform::Settings::shared().set("quorin.portal_host", host);
        platform::Settings::shared().set("quorin.pay_web_host", host);
        enterAsHost(false);
    }
    // The page pushed on a plug-in navigation controller that the host presented.
    template <class T>
    std::shared_ptr<T> pushed(std::shared_ptr<T> page) {
        auto first = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
        first->navigationController()->pushViewControllerAnimated(page, false);
        driver.settle();
        return page;
    }
    bool pageFetched(const std::string& path) {
        return await([&] { return server_->requestCount(path) > 0; });
    }
    static std::string titleOf(const RuvexBaseViewController& page) { return page.viewBaseNav()->lblTitle()->text(); }
};

TEST_F(CheckoutPagesTest, CellsComeFromTheirInterfaceFilesWithTheirOutlets) {
    platform::TableView table({0, 0, 320, 400});
    auto zendal = dequeueOrLoadCell<RuvexZendalPayCell>(table, "RuvexZendalPayCell");
    EXPECT_TRUE(zendal->lblZendalPay() && zendal->lblSubhead() && zendal->btnRecommend());
    ASSERT_TRUE(zendal->constraintZendalpayWidth());
    zendal->constraintZendalpayWidth()->setConstant(184);
    zendal->layoutIfNeeded();
    EXPECT_EQ(zendal->lblZendalPay()->frame().width(), 184);
    EXPECT_EQ(zendal->reuseIdentifier(), "RuvexZendalPayCell");
    auto order = dequeueOrLoadCell<RuvexInitOrderInfoCell>(table, "RuvexInitOrderInfoCell");
    ASSERT_TRUE(order->lblGoodName() && order->lblOrderNo() && order->lblOrderAmount());
    // Its three lines lie one under the other, each as high as its text.
    double y = 0;
    for (const auto& line : {order->lblGoodName(), order->lblOrderNo(), order->lblOrderAmount()}) {
        EXPECT_GE(line->frame().y(), y);
        EXPECT_GE(line->frame().height(), platform::TextLayout::sizeWithFont("国", line->font()).height - 1);
        y = line->frame().maxY();
    }
    EXPECT_LE(y, order->bounds().height());
    auto bank = dequeueOrLoadCell<RuvexInitBankPayCell>(table, "RuvexInitBankPayCell");
    EXPECT_TRUE(bank->imageBankIcon() && bank->lblBankCard() && bank->lblText() && bank->imageViewAllow());
    auto usable = dequeueOrLoadCell<RuvexUsablePayTypeCell>(table, "RuvexUsablePayTypeCell");
    EXPECT_TRUE(usable->imageViewLogo() && usable->lblTitle() && usable->btnSelectedFlag());
    auto disabled = dequeueOrLoadCell<RuvexDisablePayTypeCell>(table, "RuvexDisablePayTypeCell");
    EXPECT_TRUE(disabled->imageViewLogo() && disabled->lblTitle() && disabled->lblSubhead());
    EXPECT_TRUE(dequeueOrLoadCell<RuvexNewCardPayTypeCell>(table, "RuvexNewCardPayTypeCell")->lblTitle());
    EXPECT_TRUE(dequeueOrLoadCell<RuvexInitAmountCell>(table, "RuvexInitAmountCell")->labAmount());
    auto expand = dequeueOrLoadCell<RuvexInitExpandBankListCell>(table, "RuvexInitExpandBankListCell");
    EXPECT_TRUE(expand->lblText() && expand->imageUpOrDown() && expand->constraintTextWidth());
    EXPECT_TRUE(dequeueOrLoadCell<RuvexInitOtherCell>(table, "RuvexInitOtherCell"));
    EXPECT_TRUE(dequeueOrLoadCell<ChoosePayAccountCell>(table, "ChoosePayAccountCell")->payAccountUILabel());
}

TEST_F(CheckoutPagesTest, AgreementAndHelpPagesLoadTheirAddresses) {
    struct Case {
        bool loginHelp, payHelp;
        const char* title;
        const char* path;
    };
    for (const auto& c : {Case{true, false, "DovraZendal", RuvexWebAgreementViewController::kPayHelpPath},
                          Case{false, false, "Zendal业务用户服务协议", RuvexWebAgreementViewController::kAgreementPath}}) {
        SCOPED_TRACE(c.title);
        auto page = std::make_shared<RuvexWebAgreementViewController>();
        page->setIsLoginHelp(c.loginHelp);
        page->setIsPayHelp(c.payHelp);
        pushed(page);
        EXPECT_EQ(titleOf(*page), c.title);
        EXPECT_TRUE(page->viewBaseNav()->btnRight()->isHidden());
        EXPECT_TRUE(pageFetched(c.path));
        nav->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    // From the checkout's help button: presented, its back button dismisses it.
    auto help = std::make_shared<RuvexWebAgreementViewController>();
    help->setIsPayHelp(true);
    presentPlugInScreen(help);
    EXPECT_EQ(titleOf(*help), "帮助");
    ASSERT_TRUE(driver.tap(help->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_FALSE(nav->presentedViewController());

    auto wallet = pushed(std::make_shared<RuvexWalletAgreementViewController>());
    EXPECT_EQ(titleOf(*wallet), "Folvane服务协议");
    EXPECT_TRUE(pageFetched(RuvexWalletAgreementViewController::kPath));
}

TEST_F(CheckoutPagesTest, QuickPayAgreementGoesBackAsItWasOpened) {
    auto pushedPage = pushed(std::make_shared<BankAgreementViewController>());
    EXPECT_EQ(titleOf(*pushedPage), "快捷支付协议");
    ASSERT_TRUE(driver.tap(pushedPage->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_FALSE(pushedPage->navigationController());
    EXPECT_TRUE(nav->presentedViewController());  // popped, the plug-in stays
    nav->dismissViewControllerAnimatedCompletion(false);
    driver.settle();

    auto fromCardPage = std::make_shared<BankAgreementViewController>();
    fromCardPage->setIsFromDialogFillBank(true);
    presentPlugInScreen(fromCardPage);
    ASSERT_TRUE(driver.tap(fromCardPage->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(CheckoutPagesTest, PayAccountChoiceRestartsAsLoginOrOpensTheLoginPage) {
    auto page = std::make_shared<ChoosePayAccountViewController>();
    page->setMaPayAccountList({"138****5678", "其他Zendal账户"});
    page->setIsFromLoading(true);
    auto plugInNav = pushed(page)->navigationController();
    EXPECT_EQ(titleOf(*page), "选择支付账户");
    auto table = page->tvPayAccountList();
    ASSERT_TRUE(driver.findByText("138****5678"));
    // The header does not stay pinned; a pull down changes nothing.
    for (const auto& [offset, top] : std::vector<std::pair<double, double>>{{-20, 0}, {10, -10}, {40, -15}}) {
        table->setContentOffset({0, offset});
        EXPECT_EQ(table->contentInset().top, top) << offset;
    }
    table->setContentOffset({0, 0});
    ASSERT_TRUE(driver.tapRow(table, platform::IndexPath{0, 1}));  // the last row
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<RuvexLoginViewController>(plugInNav->topViewController()));
    plugInNav->popViewControllerAnimated(false);
    driver.settle();
    // The back button of a page from the loading step asks before leaving.
    ASSERT_TRUE(driver.tap(page->viewBaseNav()->btnBack()));
    EXPECT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));
    ASSERT_TRUE(driver.answerAlert("取消"));

    // Any other row restarts the loading as a login.
    Session::Instance()->aPaySelect = 0;
    ASSERT_TRUE(driver.tapRow(table, platform::IndexPath{0, 0}));
    ASSERT_TRUE(await([&] { return !received("810000").empty(); }));
}

TEST_F(CheckoutPagesTest, DynamicDialogHeightFollowsItsText) {
    AlertViewTools::showSystemAlertView("说明", "一行");
    auto dialog = LRDynamicDialog::Instance();
    const double line = platform::TextLayout::sizeWithFontConstrainedToSize("一行", platform::Font::systemFontOfSize(14),
                                                                            {LRDynamicDialog::kTextWidth, 0})
                            .height;
    EXPECT_EQ(dialog->dialogHeight(), line + 119);
    EXPECT_EQ(dialog->superview(), window);
    ASSERT_TRUE(driver.tapText("知道了"));
    EXPECT_EQ(dialog->superview(), nullptr);
}
