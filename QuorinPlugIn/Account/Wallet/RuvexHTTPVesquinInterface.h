#pragma once
// The wallet mode's request sender, beside the core's: the same signed XML
// and reply format, with its own head (device id "QUORIN0007", user agent
// "Iphone"), its own path words by code, a fixed 30 s time-out, and no
// serial number at the start of the BODY. The calling screen receives the
// outcome itself; the sender keeps no request. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/core/VeltoHttpRequestDelegate.h"
#include "QuorinPlugIn/core/VeltoXMLTemplate.h"

class RuvexHTTPVesquinInterface {
public:
    using Delegate = std::shared_ptr<VeltoHttpRequestDelegate>;

    // The shared sender; the first call builds its template.
    static std::shared_ptr<RuvexHTTPVesquinInterface> sharedClient();
    // The template with the device id and version of the session now.
    void initXMLTemplate();

    // The partner token check of the envelope.
    void requestVesquinCheckToken(Delegate delegate);
    void requestVesquinInit(Delegate delegate);
    // Withdrawal of the session's cash amount to the selected card.
    void requestVesquinCash(Delegate delegate);
    // The verification before a top-up.
    void requestVesquinQuickVerificationMarkType(Delegate delegate, std::int64_t markType);
    // Top-up of the session's recharge amount from the selected card.
    void requestVesquinRecharge(Delegate delegate);
    void requestRedEnvelopePay(Delegate delegate);
    // The bound-card list.
    void requestBankCardListBankNoBankCardTypePayTypeBindType(Delegate delegate, const std::string& bankNo,
                                                              const std::string& bankCardType,
                                                              const std::string& payType, const std::string& bindType);
    void requestVesquinRedEnvelopePayBankList(Delegate delegate);
    void requestVesquinRegistered(Delegate delegate);
    void requestBankCardInfoMarkType(Delegate delegate, std::int64_t markType);
    void requestVesquinQuickSigning(Delegate delegate);
    // Unbinding of the selected card.
    void requestVesquinTermination(Delegate delegate);
    // The common send: `body` is the BODY's inner text as the builders write
    // it (values already escaped).
    void RequestDataFromSvrXMLDonotShowLoadingDelegate(const std::string& code, const std::string& body,
                                                       bool donotShowLoading, Delegate delegate);

    // The path word of a code: "CCLIIPS3", "CCLIIPS4" or "CCLIIPS1".
    static std::string pathWord(const std::string& code);

    // The template as built and its copy, open slots as their words.
    std::string strXMLTemplate() const { return template_.text(); }
    std::string strXMLTemplateBackup() const { return backup_.text(); }

private:
    struct Key {};

public:
    explicit RuvexHTTPVesquinInterface(Key) {}

private:
    void send(const std::string& code, const std::string& body, Delegate delegate) {
        RequestDataFromSvrXMLDonotShowLoadingDelegate(code, body, false, std::move(delegate));
    }

    VeltoXMLTemplate template_;
    VeltoXMLTemplate backup_;
};
