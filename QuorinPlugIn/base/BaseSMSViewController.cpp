#include "QuorinPlugIn/base/BaseSMSViewController.h"

#include <chrono>

#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/SMSCountDown.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"

using namespace std::chrono_literals;

BaseSMSViewController::~BaseSMSViewController() { stopCountDown(); }

void BaseSMSViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    if (!notNeedSendSMSWhenLoad_) requestSMSCodeAction(nullptr);
}

void BaseSMSViewController::stopCountDown() {
    if (timerCountDown_) timerCountDown_->invalidate();
}

void BaseSMSViewController::startCountDown(std::uint64_t seconds) {
    nCountDown_ = seconds == 0 ? kCountDownSeconds : seconds;
    if (!respondsToCountDownAction()) return;
    stopCountDown();
    // The timer holds the screen weakly: a screen that is gone stops counting.
    std::weak_ptr<BaseSMSViewController> weak = std::static_pointer_cast<BaseSMSViewController>(self());
    timerCountDown_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        if (auto screen = weak.lock()) screen->countDownAction();
        else timer.invalidate();
    });
}

void BaseSMSViewController::tickCountDown(const std::shared_ptr<platform::Button>& button) {
    if (nCountDown_ > 0) --nCountDown_;
    if (nCountDown_ == 0) stopCountDown();
    SMSCountDown::showTick(button, long(nCountDown_));
}

void BaseSMSViewController::showNoCodeHelp() {
    AlertViewTools::showSystemAlertView("收不到验证码",
                                        "1、请确认当前手机号是否已停机或停用;\n2、请检查短信是否被安全软件拦截;\n"
                                        "3、请确认手机信号是否良好。");
}

void BaseSMSViewController::ProcessSucXML(const QuorinReply&) {
    PopLoadingDialog::dismiss();
    if (request() == kRequestSMS) startCountDown(0);
    else dismissLoadingBox();
}

void BaseSMSViewController::ProcessFailXML(const QuorinReply& reply) {
    const std::string text = reply.body("ERRORINFO");
    is90sError_ = text.rfind("90秒内", 0) == 0;
    isIdCardError_ = text.rfind("输入的证件号码", 0) == 0;
    if (request() == kRequestSMS && is90sError_) {
        startCountDown(nCountDown_);
        return;
    }
    dismissLoadingBox();
}

namespace {
const platform::RegisterViewController<BaseSMSViewController> registeredBaseSMSViewController("BaseSMSViewController");
}
