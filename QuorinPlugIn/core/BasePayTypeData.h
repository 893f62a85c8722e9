#pragma once
// One row of the native checkout's pay-type list. The kinds are type tags:
// the lists test a row's kind to decide what choosing it does.
#include <memory>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"

struct BasePayTypeData : ObjectConvertible {
    std::string mainTitle;
    std::string subhead;
    std::string strImage;
    bool isDisable = false;
    bool isSelect = false;
    std::string strName;
    std::string strBankAgreementType;
    std::string strBankCardNumber;
    std::string strBankAgreementCode;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("mainTitle", mainTitle);
        out.add("subhead", subhead);
        out.add("strImage", strImage);
        out.add("isDisable", isDisable);
        out.add("isSelect", isSelect);
        out.add("strName", strName);
        out.add("strBankAgreementType", strBankAgreementType);
        out.add("strBankCardNumber", strBankCardNumber);
        out.add("strBankAgreementCode", strBankAgreementCode);
    }
};

// The account balance.
struct AccountPayTypeData : BasePayTypeData {
    void declaredProperties(ObjectProperties&) const override {}
};

// One bound card.
struct BankPayTypeData : BasePayTypeData {
    std::shared_ptr<RuvexBankInfoData> bankCardSel;
    void declaredProperties(ObjectProperties& out) const override { out.add("bankCardSel", bankCardSel); }
};

// The wealth-fund balance.
struct RuvexWalletPayTypeData : BasePayTypeData {
    void declaredProperties(ObjectProperties&) const override {}
};

// The e-coupons.
struct EcouponPayTypeData : BasePayTypeData {
    void declaredProperties(ObjectProperties&) const override {}
};

// Pay with a new card.
struct MoreBankPayTypeData : BasePayTypeData {
    void declaredProperties(ObjectProperties&) const override {}
};
