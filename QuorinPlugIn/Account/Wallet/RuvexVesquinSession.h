#pragma once
// The wallet mode's state for one visit, beside the plug-in's Session. The
// pay password lives here in memory only, until clear().
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"

struct RuvexBankInfoData;

class RuvexVesquinSession {
public:
    // The current state, made when there is none; creation is serialised.
    static std::shared_ptr<RuvexVesquinSession> Instance();
    // Drops the current state (whichever object receives it); the next
    // Instance() starts empty.
    void clear();

    const std::shared_ptr<RuvexEnvelopeModel>& modelEnvelope() const { return modelEnvelope_; }
    void setModelEnvelope(std::shared_ptr<RuvexEnvelopeModel> envelope) { modelEnvelope_ = std::move(envelope); }
    std::int32_t functionType() const { return functionType_; }
    void setFunctionType(std::int32_t type) { functionType_ = type; }
    const std::string& PayWay() const { return payWay_; }
    void setPayWay(std::string password) { payWay_ = std::move(password); }
    const std::string& Verification() const { return verification_; }
    void setVerification(std::string code) { verification_ = std::move(code); }
    const std::string& rechargeAmount() const { return rechargeAmount_; }
    void setRechargeAmount(std::string amount) { rechargeAmount_ = std::move(amount); }
    const std::string& cashAmount() const { return cashAmount_; }
    void setCashAmount(std::string amount) { cashAmount_ = std::move(amount); }
    const std::string& strDefaultPayWay() const { return strDefaultPayWay_; }
    void setStrDefaultPayWay(std::string way) { strDefaultPayWay_ = std::move(way); }
    const std::shared_ptr<RuvexBankInfoData>& selectBankCard() const { return selectBankCard_; }
    void setSelectBankCard(std::shared_ptr<RuvexBankInfoData> card) { selectBankCard_ = std::move(card); }
    // Whether the server accepted this visit's envelope (its token check).
    bool isEnvelopeChecked() const { return isEnvelopeChecked_; }
    void setIsEnvelopeChecked(bool checked) { isEnvelopeChecked_ = checked; }

private:
    std::shared_ptr<RuvexEnvelopeModel> modelEnvelope_;
    std::int32_t functionType_ = 0;
    std::string payWay_, verification_, rechargeAmount_, cashAmount_, strDefaultPayWay_;
    std::shared_ptr<RuvexBankInfoData> selectBankCard_;
    bool isEnvelopeChecked_ = false;
};
