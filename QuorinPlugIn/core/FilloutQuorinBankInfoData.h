#pragma once
// The card data being entered for a card payment or binding, with the bank's
// demands for validity and CVV2 and the forms in which they are sent.
#include <memory>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct RuvexBankInfoData;

struct FilloutQuorinBankInfoData : ObjectConvertible {
    std::string strBankNO;
    std::string strBankPublicKey;  // QUICKPK: hex DER of the bank's RSA key
    std::string strBankName;
    std::string strBankCardType;
    std::string strBankCardTypeName;
    std::string strBankCardNumber;
    bool bIsBankCardNumberBound = false;
    std::string strBankAgreementNo;
    std::string strMobileNumber;   // reserved at the bank
    std::string strName;
    std::string strValidMonthAndYear;  // "MM/YY"
    std::string strIdCard;
    std::string strCVV2;
    bool bHasCVV2 = false;
    bool bHasEXPDT = false;
    std::string strSIGNEXPDT;
    std::string strSIGNCVV;
    std::string strValidTimeEncrypted;  // as sent (CRDEXPDT)
    std::string strCVV2Encrypted;       // as sent (CVV2)
    std::string strSMSType;
    std::string strSignFlag;
    std::string strBindType;
    bool isCheckBankMobieNumber = false;
    bool isModifyUserInfo = false;

    // A fresh record for a bound card: its mobile number, bank, bind and card
    // type and agreement code, the holder from the session.
    static std::shared_ptr<FilloutQuorinBankInfoData> fromBoundCard(const RuvexBankInfoData& card,
                                                                    const std::string& holderName,
                                                                    const std::string& holderIdNo);

    void declaredProperties(ObjectProperties& out) const override;
};
