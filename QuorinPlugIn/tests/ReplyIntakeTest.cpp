/*
 * Checks how a screen takes the outcome of a request. HookScreen is both the root controller and
 * the request's delegate, and it notes which of its two hooks is called. The HTTP status is
 * decisive first: only with 200 does the result code choose between the success and the failure
 * hook, while other statuses and a missing server lead to an alert alone. Every case sends through
 * send(), which returns once a hook has run or a new alert is up.
 */
#include "PaymentServerFixture.h"
#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UiTest.h"

namespace {

// Notes the hook's name with the reply's result code. A reply without a code leaves "fail " with
// nothing behind the blank, which the test with unreadable bytes expects.
struct HookScreen : RuvexBaseViewController {
    std::vector<std::string> hooks;
    void ProcessSucXML(const QuorinReply& reply) override { hooks.push_back("suc " + reply.rspcd()); }
    void ProcessFailXML(const QuorinReply& reply) override { hooks.push_back("fail " + reply.rspcd()); }
};

std::shared_ptr<platform::AlertView> topAlert() {
    auto alerts = platform::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

}  // namespace

class ReplyIntakeTest : public platform::testing::UiTest, protected PaymentServerFixture {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setUpPaymentServer();
        screen_ = std::make_shared<HookScreen>();
        window->setRootViewController(screen_);
    }
    // Sends the order request with the screen as delegate and waits for its outcome.
    void send() {
        // Alerts are counted before the request, so only a new one ends the wait. The hooks are
        // not cleared here: a caller that sends twice has to clear them first, or the wait ends at
        // once.
        const auto alerts = platform::AlertView::visibleAlerts().size();
        sender_->requestOrder(screen_->asDelegate());
        ASSERT_TRUE(waitFor([&] { return platform::AlertView::visibleAlerts().size() > alerts || !screen_->hooks.empty(); }));
    }
    std::shared_ptr<HookScreen> screen_;
};

TEST_F(ReplyIntakeTest, StatusAndResultCodeDecideBetweenTheHooksAndTheAlerts) {
    struct Case {
        int status;
        std::string code, title, message, hook;
    };
    // Result code 000000 reaches the success hook only with status 200. With 500 the same code
    // calls no hook, and the reply's text is shown under a title. An empty message in a row means
    // that no alert is expected.
    const std::vector<Case> cases{
        {200, "000000", "", "", "suc 000000"},
        {200, "URM10001", "", "订单已失效", "fail URM10001"},
        {500, "000000", "Zendal", "系统内部错误", ""},
        // A gateway's page is no answer of the server, whatever it holds.
        {404, "000000", "", "请求失败，请检查网络是否可用！", ""},
        {302, "000000", "", "请求失败，请检查网络是否可用！", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        screen_->hooks.clear();
        server_->setReply("801400", "<ORDNO>1</ORDNO>", c.code, c.message);
        server_->setStatus("801400", c.status);
        send();
        EXPECT_EQ(screen_->hooks, c.hook.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hook});
        EXPECT_FALSE(PopLoadingDialog::isVisible());
        if (c.message.empty()) {
            EXPECT_EQ(topAlert(), nullptr);
            continue;
        }
        auto alert = topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        // The alert has to be closed before the next row, which may expect none or would find this
        // one on top.
        ASSERT_TRUE(driver.answerAlert("确定"));
        // The error alert's button leaves the screen as it was.
        driver.wait(0.5);
        EXPECT_FALSE(screen_->hooks.size() > 1);
    }
}

// Bytes that are no reply carry no error text of their own: the user is told
// the request failed, never shown an empty alert.
TEST_F(ReplyIntakeTest, BytesThatAreNoReplyFailWithTheFailedRequestsText) {
    server_->setFault(sandbox::Fault::Garbage);
    send();
    // The fault is lifted before the checks, since a failed ASSERT leaves the test at once.
    server_->setFault(sandbox::Fault::None);
    EXPECT_EQ(screen_->hooks, std::vector<std::string>{"fail "});
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->message(), RuvexBaseViewController::kNetworkFailure);
    ASSERT_TRUE(driver.answerAlert("确定"));
}

TEST_F(ReplyIntakeTest, NoServerTakesTheLoadingBoxDownAndSaysSo) {
    // The loading box is put up before the request, so that its absence at the end shows the
    // failure path took it down.
    screen_->showLoadingBox("正在支付");
    platform::Settings::shared().set("quorin.server_port", 1);
    send();
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->message(), RuvexBaseViewController::kNetworkFailure);
    EXPECT_TRUE(screen_->hooks.empty());
    EXPECT_EQ(LoadingBox::Instance()->superview(), nullptr);
}
