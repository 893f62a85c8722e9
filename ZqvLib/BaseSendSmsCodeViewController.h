#pragma once
// The wallet's SMS-code step: the code goes to the account's number, a
// ninety-second count-down guards the resend button, six digits confirm.
// Use types 2, 3 and 15 check the code with the server first; the others
// hand it straight to the delegate. The code never reaches a log.
#include <atomic>
#include <memory>
#include <string>

#include "ZqvLib/ZendalBaseViewController.h"

class BaseSendSmsCodeViewController;
class ZendalLoadingBar;
namespace platform {
class Button;
class Label;
class Timer;
}  // namespace platform

class BaseSendSmsCodeViewDelegate {
public:
    virtual ~BaseSendSmsCodeViewDelegate() = default;
    virtual void setSmsCodeUsetypeSendSmsCtrl(const std::string& code, long long usetype,
                                              BaseSendSmsCodeViewController& step) = 0;
};

class BaseSendSmsCodeViewController : public ZendalBaseViewController {
public:
    static constexpr int kInterval = 90;

    ~BaseSendSmsCodeViewController() override;
    const char* className() const override { return "BaseSendSmsCodeViewController"; }

    const std::string& mobileNo() const { return mobileNo_; }
    void setMobileNo(std::string v) { mobileNo_ = std::move(v); }
    long long usetype() const { return usetype_; }
    void setUsetype(long long v) { usetype_ = v; }
    void setPayPwd(std::string v) { payPwd_ = std::move(v); }
    bool sendAlready() const { return sendAlready_; }
    void setSendAlready(bool v) { sendAlready_ = v; }
    void setBeforeSendDesc(std::string v) { beforeSendDesc_ = std::move(v); }
    void setAfterSendDesc(std::string v) { afterSendDesc_ = std::move(v); }
    const std::string& barTitle() const { return barTitle_; }
    void setBarTitle(std::string v) { barTitle_ = std::move(v); }
    void setAlertDesc(std::string v) { alertDesc_ = std::move(v); }
    void setBackWhenConfirm(bool v) { backWhenConfirm_ = v; }
    std::shared_ptr<platform::ViewController> sourceVC() const { return sourceController(); }
    void setSourceVC(const std::shared_ptr<platform::ViewController>& v) { setSourceController(v); }
    void setDelegate(const std::shared_ptr<BaseSendSmsCodeViewDelegate>& d) { delegate_ = d; }
    int timeout() const { return countDown_->timeout; }

    const std::shared_ptr<platform::Label>& lbTitle() const { return lbTitle_; }
    const std::shared_ptr<platform::Label>& lbTargetMobileNO() const { return lbTargetMobileNO_; }
    const std::shared_ptr<platform::Label>& lbDesc() const { return lbDesc_; }
    const std::shared_ptr<platform::TextField>& tfSmsCode() const { return tfSmsCode_; }
    const std::shared_ptr<platform::Button>& btGetSmsAgain() const { return btGetSmsAgain_; }
    const std::shared_ptr<platform::Button>& btNextStep() const { return btNextStep_; }
    const std::shared_ptr<ZendalLoadingBar>& loading();

    // Requests a code; the result goes to `target`.
    void sendSmsCode(const std::shared_ptr<DavedActionResult>& target);
    void sendSmsCode() { sendSmsCode(sharedAs<DavedActionResult>()); }
    void getSmsCode(platform::Control&);
    void goNextStep(platform::Control&);
    void doComplete();
    void goback(platform::Control&);
    void doGoBack();
    void yourButtonTitleTime();
    void hideInput();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    // What the count-down's worker reads; the worker never holds the step.
    struct CountDown {
        std::atomic<int> timeout{0};
        std::atomic<long long> oldTime{0};
        std::atomic<bool> running{false};
    };
    static void tick(const std::shared_ptr<CountDown>& countDown, const std::weak_ptr<BaseSendSmsCodeViewController>& step);
    void enable(const std::shared_ptr<platform::Button>& button, bool on);

    std::string mobileNo_;
    long long usetype_ = 0;
    std::string payPwd_;
    bool sendAlready_ = true;
    std::string beforeSendDesc_ = "请点击按钮获取短信验证码到";
    std::string afterSendDesc_ = "Zendal已经发送短信验证码到";
    std::string barTitle_ = "短信认证";
    std::string alertDesc_;
    bool backWhenConfirm_ = false;
    std::weak_ptr<BaseSendSmsCodeViewDelegate> delegate_;
    std::shared_ptr<ZendalLoadingBar> loading_;
    bool firstApear_ = true;
    std::shared_ptr<CountDown> countDown_ = std::make_shared<CountDown>();
    std::shared_ptr<platform::Label> lbTitle_, lbTargetMobileNO_, lbDesc_;
    std::shared_ptr<platform::TextField> tfSmsCode_;
    std::shared_ptr<platform::Button> btGetSmsAgain_, btNextStep_;
};
