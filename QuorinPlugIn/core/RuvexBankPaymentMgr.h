#pragma once
// Checks a bank card the user typed for a card payment ("801212") and leads
// on: the agreement check ("801222") and then the bank's SMS check or the
// card's reserved-information form, or the reserved-information query
// ("8020014") for a card paid without magnetic stripe. A base screen that
// must sit in a navigation stack: it pushes on its own.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

struct FilloutQuorinBankInfoData;

class RuvexBankPaymentMgr : public RuvexBaseViewController {
public:
    static constexpr std::int32_t kCheckBoth = 13;        // "801212" type "5"
    static constexpr std::int32_t kCheckCardPay = 24;     // "801212" type "1"
    static constexpr std::int32_t kCheckWCYM = 23;        // "801212" type "2"
    static constexpr std::int32_t kAgreement = 18;        // "801222"
    static constexpr std::int32_t kReservedInfo = 25;     // "8020014"
    static constexpr const char* kUnsupported = "暂不支持该银行卡";

    const char* className() const override { return "RuvexBankPaymentMgr"; }

    const std::shared_ptr<platform::AlertView>& alertView() const { return alertView_; }
    const std::shared_ptr<FilloutQuorinBankInfoData>& bankCard() const { return bankCard_; }
    void setBankCard(std::shared_ptr<FilloutQuorinBankInfoData> card) { bankCard_ = std::move(card); }

    void bankPayment(const std::shared_ptr<FilloutQuorinBankInfoData>&) {}
    void queryBankCardBin(const std::shared_ptr<FilloutQuorinBankInfoData>& card);
    void ProcessSucXML(const QuorinReply& reply) override;
    void enterGWSMSCheck();
    void EnterFilloutBankCardInfo();
    bool CheckIfHasEXPDT();
    bool CheckIfHasCVV2();

private:
    void sendAgreementCheck();
    void sendReservedInfoQuery();

    std::shared_ptr<platform::AlertView> alertView_;
    std::shared_ptr<FilloutQuorinBankInfoData> bankCard_;
};
