#include "QuorinPlugIn/base/BaseDialogView.h"

#include "QuorinPlugIn/base/DialogPayNavView.h"
#include "QuorinPlugIn/base/MessageBoxTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/QuorinColours.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/base/UIViewEx.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

BaseDialogView::~BaseDialogView() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

std::shared_ptr<VeltoHttpRequestDelegate> BaseDialogView::asDelegate() {
    return std::dynamic_pointer_cast<BaseDialogView>(sharedView());
}

void BaseDialogView::observeUnlock() {
    if (observing_) return;
    observing_ = true;
    std::weak_ptr<BaseDialogView> weak = std::static_pointer_cast<BaseDialogView>(sharedView());
    platform::NotificationCenter::defaultCenter().addObserver(
        kUnlock,
        [weak](const platform::Notification&) {
            if (auto dialog = weak.lock()) dialog->naviReturn();
        },
        this);
}

// Dialogs made in code observe from the moment they are laid over a screen.
void BaseDialogView::didMoveToSuperview() {
    declareQuorinColours();
    platform::View::didMoveToSuperview();
    if (superview()) observeUnlock();
}

// ---- the bar

void BaseDialogView::initNavigationItemWithTitleInContainer(const std::string& title,
                                                            const std::shared_ptr<platform::View>& container) {
    if (!navView_) {
        navView_ = platform::InterfaceFile::firstObject<DialogPayNavView>(
            platform::InterfaceFile::loadNibNamedOwner("DialogPayNavView", std::static_pointer_cast<BaseDialogView>(sharedView()),
                                                       platform::Bundle::named("QuorinLibBundle")),
            "DialogPayNavView");
        if (container) {
            navView_->setFrame({0, 0, container->frame().width(), container->frame().height()});
            container->addSubview(navView_);
        }
    }
    if (auto label = navView_->titleUILabel()) label->setText(title);
    ReplaceLeftTarget(&BaseDialogView::backPressed);
}

void BaseDialogView::replaceLeftAction(std::function<void()> action) {
    if (!navView_) return;
    auto back = navView_->returnUIButton();
    if (!back) return;
    back->removeAllTargets();
    back->addTargetActionForControlEvents([action](platform::Control&) { action(); },
                                          platform::ControlEventTouchUpInside);
}

void BaseDialogView::backPressed() { removeFromSuperview(); }

// ---- the screen

std::shared_ptr<platform::ViewController> BaseDialogView::viewController() const { return UIViewEx::ViewController(*this); }

void BaseDialogView::pushViewControllerAnimated(const std::shared_ptr<platform::ViewController>& screen, bool animated) {
    auto holder = viewController();
    if (!holder) return;
    if (auto nav = holder->navigationController()) nav->pushViewControllerAnimated(screen, animated);
}

// ---- ways out

void BaseDialogView::BackToMainVC(std::optional<Value> result) {
    MessageBoxTools::removeMessageBoxes();
    if (!result) {
        setAvBase(std::make_shared<platform::AlertView>("", RuvexBaseViewController::kGiveUp,
                                                        std::static_pointer_cast<BaseDialogView>(sharedView()), "确定",
                                                        std::vector<std::string>{"取消"}));
        avBase()->show();
        return;
    }
    Session::Instance()->strSessionID.clear();
    std::weak_ptr<BaseDialogView> weak = std::static_pointer_cast<BaseDialogView>(sharedView());
    auto data = std::make_shared<Value>(std::move(*result));
    MessageBoxTools::showPayDoneBoxWithViewCompletion("支付成功", sharedView(), [weak, data] {
        if (auto dialog = weak.lock()) dialog->naviReturnToCaller(data.get());
    });
}

void BaseDialogView::BackToMainVCWithNoAlert(std::optional<Value> result) {
    MessageBoxTools::removeMessageBoxes();
    if (!result) {
        BackToMainVC(std::nullopt);
        return;
    }
    Session::Instance()->strSessionID.clear();
    naviReturnToCaller(&*result);
}

void BaseDialogView::naviReturnToCaller(const Value* data) {
    auto keep = sharedView();
    auto session = Session::Instance();
    auto callerNav = session->vcMain ? session->vcMain->navigationController() : nullptr;
    auto holder = viewController();
    if (!session->bNotPopToMain) {
        if (callerNav) callerNav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(holder);
        if (!nav && holder) nav = holder->navigationController();
        if (nav) {
            if (session->bHasNav && session->vcMain) nav->popToViewControllerAnimated(session->vcMain, true);
            else nav->dismissViewControllerAnimatedCompletion(true);
        }
    }
    if (callerNav) callerNav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
    if (auto delegate = session->delegate.lock()) delegate->QuorinInterfaceDidFinishWithData(holder, data);
    removeFromSuperview();
    Session::Instance()->clear();
}

// ---- replies

void BaseDialogView::requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) {
    auto keep = sharedView();
    ReplyIntake::take(*this, request);
}

void BaseDialogView::requestFailed(const std::shared_ptr<QuorinHttpRequest>&) {
    PopLoadingDialog::dismiss();
    MessageBoxTools::dismissLoadingBox();
    RuvexBaseViewController::showNotice("", RuvexBaseViewController::kNetworkFailure);
}

bool BaseDialogView::generalExceptionHandling(const std::string& text) {
    auto alert = ReplyIntake::errorAlertFor(text, std::static_pointer_cast<BaseDialogView>(sharedView()));
    if (!alert) return true;
    alertViewBackstageErr_ = alert;
    return false;
}

void BaseDialogView::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (index == 1 || &alert == alertViewBackstageErr_.get()) return;
    Session::Instance()->strSessionID.clear();
    naviReturnToCaller(nullptr);
}

namespace {
const platform::RegisterView<BaseDialogView> registeredBaseDialogView("BaseDialogView");
}
