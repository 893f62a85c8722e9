#include "PlugInTestKit.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/DialogPayNavView.h"
#include "QuorinPlugIn/base/FocusedImageView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"

using platform::Value;

namespace {

struct HookDialog : BaseDialogView {
    using BaseDialogView::BaseDialogView;
    std::vector<std::string> hooks;
    void ProcessSucXML(const QuorinReply&) override { hooks.push_back("suc"); }
    void ProcessFailXML(const QuorinReply&) override { hooks.push_back("fail"); }
};

}  // namespace

class DialogFrameTest : public PlugInTest {
protected:
    // A plug-in screen presented in its own navigation controller, and a
    // dialog over it as the openers lay one.
    void open(bool hasNav) {
        enterAsHost(hasNav);
        screen_ = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
        dialog_ = std::make_shared<HookDialog>(platform::Rect{0, 0, 320, 568});
        container_ = std::make_shared<platform::View>(platform::Rect{20, 100, 280, 44});
        dialog_->addSubview(container_);
        screen_->navigationController()->view()->addSubview(dialog_);
        driver.settle();
    }
    std::shared_ptr<RuvexBaseViewController> screen_;
    std::shared_ptr<HookDialog> dialog_;
    std::shared_ptr<platform::View> container_;
};

TEST_F(DialogFrameTest, BarIsMadeOnceAndItsBackButtonClosesTheDialog) {
    open(false);
    EXPECT_EQ(dialog_->viewController(), screen_->navigationController());
    dialog_->initNavigationItemWithTitleInContainer("付款详情", container_);
    auto bar = dialog_->navView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (platform::Rect{0, 0, 280, 44}));
    EXPECT_EQ(bar->backImageView()->image(), bar->backImageView()->normalImage());
    EXPECT_TRUE(bar->backImageView()->focusedImage());
    dialog_->initNavigationItemWithTitleInContainer("选择付款方式", container_);
    EXPECT_EQ(dialog_->navView(), bar);
    EXPECT_EQ(container_->subviews().size(), 1u);
    EXPECT_TRUE(driver.findByText("选择付款方式"));
    ASSERT_TRUE(driver.tap(bar->returnUIButton()));
    EXPECT_EQ(dialog_->superview(), nullptr);
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(DialogFrameTest, GivingUpAndPayingFromADialog) {
    open(false);
    dialog_->BackToMainVC(std::nullopt);
    ASSERT_TRUE(driver.answerAlert("取消"));
    EXPECT_TRUE(dialog_->superview());
    EXPECT_TRUE(payer_->results.empty());
    dialog_->BackToMainVCWithNoAlert(std::nullopt);
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(dialog_->superview(), nullptr);
    driver.settle();
    EXPECT_FALSE(nav->presentedViewController());  // bHasNav NO: dismissed

    payer_->results.clear();
    open(false);
    dialog_->BackToMainVC(kPaid);
    driver.wait(0.6);
    EXPECT_TRUE(payDoneShows("支付成功"));
    EXPECT_TRUE(payer_->results.empty());
    driver.wait(2.5);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_EQ(*payer_->results[0].data, kPaid);

    payer_->results.clear();
    open(false);
    dialog_->BackToMainVCWithNoAlert(kPaid);
    ASSERT_EQ(payer_->results.size(), 1u);  // at once
}

TEST_F(DialogFrameTest, LeavingPopsToTheCallerOrLeavesThePlugInShown) {
    // bHasNav: the plug-in's screens sit on the caller's stack and are popped.
    enterAsHost(true);
    auto pushed = std::make_shared<RuvexBaseViewController>();
    nav->pushViewControllerAnimated(pushed, false);
    auto dialog = std::make_shared<HookDialog>(platform::Rect{0, 0, 320, 568});
    nav->view()->addSubview(dialog);
    driver.settle();
    dialog->naviReturnToCaller(&kPaid);
    driver.settle();
    EXPECT_EQ(nav->topViewController(), payer_);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_EQ(payer_->results[0].sender, nav);

    payer_->results.clear();
    open(false);
    auto image = platform::Image::imageWithColor(platform::Color(1, 0, 0, 1), {4, 4});
    auto session = Session::Instance();
    session->bNotPopToMain = true;
    session->navBackImage = image;
    dialog_->naviReturnToCaller(nullptr);
    driver.settle();
    EXPECT_TRUE(nav->presentedViewController());
    EXPECT_EQ(nav->navigationBar()->backgroundImageForBarMetrics(), image);
    EXPECT_EQ(dialog_->superview(), nullptr);
    EXPECT_EQ(payer_->results.size(), 1u);
    EXPECT_NE(Session::Instance(), session);
}

TEST_F(DialogFrameTest, UnlockEndsThePlugInWithoutAResult) {
    open(false);
    platform::NotificationCenter::defaultCenter().post(BaseDialogView::kUnlock);
    ASSERT_EQ(payer_->results.size(), 1u);
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(dialog_->superview(), nullptr);
    // A dialog that is gone hears nothing more.
    std::weak_ptr<HookDialog> gone = dialog_;
    dialog_.reset();
    EXPECT_TRUE(gone.expired());
    platform::NotificationCenter::defaultCenter().post(BaseDialogView::kUnlock);
    EXPECT_EQ(payer_->results.size(), 1u);
}

TEST_F(DialogFrameTest, RepliesReachTheDialogsHooksAndTheErrorAlertLeavesItOpen) {
    open(false);
    server_->queueReply("801400", "", "URM10001", "订单已失效");
    server_->queueReply("801400", "<ORDNO>1</ORDNO>");
    sender_->requestOrder(dialog_->asDelegate());
    ASSERT_TRUE(await([&] { return alertShows("订单已失效"); }));
    EXPECT_EQ(dialog_->hooks, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(dialog_->alertViewBackstageErr(), topAlert());
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.wait(1);
    EXPECT_TRUE(dialog_->superview());
    EXPECT_TRUE(payer_->results.empty());
    sender_->requestOrder(dialog_->asDelegate());
    ASSERT_TRUE(await([&] { return dialog_->hooks.size() == 2; }));
    EXPECT_EQ(dialog_->hooks.back(), "suc");
    EXPECT_EQ(received("801400").size(), 2u);

    server_->setStatus("801400", 404);
    sender_->requestOrder(dialog_->asDelegate());
    ASSERT_TRUE(await([&] { return alertShows(RuvexBaseViewController::kNetworkFailure); }));
    EXPECT_EQ(dialog_->hooks.size(), 2u);
}

TEST_F(DialogFrameTest, StandInServesBankIconsAndHoldsRepliesPastTheTimeOut) {
    platform::HttpRequest icon;
    icon.url = server_->url("/didadi/images/bankicon/0102.png");
    auto got = platform::HttpClient::fetch(icon);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.response->status, 200);
    EXPECT_TRUE(platform::Image::imageWithData(got.response->body));
    icon.url = server_->url("/didadi/images/bankicon/..%2F801200.xml");
    EXPECT_EQ(platform::HttpClient::fetch(icon).response->status, 404);
    icon.url = server_->url("/didadi/images/bankicon/9999.png");
    EXPECT_EQ(platform::HttpClient::fetch(icon).response->status, 404);

    // A reply held past the request's time-out is a failed request.
    open(false);
    server_->setDelay("801400", std::chrono::milliseconds(3000));
    Session::Instance()->timeOutSeconds = 0.3;
    sender_->requestOrder(dialog_->asDelegate());
    ASSERT_TRUE(await([&] { return alertShows(RuvexBaseViewController::kNetworkFailure); }));
    EXPECT_TRUE(dialog_->hooks.empty());
}
