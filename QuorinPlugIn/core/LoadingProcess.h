#pragma once
// The payment plug-in's start-up flow: sends the first request, reads the
// reply into the session and opens the first screen of the payment (the
// pay-type page after "700000"; the pay-means choice, the pay-password reset
// or the identity check after "810000"); on the WeChat route it asks for the
// pay information, has the user confirm the deduction and reports the result.
// The delegate of its requests and alerts; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "platform/ui/AlertView.h"

namespace platform {
class View;
class ViewController;
}
class QuorinReply;
struct EcouponData;
struct QuorinBankInfoData;
struct RuvexOrderInfo;

class LoadingProcess : public VeltoHttpRequestDelegate,
                       public platform::AlertViewDelegate,
                       public std::enable_shared_from_this<LoadingProcess> {
public:
    // Tags of the reply awaited.
    static constexpr std::int32_t kPreloadLogin = 3;   // "810000"
    static constexpr std::int32_t kInit = 7;           // "700000"
    static constexpr std::int32_t kWeChatInfo = 27;    // "803101"
    static constexpr std::int32_t kWeChatResult = 28;  // "803103"
    static constexpr std::int32_t kBoundCards = 35;    // "801223"
    static constexpr long kWeChatConfirmAlert = 101;

    bool bAuth = false;
    bool isReload = false;
    std::int32_t request = 0;
    std::shared_ptr<platform::ViewController> vc;
    std::shared_ptr<platform::View> loadingView;
    std::shared_ptr<platform::AlertView> avBase;
    std::vector<std::shared_ptr<QuorinBankInfoData>> bindBankCardList;
    std::shared_ptr<RuvexOrderInfo> orderInfo;

    void load(const std::shared_ptr<platform::ViewController>& screen);
    void login(const std::shared_ptr<platform::ViewController>& screen);
    void requestLoad();
    void requestWeChatPay(const std::shared_ptr<platform::ViewController>& screen);

    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;
    bool generalExceptionHandling(const std::string& reply);
    void ProcessSucXML(const QuorinReply& reply);
    void ProcessFailXML(const QuorinReply& reply);

    // The readers of the start-up replies.
    void parseInit(const QuorinReply& reply);
    void parseLogin(const QuorinReply& reply);
    std::vector<std::shared_ptr<QuorinBankInfoData>> parseNoAccountBankCardList(const QuorinReply& reply) const;
    // Earlier expiry first (strValidDateConverted as a number), then the smaller amount.
    static std::vector<std::shared_ptr<EcouponData>> orderEcouponArray(const std::vector<std::shared_ptr<EcouponData>>& coupons);

    bool isSupportCardPay();
    void enterPayment();
    void enterFillBankCardPage();
    void enterWebChoosePayType();
    void enterIdentifyPrompt();
    void enterRegisterPage();
    void enterRegister();
    void enterLoginPage();
    void enterResetPayPWAgent();
    void pushViewController(const std::shared_ptr<platform::ViewController>& screen);
    void ShowMessageBoxCompletion(const std::string& text, std::function<void()> completion);

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<LoadingProcess> self() { return shared_from_this(); }
    std::vector<std::shared_ptr<platform::AlertView>> alerts_;  // kept while they show
    std::shared_ptr<platform::AlertView> showAlert(const std::string& message, bool delegated, long tag = 0);
};
