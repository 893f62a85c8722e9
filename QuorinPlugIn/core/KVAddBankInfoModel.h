#pragma once
// The input of the bank-parameter request for a card about to be used. The
// two amounts carry "str" in their names but are fen.
#include <cstdint>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct KVAddBankInfoModel : ObjectConvertible {
    std::string strBankNO;
    std::string strBankCardType;
    std::string strBankCardNumber;
    std::string strBankAgreementCode;
    std::string strOrderNo;
    std::uint64_t strOrderAmount = 0;
    std::uint64_t strSupAmountCosted = 0;
    std::string strOrderType;
    std::string operationMark;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("strBankNO", strBankNO);
        out.add("strBankCardType", strBankCardType);
        out.add("strBankCardNumber", strBankCardNumber);
        out.add("strBankAgreementCode", strBankAgreementCode);
        out.add("strOrderNo", strOrderNo);
        out.add("strOrderAmount", strOrderAmount);
        out.add("strSupAmountCosted", strSupAmountCosted);
        out.add("strOrderType", strOrderType);
        out.add("operationMark", operationMark);
    }
};
