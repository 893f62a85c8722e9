#pragma once
// The plug-in's screen tests: the payment stand-in in-process (trusted,
// the plug-in's host and port pointed at it), and a host screen that
// receives the plug-in's one result, shown in a navigation controller. Tests queue the stand-in's replies per code, read
// what it received by TXNCD, and wait for what shows.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PaymentServerFixture.h"
#include "QuorinPlugIn/base/MessageBoxView.h"
#include "QuorinPlugIn/base/PayDoneBoxView.h"
#include "QuorinPlugIn/core/QuorinInterface.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexOrder.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/UiTest.h"

// The result a payment's end hands back to the application.
inline const platform::Value kPaid{{"Success", "支付成功"}, {"BackURL", "u"}, {"BackData", "d"}};

// A success reply carrying the given BODY elements.
inline std::shared_ptr<QuorinReply> replyWith(const std::string& body) {
    return QuorinReply::parse(platform::toBytes("<ROOT><HEAD><RSPCD>000000</RSPCD></HEAD><BODY>" + body + "</BODY></ROOT>"));
}

// The application screen that starts a payment and hears its end.
struct HostScreen : platform::ViewController, QuorinInterfaceDelegate {
    struct Result {
        std::shared_ptr<platform::ViewController> sender;
        std::optional<platform::Value> data;
    };
    std::vector<Result> results;
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override {
        results.push_back({sender, data ? std::optional<platform::Value>(*data) : std::nullopt});
    }
};

class PlugInTest : public platform::testing::UiTest, protected PaymentServerFixture {
protected:
    // Longer than the plug-in's longest timed step: a toast's 0.5 s in, 2 s up and 0.5 s out.
    static constexpr double kTimersLeft = 5;
    void SetUp() override {
        UiTest::SetUp();
        setUpPaymentServer();
        platform::Settings::shared().set("quorin.server_host", "127.0.0.1");
        platform::CardPaymentClient::reset();  // no answer set by an earlier test
        payer_ = show(std::make_shared<HostScreen>());
    }
    void TearDown() override {
        settleRequests();
        // What the test left timed (a toast's end and what follows it, a
        // delayed step) happens within it, not in the next test.
        driver.wait(kTimersLeft);
        settleRequests();
        UiTest::TearDown();
        Session::Instance()->clear();
    }

    // What a paying screen's InitQuorinLib:andController: does.
    void startPayment(const std::string& mobile, std::int32_t type = 0, std::int32_t paySelect = 1) {
        RuvexOrder order;
        order.orderType = type;
        order.pickupType = 1;
        order.paySelect = paySelect;
        order.orderNo = "SESS-1";
        order.mobileNo = mobile;
        auto plugIn = QuorinInterface::create();
        plugIn->setDelegate(payer_);
        plugIn->InitQuorinLibOrder(payer_, order);
    }
    // Runs the loop (in real time, animations settled) until `done` holds.
    // On a time-out it prints what the screen, the toast and the stand-in
    // show, so that a failure on a loaded machine says why.
    bool await(const std::function<bool()>& done) {
        const bool held = waitFor([&] {
            settle();
            return done();
        });
        if (!held) {
            auto box = MessageBoxView::Instance();
            std::string alerts;
            for (const auto& alert : platform::AlertView::visibleAlerts()) alerts += " [" + alert->message() + "]";
            std::string sent;
            for (const auto& code : codes()) sent += " " + code;
            ADD_FAILURE() << "waited in vain; toast " << (box->isShowing() ? "showing" : "not showing") << " \""
                          << box->text() << "\"; alerts" << alerts << "; received" << sent << "\n"
                          << driver.outline();
        }
        return held;
    }
    // The codes the stand-in received, in order; the requests of one code.
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& r : server_->received()) out.push_back(r.code);
        return out;
    }
    std::vector<sandbox::PaymentRequest> received(const std::string& code) const { return server_->received(code); }

    static std::shared_ptr<platform::AlertView> topAlert() {
        auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    static bool alertShows(const std::string& message) {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            if (alert->message() == message) return true;
        return false;
    }
    // The plug-in's toast with that text, up in a visible window.
    static bool toastShows(const std::string& text) {
        auto box = MessageBoxView::Instance();
        return box->isShowing() && box->text() == text && box->window() && platform::Driver::isVisible(*box);
    }
    // How many views on the screen show exactly this text (a title drawn twice counts two).
    int showingCount(const std::string& text) const {
        return int(driver.findAll([&](const platform::View& v) { return v.outlineText() == text; }).size());
    }
    static bool payDoneShows(const std::string& text) {
        auto box = PayDoneBoxView::Instance();
        return box->text() == text && box->window() && platform::Driver::isVisible(*box);
    }
    template <class T>
    std::shared_ptr<T> presentedTop() const {
        auto shown = payer_->presentedViewController() ? payer_->presentedViewController() : nav->presentedViewController();
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(shown);
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
    // The whole seconds the loop clock moved since `since`: at most the ticks of
    // a one-second count started after it. The clock runs in real time too, so
    // a loaded machine adds its share to what a test waited.
    static long loopSecondsSince(platform::RunLoop::TimePoint since) {
        return static_cast<long>(std::chrono::duration<double>(platform::RunLoop::main().now() - since).count());
    }
    // A plug-in screen pushed on a navigation controller that the host presented.
    template <class T>
    std::shared_ptr<T> presentPlugInScreen(std::shared_ptr<T> screen) {
        auto plugInNav = std::make_shared<platform::NavigationController>(screen);
        payer_->presentViewControllerAnimatedCompletion(plugInNav, false);
        driver.settle();
        return screen;
    }
    // The session as the plug-in's entry leaves it for a host screen.
    void enterAsHost(bool hasNav) {
        auto session = Session::Instance();
        session->vcMain = payer_;
        session->delegate = payer_;
        session->bHasNav = hasNav;
    }

    std::shared_ptr<HostScreen> payer_;
};
