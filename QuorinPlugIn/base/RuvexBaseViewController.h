#pragma once
// The base of every plug-in screen (and of the agents that only borrow its
// reply handling): the intake of the request sender's outcomes with the
// result-code check and its alerts, the shared toast, and the ways out of
// the plug-in that hand the one result to the calling screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NibViewController.h"

class QuorinReply;
class ResetPayPWAgent;

class RuvexBaseViewController : public platform::NibViewController,
                                public VeltoHttpRequestDelegate,
                                public platform::AlertViewDelegate {
public:
    static constexpr const char* kBundle = "QuorinLibBundle";

    // A screen from "<nibName>.nib.json" in QuorinLibBundle.bundle; an agent
    // (never shown) passes no name.
    explicit RuvexBaseViewController(const std::string& nibName = "");
    const char* className() const override { return "RuvexBaseViewController"; }

    // The tag of the reply awaited.
    std::int32_t request() const { return request_; }
    void setRequest(std::int32_t tag) { request_ = tag; }
    const std::shared_ptr<ResetPayPWAgent>& aResetPayPWAgent() const { return aResetPayPWAgent_; }
    void setAResetPayPWAgent(std::shared_ptr<ResetPayPWAgent> agent) { aResetPayPWAgent_ = std::move(agent); }
    // The result this screen hands back when it ends the run (nothing: none).
    const std::optional<platform::Value>& resultData() const { return resultData_; }
    void setResultData(std::optional<platform::Value> data) { resultData_ = std::move(data); }

    // This screen as the request sender's delegate.
    std::shared_ptr<VeltoHttpRequestDelegate> asDelegate();

    // Reply intake: the loading window goes; status 500 gives the "Zendal"
    // alert; otherwise generalExceptionHandling decides between the two.
    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;
    // A status that carries the server's answer (2xx); 500 and every other
    // status are no reply to read.
    static bool isAnswerStatus(int status);
    // True for RSPCD "000000"; otherwise the ERRORINFO alert and false.
    virtual bool generalExceptionHandling(const std::string& reply);
    virtual void ProcessSucXML(const QuorinReply&) {}
    virtual void ProcessFailXML(const QuorinReply&) {}

    // The shared toast over this screen's navigation view (or its own view).
    void ShowMessageBox(const std::string& text);
    // The same over any screen, for the plug-in's objects that are not screens.
    static void showMessageBoxOver(const std::shared_ptr<platform::ViewController>& vc, const std::string& text,
                                   std::function<void()> completion);
    // An alert with one button "确定" and no delegate.
    static std::shared_ptr<platform::AlertView> showNotice(const std::string& title, const std::string& message);
    static constexpr const char* kNetworkFailure = "请求失败，请检查网络是否可用！";
    static constexpr const char* kServerFailure = "系统内部错误";
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // Ends the run from this screen: dismisses the plug-in (unless
    // bNotPopToMain), puts the caller's bar back, removes the pay dialog,
    // sends the result once and clears the session.
    void naviReturnToCaller();
    // With a result: the session id is blanked, the pay-done box shown and
    // the run returns with it; without one: asks "是否放弃支付?".
    void BackToMainVCCallBack(std::optional<platform::Value> result, std::function<void()> callBack);
    void BackToMainVCWithNoAlertCallBack(std::optional<platform::Value> result, std::function<void()> callBack);
    // Leaves the plug-in without a payment.
    void exitQuorin();

protected:
    std::shared_ptr<RuvexBaseViewController> self();

private:
    void backToMain(std::optional<platform::Value> result, std::function<void()> callBack, bool doneBox);
    static void sendResult(const std::shared_ptr<platform::ViewController>& sender, const std::optional<platform::Value>& data);

    std::int32_t request_ = 0;
    std::shared_ptr<ResetPayPWAgent> aResetPayPWAgent_;
    std::optional<platform::Value> resultData_;
    std::shared_ptr<platform::AlertView> errorAlert_;
    std::shared_ptr<platform::AlertView> leaveAlert_;
};
