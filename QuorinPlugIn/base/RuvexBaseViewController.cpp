#include "QuorinPlugIn/base/RuvexBaseViewController.h"

#include <chrono>

#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/MessageBoxView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace std::chrono_literals;
using platform::Value;

RuvexBaseViewController::RuvexBaseViewController(const std::string& nibName) {
    if (!nibName.empty()) initWithNibNameBundle(nibName, platform::Bundle::named(kBundle));
}

std::shared_ptr<RuvexBaseViewController> RuvexBaseViewController::self() {
    return std::static_pointer_cast<RuvexBaseViewController>(std::static_pointer_cast<platform::ViewController>(shared_from_this()));
}

std::shared_ptr<VeltoHttpRequestDelegate> RuvexBaseViewController::asDelegate() { return self(); }

bool RuvexBaseViewController::isAnswerStatus(int status) { return status >= 200 && status <= 299; }

void RuvexBaseViewController::requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) {
    const int status = request->responseStatusCode();
    if (status == 500) {
        PopLoadingDialog::dismiss();
        showNotice("Zendal", kServerFailure);
        return;
    }
    // A gateway's error page is no answer of the server: a failed request.
    if (!isAnswerStatus(status)) {
        requestFailed(request);
        return;
    }
    PopLoadingDialog::dismiss();
    const std::string text = request->responseString();
    auto reply = QuorinReply::parse(request->responseData());
    if (!reply) reply = QuorinReply::empty();
    if (generalExceptionHandling(text)) ProcessSucXML(*reply);
    else ProcessFailXML(*reply);
}

void RuvexBaseViewController::requestFailed(const std::shared_ptr<QuorinHttpRequest>&) {
    PopLoadingDialog::dismiss();
    LoadingBox::Instance()->Hide(nullptr);
    showNotice("", kNetworkFailure);
}

bool RuvexBaseViewController::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    errorAlert_ = std::make_shared<platform::AlertView>("", reply ? reply->body("ERRORINFO") : std::string(), self(),
                                                        "确定");
    errorAlert_->show();
    return false;
}

std::shared_ptr<platform::AlertView> RuvexBaseViewController::showNotice(const std::string& title,
                                                                        const std::string& message) {
    auto alert = std::make_shared<platform::AlertView>(title, message, std::weak_ptr<platform::AlertViewDelegate>{}, "确定");
    alert->show();
    return alert;
}

void RuvexBaseViewController::showMessageBoxOver(const std::shared_ptr<platform::ViewController>& vc,
                                                 const std::string& text, std::function<void()> completion) {
    auto box = MessageBoxView::Instance();
    // The box stays where it was first put, unless that view has left the
    // screen (an earlier run's): then no toast would ever show again.
    if (box->superview() && !box->window()) box->removeFromSuperview();
    if (!box->superview() && vc) {
        auto nav = vc->navigationController();
        (nav ? nav->view() : vc->view())->addSubview(box);
    }
    box->ShowCompletion(text, std::move(completion));
}

void RuvexBaseViewController::ShowMessageBox(const std::string& text) { showMessageBoxOver(self(), text, nullptr); }

void RuvexBaseViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (errorAlert_.get() == &alert) return;
    auto session = Session::Instance();
    if (session->alertViewFeedback().get() == &alert) return;  // the feedback screen comes with the account screens
    if (index == 1) return;
    std::weak_ptr<RuvexBaseViewController> weak = self();
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto screen = weak.lock()) screen->exitQuorin();
    });
}

namespace {

// Takes the plug-in's screens away: a navigation controller of their own is
// dismissed; screens pushed onto the caller's stack are popped back to it.
void dismissPlugIn(const std::shared_ptr<platform::ViewController>& screen) {
    auto session = Session::Instance();
    auto nav = screen->navigationController();
    if (nav && nav->presentingViewController()) {
        nav->dismissViewControllerAnimatedCompletion(true);
    } else if (nav && session->vcMain && session->vcMain->navigationController() == nav) {
        nav->popToViewControllerAnimated(session->vcMain, true);
    } else if (screen->presentingViewController()) {
        screen->dismissViewControllerAnimatedCompletion(true);
    }
}

void restoreCallerBar() {
    auto session = Session::Instance();
    if (!session->vcMain) return;
    auto nav = session->vcMain->navigationController();
    if (!nav) return;
    nav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
    nav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
}

void removePayDialog() {
    if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
}

}  // namespace

void RuvexBaseViewController::sendResult(const std::shared_ptr<platform::ViewController>& sender,
                                         const std::optional<Value>& data) {
    if (auto delegate = Session::Instance()->delegate.lock())
        delegate->QuorinInterfaceDidFinishWithData(sender, data ? &*data : nullptr);
}

void RuvexBaseViewController::naviReturnToCaller() {
    auto keep = self();
    auto session = Session::Instance();
    if (!session->bNotPopToMain) dismissPlugIn(keep);
    restoreCallerBar();
    removePayDialog();
    sendResult(keep, resultData_);
    Session::Instance()->clear();
}

void RuvexBaseViewController::exitQuorin() {
    auto keep = self();
    Session::Instance()->strSessionID.clear();
    dismissPlugIn(keep);
    removePayDialog();
    sendResult(keep, resultData_);
    Session::Instance()->clear();
}

void RuvexBaseViewController::BackToMainVCCallBack(std::optional<Value> result, std::function<void()> callBack) {
    backToMain(std::move(result), std::move(callBack), true);
}

void RuvexBaseViewController::BackToMainVCWithNoAlertCallBack(std::optional<Value> result,
                                                               std::function<void()> callBack) {
    backToMain(std::move(result), std::move(callBack), false);
}

void RuvexBaseViewController::backToMain(std::optional<Value> result, std::function<void()> callBack, bool doneBox) {
    resultData_ = result;
    if (!result) {
        leaveAlert_ = std::make_shared<platform::AlertView>("", "是否放弃支付?", self(), "确定", std::vector<std::string>{"取消"});
        leaveAlert_->show();
        if (callBack) callBack();
        return;
    }
    auto session = Session::Instance();
    session->strSessionID.clear();
    session->quorin.reset();
    auto keep = self();
    auto finish = [keep, callBack] {
        auto session = Session::Instance();
        if (session->bHasNav) {
            keep->naviReturnToCaller();
        } else if (session->vcMain) {
            auto data = keep->resultData_;
            session->vcMain->dismissViewControllerAnimatedCompletion(true, [keep, data] { sendResult(keep, data); });
        }
        if (callBack) callBack();
    };
    if (doneBox) showMessageBoxOver(keep, "付款成功", finish);
    else finish();
}
