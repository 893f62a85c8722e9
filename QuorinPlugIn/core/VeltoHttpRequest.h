#pragma once
// The payment plug-in's one request sender. Every server operation builds
// the BODY of its message and hands it, with its transaction code, to the
// common sender, which completes the header from the template, signs, shows
// the loading window and posts it. Outcomes go to the delegate of the latest
// send (held strongly until the next send, or until its payment run ends).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "QuorinPlugIn/core/VeltoXMLTemplate.h"

struct FilloutQuorinBankInfoData;
struct KVAddBankInfoModel;
struct QuorinBankInfoData;
struct RuvexBankInfoData;
struct WCYMRequestParameter;
class QuorinHttpRequest;

class VeltoHttpRequest : public VeltoHttpRequestDelegate, public std::enable_shared_from_this<VeltoHttpRequest> {
public:
    using Delegate = std::shared_ptr<VeltoHttpRequestDelegate>;

    // The shared sender; the first call builds its template.
    static std::shared_ptr<VeltoHttpRequest> sharedClient();

    // Builds the template from the session and the device now: the current
    // and the clean template both.
    void initXMLTemplate();
    // The common sender.
    void requestServiceInterfaceXmlBodyIsHideLoadingDelegate(const std::string& code, const std::string& body,
                                                             bool hideLoading, Delegate delegate);
    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;

    // Login, registration, order and password-free limit.
    void requestPreLoadNewLogin(Delegate delegate);
    void requestGroupNetLogin(Delegate delegate);
    void requestLogin(Delegate delegate);
    void requestRegisterPayPasswordLoginPasswordWithDelegate(const std::string& mobileNo, const std::string& payPassword,
                                                             const std::string& loginPassword, Delegate delegate);
    void requestRegisterWithDelegate(const std::string& mobileNo, Delegate delegate);
    void requestOrder(Delegate delegate);
    void requestNoPassword(Delegate delegate);

    // Bank cards and card payment.
    void requestBankList(Delegate delegate);
    void requestWGQuickBankList(Delegate delegate);
    void checkBankCardAgreement(Delegate delegate);
    void validateBankCard(Delegate delegate);
    void validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(Delegate delegate, const std::string& cardNumber,
                                                                   const std::string& quickCheckType,
                                                                   const std::string& quickDetail);
    void validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(Delegate delegate, const std::string& cardNumber,
                                                                         const std::string& mobileNumber,
                                                                         const std::string& quickCheckType,
                                                                         const std::string& quickDetail);
    void requestBankKey(Delegate delegate);
    void requestPayWithDelegate(const std::string& smsCode, Delegate delegate);
    void requestPayWithoutSMSSignFlagWcymFlag(Delegate delegate, const std::string& signFlag, const std::string& wcymFlag);

    // Start-up, account check and WeChat pay.
    void requestInitWithDelegate(Delegate delegate);
    void requestNoAccountBindBankCardWithDelegate(Delegate delegate);
    void requestIsHasRegisterWithDelegate(Delegate delegate);
    void requestWeChatPayInfoWithDelegate(Delegate delegate);
    void requestWeChatPayResultWithDelegate(Delegate delegate);

    // Order payment. An order type outside 0 to 6 sends nothing.
    void requestDirectPayWithoutSMSDelegate(const std::shared_ptr<RuvexBankInfoData>& card, Delegate delegate);
    void requestAccountOrderPayAccountWCYMRequestParameterDelegate(const std::shared_ptr<RuvexBankInfoData>& card,
                                                                   const std::shared_ptr<WCYMRequestParameter>& flags,
                                                                   Delegate delegate);
    void requestBankParameterBankInfo(Delegate delegate, const KVAddBankInfoModel& model);

    // SMS codes and identity check.
    void requestSMS(Delegate delegate);
    void requestAccountSMSWithDelegate(const QuorinBankInfoData& card, Delegate delegate);
    void requestAccountSMSDelegate(const RuvexBankInfoData& card, Delegate delegate);
    void requestGatewaySMSOprMarkDelegate(const FilloutQuorinBankInfoData& card, const std::string& oprMark,
                                          Delegate delegate);
    void requestSMSByTypeWithDelegate(std::int32_t useType, Delegate delegate);
    void requestIdentifySMSCode(Delegate delegate);
    void requestIdentifyWithDelegate(const std::string& smsCode, Delegate delegate);
    void requestCheckSMSResultWithDelegate(const std::string& bankMobileNo, Delegate delegate);

    // Pay-password check and reset.
    void checkPayPWDelegate(const std::string& password, Delegate delegate);
    void checkPayPWMobileNoDelegate(const std::string& password, const std::string& mobileNo, Delegate delegate);
    void requestResetPWCheck(Delegate delegate);
    void requestPWMobileSMSCode(Delegate delegate);
    void requestResetPWPasswordWithDelegate(std::int32_t resetType, const std::string& password, Delegate delegate);
    void requestQuorinDirectResetPWPasswordWithDelegate(std::int32_t resetType, const std::string& password,
                                                        Delegate delegate);

    // Card unbinding, bank information and feedback.
    void requestUnwrapWGKJorNoAccountWCYMWithDelegate(const RuvexBankInfoData& card, Delegate delegate);
    void requestUnwrapWGKJorNoAccountWCYMWithDelegate(const QuorinBankInfoData& card, Delegate delegate);
    void requestUnwrapKJorAccountWCYMWithDelegate(const RuvexBankInfoData& card, Delegate delegate);
    void requestCanBindBankListIsWCYM(Delegate delegate, bool wcym);
    void requestBankReservedInfoWithCardNumberPhoneNumberDelegate(const std::string& cardNumber,
                                                                  const std::string& phoneNumber, Delegate delegate);
    void requestBankQuotas(Delegate delegate);
    void requestOrderResultOrderNoOrderCreateDate(Delegate delegate, const std::string& orderNo,
                                                  const std::string& createDate);
    void startUploadFeedBackMessageWithDelegate(const std::string& text, Delegate delegate);

    // The current and the clean template, open slots as their words.
    std::string strXMLTemplate() const { return current_.text(); }
    std::string strXMLTemplateBackup() const { return clean_.text(); }
    // The request of the latest send and its delegate.
    const std::shared_ptr<QuorinHttpRequest>& request() const { return request_; }
    const Delegate& delegate() const { return delegate_; }
    // The payment run has ended: the sender lets go of its last screen, which
    // would otherwise live on (its clocks running) until the next run sends,
    // and the slots the run fixed on the message (number, session) open again.
    static void runEnded();

    // The plug-in server's origin: "https://" host ":" port (settings).
    static std::string serverOrigin();

private:
    struct Key {};

public:
    explicit VeltoHttpRequest(Key) {}

private:
    // Fixes the header number (or session id) on the current template, or on
    // a fresh copy of the clean one.
    void fixOnCurrent(const std::string& slot, const std::string& value);
    void fixOnClean(const std::string& slot, const std::string& value);
    void send(const std::string& code, const std::string& body, Delegate delegate) {
        requestServiceInterfaceXmlBodyIsHideLoadingDelegate(code, body, false, std::move(delegate));
    }
    // The two pay requests' code and order-type block; false for types outside 0 to 6.
    static bool payCode(std::int32_t orderType, std::string& code);

    VeltoXMLTemplate current_;
    VeltoXMLTemplate clean_;
    std::shared_ptr<QuorinHttpRequest> request_;
    Delegate delegate_;
};
