#pragma once
// One row of the web-style checkout's pay-type list, and its kinds.
#include <memory>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"

struct RuvexModelBasePayType : ObjectConvertible {
    std::string mainTitle;
    std::string subhead;
    bool isDisable = false;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("mainTitle", mainTitle);
        out.add("subhead", subhead);
        out.add("isDisable", isDisable);
    }
};

// A bound card, or (without a card) paying with another card.
struct RuvexModelBankCardPay : RuvexModelBasePayType {
    std::shared_ptr<QuorinBankInfoData> bankCardSel;
    void declaredProperties(ObjectProperties& out) const override { out.add("bankCardSel", bankCardSel); }
};

// The wallet account row.
struct RuvexModelZendalPay : RuvexModelBasePayType {
    std::string mobileNumber;  // masked: first three digits, "****", the digits from the eighth on
    bool isShowRecommend = false;
    bool isOtherAccount = false;
    void declaredProperties(ObjectProperties& out) const override {
        out.add("mobileNumber", mobileNumber);
        out.add("isShowRecommend", isShowRecommend);
        out.add("isOtherAccount", isOtherAccount);
    }
};
