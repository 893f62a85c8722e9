#pragma once
// The base of the plug-in's in-page dialogs, laid over the screen that opens
// them: its own bar, the screen that holds it, the intake of the replies to
// the requests it sends (as the base screen's), the give-up question and
// the way out of the plug-in with the result for the caller. Every live
// dialog ends the plug-in without a result when "ZendalUnlock" is posted.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class ViewController;
}
class DialogPayNavView;
class QuorinReply;
struct RuvexBankInfoData;

class BaseDialogView : public platform::View,
                       public platform::InterfaceBindable,
                       public VeltoHttpRequestDelegate,
                       public platform::AlertViewDelegate {
public:
    static constexpr const char* kUnlock = "ZendalUnlock";
    using platform::View::View;
    ~BaseDialogView() override;
    const char* className() const override { return "BaseDialogView"; }

    // The first object of that interface file in QuorinLibBundle.bundle, as T.
    template <class T>
    static std::shared_ptr<T> initWithNibName(const std::string& nibName) {
        auto dialog = platform::InterfaceFile::firstObject<T>(
            platform::InterfaceFile::loadNibNamedOwner(nibName, nullptr, platform::Bundle::named("QuorinLibBundle")),
            nibName);
        dialog->observeUnlock();
        return dialog;
    }

    // ---- state ----
    std::int32_t request() const { return request_; }
    void setRequest(std::int32_t tag) { request_ = tag; }
    const std::string& strPrompt() const { return strPrompt_; }
    void setStrPrompt(std::string text) { strPrompt_ = std::move(text); }
    const std::string& strPromptSecond() const { return strPromptSecond_; }
    void setStrPromptSecond(std::string text) { strPromptSecond_ = std::move(text); }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoData() const { return aBankInfoData_; }
    void setABankInfoData(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoData_ = std::move(card); }
    // The screen that opened the dialog (held weakly: the screen's view holds the dialog).
    std::shared_ptr<platform::ViewController> vc() const { return vc_.lock(); }
    void setVc(const std::shared_ptr<platform::ViewController>& vc) { vc_ = vc; }
    const std::shared_ptr<DialogPayNavView>& navView() const { return navView_; }
    const std::shared_ptr<platform::AlertView>& alertViewBackstageErr() const { return alertViewBackstageErr_; }
    std::shared_ptr<platform::AlertView> alertViewOtherPay;
    // The quick-pay hand-off opened over this dialog, kept while it runs.
    std::shared_ptr<platform::ViewController> handOffScreen;
    virtual const std::shared_ptr<platform::AlertView>& avBase() const { return avBase_; }
    virtual void setAvBase(std::shared_ptr<platform::AlertView> alert) { avBase_ = std::move(alert); }

    // This dialog as the request sender's delegate.
    std::shared_ptr<VeltoHttpRequestDelegate> asDelegate();

    // ---- the bar ----
    // Makes the bar in the container on first use; later calls change the title.
    void initNavigationItemWithTitleInContainer(const std::string& title, const std::shared_ptr<platform::View>& container);
    template <class T>
    void ReplaceLeftTarget(void (T::*method)()) {
        std::weak_ptr<T> weak = std::dynamic_pointer_cast<T>(sharedView());
        replaceLeftAction([weak, method] {
            if (auto dialog = weak.lock()) ((*dialog).*method)();
        });
    }
    virtual void backPressed();

    // ---- the screen ----
    // From the superview up, the first next responder that is a screen.
    virtual std::shared_ptr<platform::ViewController> viewController() const;
    void pushViewControllerAnimated(const std::shared_ptr<platform::ViewController>& screen, bool animated);

    // ---- ways out ----
    // With a result: the pay-done box "支付成功" in this dialog, then back with
    // it; without: asks "是否放弃支付?".
    virtual void BackToMainVC(std::optional<platform::Value> result);
    void BackToMainVCWithNoAlert(std::optional<platform::Value> result);
    void naviReturn() { naviReturnToCaller(nullptr); }
    // Leaves the plug-in with `data` (nothing: no payment).
    void naviReturnToCaller(const platform::Value* data);

    // ---- replies ----
    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;
    virtual bool generalExceptionHandling(const std::string& reply);
    virtual void ProcessSucData(const std::string&) {}
    virtual void ProcessFailData(const std::string&) {}
    virtual void ProcessSucXML(const QuorinReply&) {}
    virtual void ProcessFailXML(const QuorinReply&) {}
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    void didMoveToSuperview() override;

protected:
    void observeUnlock();
    void setAlertViewBackstageErr(std::shared_ptr<platform::AlertView> alert) { alertViewBackstageErr_ = std::move(alert); }

private:
    void replaceLeftAction(std::function<void()> action);

    std::shared_ptr<DialogPayNavView> navView_;
    std::int32_t request_ = 0;
    std::string strPrompt_;
    std::string strPromptSecond_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoData_;
    std::weak_ptr<platform::ViewController> vc_;
    std::shared_ptr<platform::AlertView> alertViewBackstageErr_;
    std::shared_ptr<platform::AlertView> avBase_;
    bool observing_ = false;
};
