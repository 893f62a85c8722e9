#pragma once
// The base of every plug-in screen (and of the agents that only borrow its
// reply handling): the page colour and the plug-in's bar over the navigation
// bar; the intake of the request sender's outcomes with the result-code check
// and its alerts; the boxes, shared screens and common requests; the
// screenshot feedback prompt; and the seven ways out of the plug-in that hand
// the one result to the calling screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NibViewController.h"

namespace platform {
class Control;
class Image;
class TextField;
class Window;
struct Notification;
}  // namespace platform

class BaseNavView;
class QuorinReply;
class ResetPayPWAgent;
struct QuorinBankInfoData;

class RuvexBaseViewController : public platform::NibViewController,
                                public VeltoHttpRequestDelegate,
                                public platform::AlertViewDelegate {
public:
    static constexpr const char* kBundle = "QuorinLibBundle";
    static constexpr const char* kNetworkFailure = "请求失败，请检查网络是否可用！";
    static constexpr const char* kServerFailure = "系统内部错误";
    static constexpr const char* kGiveUp = "是否放弃支付?";
    static constexpr const char* kFeedbackQuestion = "您是否遇到了问题？请马上告诉我们哈";
    // The tag the base gives the payment SMS request.
    static constexpr std::int32_t kRequestSMS = 9;

    // A screen from "<nibName>.nib.json" in QuorinLibBundle.bundle; an agent
    // (never shown) passes no name.
    explicit RuvexBaseViewController(const std::string& nibName = "");
    ~RuvexBaseViewController() override;
    const char* className() const override { return "RuvexBaseViewController"; }

    // ---- state ----
    std::int32_t request() const { return request_; }
    void setRequest(std::int32_t tag) { request_ = tag; }
    const std::shared_ptr<ResetPayPWAgent>& aResetPayPWAgent() const { return aResetPayPWAgent_; }
    void setAResetPayPWAgent(std::shared_ptr<ResetPayPWAgent> agent) { aResetPayPWAgent_ = std::move(agent); }
    // The result this screen hands back when it ends the run (nothing: none).
    const std::optional<platform::Value>& dictData() const;
    void setDictData(std::optional<platform::Value> data);
    const std::optional<platform::Value>& resultData() const;
    void setResultData(std::optional<platform::Value> data);
    const std::shared_ptr<BaseNavView>& viewBaseNav() const { return viewBaseNav_; }
    const std::shared_ptr<platform::AlertView>& avBase() const { return avBase_; }
    const std::shared_ptr<platform::AlertView>& alertViewGeneralErr() const { return alertViewGeneralErr_; }
    std::shared_ptr<platform::AlertView> alertViewOtherPay;
    std::shared_ptr<platform::AlertView> alertViewBackstagePayErr;
    const std::shared_ptr<platform::Image>& snapshotImage() const { return snapshotImage_; }

    // This screen as the request sender's delegate.
    std::shared_ptr<VeltoHttpRequestDelegate> asDelegate();

    // ---- lifecycle ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    // ---- the bar ----
    // The bar view of that interface file over the navigation bar; "PayNavView"
    // also gives the bar the plug-in's blue.
    void CreateCommonNav(const std::string& nibName);
    void RemoveCommonNav();
    // Takes away the plug-in bars that screens below left on the navigation bar.
    void RemoveStaleNavViews();
    // The "PayNavView" bar with a title and no right button, as most pages have it.
    void CreatePayNavWithTitle(const std::string& title);
    // The back button sends only this operation of the screen from now on.
    template <class T>
    void ReplaceLeftTarget(void (T::*method)()) {
        std::weak_ptr<T> weak = std::dynamic_pointer_cast<T>(self());
        replaceLeftAction([weak, method] {
            if (auto screen = weak.lock()) ((*screen).*method)();
        });
    }
    virtual void BackAction();
    virtual void RightAction(platform::Control&) {}
    void HideCommonBackButton(bool hidden);
    // The caret into that field now, or, while the screen is not yet in a
    // window, as soon as it appears.
    void focusWhenShown(const std::shared_ptr<platform::TextField>& field);

    // ---- replies ----
    // The loading window goes; status 500 gives the "Zendal" alert, a status
    // outside 2xx a failed request; otherwise generalExceptionHandling decides
    // between the two hooks.
    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;
    // A status that carries the server's answer (2xx).
    static bool isAnswerStatus(int status);
    // True for RSPCD "000000"; otherwise the ERRORINFO alert and false.
    virtual bool generalExceptionHandling(const std::string& reply);
    virtual void ProcessSucData(const std::string&) {}
    virtual void ProcessSucXML(const QuorinReply&) {}
    virtual void ProcessFailXML(const QuorinReply&) {}
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // ---- boxes and alerts ----
    void showLoadingBox(const std::string& text);
    void showLoadingBoxCompletion(const std::string& text, std::function<void()> completion);
    void dismissLoadingBox();
    void showPayDoneBoxCompletion(const std::string& text, std::function<void()> completion);
    void ShowMessageBox(const std::string& text);
    void ShowMessageBoxCompletion(const std::string& text, std::function<void()> completion);
    void ShowMessageBox2TextCompletion(const std::string& title, const std::string& text,
                                       std::function<void()> completion);
    std::shared_ptr<platform::AlertView> ShowSysMessageBox(const std::string& text);
    std::shared_ptr<platform::AlertView> ShowSysMessageBoxDelegate(const std::string& text,
                                                                   std::weak_ptr<platform::AlertViewDelegate> delegate);
    // The toast over any screen, for the plug-in's objects that are not screens.
    static void showMessageBoxOver(const std::shared_ptr<platform::ViewController>& vc, const std::string& text,
                                   std::function<void()> completion);
    // An alert with one button "确定" and no delegate.
    static std::shared_ptr<platform::AlertView> showNotice(const std::string& title, const std::string& message);

    // ---- shared screens and flows ----
    void EnterPWAuthorization();
    virtual void EnterResetPaymentPW();
    void EnterSMSCheck();
    // The profile update when the server asks for it ("1"), else the ID-card upload.
    void uploadIdInfo();
    virtual void ResetPayPW();

    // ---- requests ----
    virtual void requestLogin();
    void requestSMSUpOrDown();
    void checkPayPWMobileNo(const std::string& password, const std::string& mobileNo);

    // ---- decisions and conversions ----
    // Whether the user must enter the pay password.
    virtual bool HasPayPW();
    // Fen as yuan with two decimals.
    static std::string FormatAmount(std::uint64_t fen);
    std::map<std::string, std::string> GetProvinces() const;
    std::map<std::string, std::string> GetCitiesOfProvice(const std::string& province) const;
    virtual void parseDire(const QuorinReply&) {}
    void popDialog(const std::shared_ptr<platform::ViewController>& screen);
    bool HasLargeMoneyPay(const QuorinBankInfoData& card) const;
    static std::string GetSerialNumber();

    // ---- screenshot feedback ----
    virtual void userDidTakeScreenshot(const platform::Notification& notification);
    std::shared_ptr<platform::Image> imageWithScreenshot();
    // Every window in window order (alert windows last), turned for the orientation.
    static platform::Bytes dataWithScreenshotInPNGFormat();
    // Dismisses every alert and action sheet still shown, by its cancel button.
    void closeModalView();

    // ---- ways out ----
    // Takes the plug-in's screens away (unless bNotPopToMain), puts the
    // caller's bar back, removes the pay dialog, sends the result and clears
    // the session.
    void naviReturnToCaller();
    // Leaves without a payment (after "确定" on the give-up question).
    void exitQuorin();
    // With a result: the pay-done box "支付成功", then back with it; without:
    // asks "是否放弃支付?".
    void BackToMainVC(std::optional<platform::Value> result);
    void BackToMainVCWithNoAlert(std::optional<platform::Value> result);
    // As BackToMainVC with the box "付款成功" and a block run at the very end;
    // the session stays for the block.
    void BackToMainVCCallBack(std::optional<platform::Value> result, std::function<void()> callBack);
    void BackToMainVCWithNoAlertCallBack(std::optional<platform::Value> result, std::function<void()> callBack);
    // Closes the plug-in with whatever result the screen holds.
    void ruvexWalletBackToMainVC();

protected:
    std::shared_ptr<RuvexBaseViewController> self();
    // The view boxes go into: the navigation controller's, else the screen's own.
    std::shared_ptr<platform::View> boxHost();

private:
    void replaceLeftAction(std::function<void()> action);
    // Steps 1 to 3 of the four BackToMainVC exits; false after the question.
    bool beginExit(std::optional<platform::Value> result);
    void leaveWithBox(const std::string& text, bool box, std::function<void()> then);
    void presentFeedback();
    static void sendResult(const std::shared_ptr<platform::ViewController>& sender, const std::optional<platform::Value>& data);
    void unhideBackButton();
    // Without the caller's navigation: the plug-in's navigation dismisses
    // itself, the pay dialog goes, the result is sent, the session cleared.
    void leaveByDismissing();

    std::int32_t request_ = 0;
    std::shared_ptr<ResetPayPWAgent> aResetPayPWAgent_;
    // Behind a pointer, so that the plug-in's screens need not know a value.
    std::unique_ptr<std::optional<platform::Value>> dictData_;
    std::shared_ptr<BaseNavView> viewBaseNav_;
    // The bars of the page below that a screen without its own bar (a sheet
    // lying over that page) hid while a pushed screen covered it.
    std::vector<std::weak_ptr<platform::View>> coveredBars_;
    std::shared_ptr<platform::AlertView> avBase_;
    std::shared_ptr<platform::AlertView> alertViewGeneralErr_;
    std::shared_ptr<platform::Image> snapshotImage_;
    std::function<void()> pendingLeftAction_;
    // The give-up was confirmed: the exit is on its way.
    bool leaving_ = false;
    std::weak_ptr<platform::TextField> pendingFocus_;
};
