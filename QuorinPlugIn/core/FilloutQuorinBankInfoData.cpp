/*
 * Builds a card record from a card that is already bound and lists a record's fields by name. The
 * bank and card details come from the bound card, the holder's name and ID number from the caller.
 * What the card does not supply keeps its default, so later steps find those fields empty or
 * false.
 */
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"

#include "QuorinPlugIn/core/RuvexBankInfoData.h"

std::shared_ptr<FilloutQuorinBankInfoData> FilloutQuorinBankInfoData::fromBoundCard(const RuvexBankInfoData& card,
                                                                                    const std::string& holderName,
                                                                                    const std::string& holderIdNo) {
    auto data = std::make_shared<FilloutQuorinBankInfoData>();
    data->strMobileNumber = card.strBankMobileNo;
    data->strBankName = card.strBankName;
    data->strBindType = card.strBindType;
    data->strBankCardType = card.strBankCardType;
    data->strBankCardTypeName = card.strBankCardTypeName;
    data->strBankNO = card.strBankNO;
    // The same value changes its name here: the card's agreement code is the record's agreement
    // number.
    data->strBankAgreementNo = card.strBankAgreementCode;
    data->strName = holderName;
    data->strIdCard = holderIdNo;
    // Set by hand because strBankCardNumber stays empty for a bound card, as do the validity and
    // CVV2 texts.
    data->bIsBankCardNumberBound = true;
    return data;
}

// Each name repeats its member's spelling, "Mobie" included; renaming a member does not change the
// text given out.
void FilloutQuorinBankInfoData::declaredProperties(ObjectProperties& out) const {
    out.add("strBankNO", strBankNO);
    out.add("strBankPublicKey", strBankPublicKey);
    out.add("strBankName", strBankName);
    out.add("strBankCardType", strBankCardType);
    out.add("strBankCardTypeName", strBankCardTypeName);
    out.add("strBankCardNumber", strBankCardNumber);
    out.add("bIsBankCardNumberBound", bIsBankCardNumberBound);
    out.add("strBankAgreementNo", strBankAgreementNo);
    out.add("strMobileNumber", strMobileNumber);
    out.add("strName", strName);
    out.add("strValidMonthAndYear", strValidMonthAndYear);
    out.add("strIdCard", strIdCard);
    out.add("strCVV2", strCVV2);
    out.add("bHasCVV2", bHasCVV2);
    out.add("bHasEXPDT", bHasEXPDT);
    out.add("strSIGNEXPDT", strSIGNEXPDT);
    out.add("strSIGNCVV", strSIGNCVV);
    out.add("strValidTimeEncrypted", strValidTimeEncrypted);
    out.add("strCVV2Encrypted", strCVV2Encrypted);
    out.add("strSMSType", strSMSType);
    out.add("strSignFlag", strSignFlag);
    out.add("strBindType", strBindType);
    out.add("isCheckBankMobieNumber", isCheckBankMobieNumber);
    out.add("isModifyUserInfo", isModifyUserInfo);
}
