#pragma once
// The base of the plug-in screens that ask the server for an SMS code and
// then count down before another may be asked for: the code request on load
// (unless the opener already sent it), the one-second count-down, and the two
// refusals the SMS screens treat apart (a code within 90 seconds, a wrong
// identity number). The concrete screen sends the request and draws the ticks.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class Button;
class Timer;
}  // namespace platform

class BaseSMSViewController : public RuvexBaseViewController {
public:
    static constexpr std::uint64_t kCountDownSeconds = 90;
    using RuvexBaseViewController::RuvexBaseViewController;
    ~BaseSMSViewController() override;
    const char* className() const override { return "BaseSMSViewController"; }

    std::uint64_t nCountDown() const { return nCountDown_; }
    void setNCountDown(std::uint64_t seconds) { nCountDown_ = seconds; }
    const std::shared_ptr<platform::Timer>& timerCountDown() const { return timerCountDown_; }
    bool is90sError() const { return is90sError_; }
    bool isIdCardError() const { return isIdCardError_; }
    bool notNeedSendSMSWhenLoad() const { return notNeedSendSMSWhenLoad_; }
    void setNotNeedSendSMSWhenLoad(bool value) { notNeedSendSMSWhenLoad_ = value; }

    void viewDidLoad() override;
    // The concrete screen sends its SMS request here and tags it 9.
    virtual void requestSMSCodeAction(platform::Control* /*sender*/) {}
    // One tick; only screens that answer get a timer.
    virtual bool respondsToCountDownAction() const { return false; }
    virtual void countDownAction() {}
    // From `seconds`, or 90 for 0. A running count-down stops first, so two
    // timers never tick one count.
    void startCountDown(std::uint64_t seconds);
    // Stops the running count-down, if any.
    void stopCountDown();

    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;

protected:
    // One second of the count-down shown on that button; the timer stops at 0.
    void tickCountDown(const std::shared_ptr<platform::Button>& button);
    // The message dialog "收不到验证码" with its three hints about the own number.
    static void showNoCodeHelp();

private:
    std::uint64_t nCountDown_ = 0;
    std::shared_ptr<platform::Timer> timerCountDown_;
    bool is90sError_ = false;
    bool isIdCardError_ = false;
    bool notNeedSendSMSWhenLoad_ = false;
};
