#pragma once
// One card of the card gateway: a bank that a mobile number without a wallet
// account may pay with, or a card bound to such a number. Owned by whoever
// holds it; shared, not copied, between lists and the session.
#include <cstdint>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct QuorinBankInfoData : ObjectConvertible {
    std::string strBankNO;
    std::string strBankCardLast4;
    std::string strBankCardNumber;
    std::string strBankName;
    std::string strBankAgreementCode;
    std::string strSignFlag;
    std::string strBankCardType;      // "0" debit, "1" credit
    std::string strBankCardTypeName;  // "储蓄卡", "信用卡" or empty
    std::string strSMSType;
    std::string strBindType;
    std::string strSignValidTime;
    std::string strPayLimit;
    std::string strBankMobileNo;
    std::string strSIGNEXPDT;  // "0"/empty not asked, "1" in clear, "2" encrypted
    std::string strSIGNCVV;
    std::string strValidTimeEncrypted;
    std::string strCVV2Encrypted;
    std::string strBankIconUrl;
    bool bIsDefautBankCard = false;
    bool bIsBankCardBound = false;
    bool bIsClientBankCard = false;
    bool bLargeMoneyRoute = false;
    bool bLargeMoneyNeedUpgrade = false;
    bool bLargeMoneyNeedProvince = false;
    bool bLargeMoneyNeedCity = false;
    std::uint64_t nLargeMoneyAmountLimit = 0;  // fen

    // Its fields under their property names.
    platform::Value encodedQuorinBankInfoData() const { return ObjectConvertTools::getObjectData(*this); }
    void declaredProperties(ObjectProperties& out) const override;
};
