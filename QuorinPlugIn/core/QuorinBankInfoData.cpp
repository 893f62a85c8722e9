/*
 * Lists the card's fields by name for the generic object conversion that encodedQuorinBankInfoData
 * starts.
 */
#include "QuorinPlugIn/core/QuorinBankInfoData.h"

// Each key repeats its member's spelling, and the header promises fields under their property
// names, so renaming a member means changing its key too. A new member needs its own line here, or
// it never reaches the output.
void QuorinBankInfoData::declaredProperties(ObjectProperties& out) const {
    out.add("strBankNO", strBankNO);
    out.add("strBankCardLast4", strBankCardLast4);
    out.add("strBankCardNumber", strBankCardNumber);
    out.add("strBankName", strBankName);
    out.add("strBankAgreementCode", strBankAgreementCode);
    out.add("strSignFlag", strSignFlag);
    out.add("strBankCardType", strBankCardType);
    out.add("strBankCardTypeName", strBankCardTypeName);
    out.add("strSMSType", strSMSType);
    out.add("strBindType", strBindType);
    out.add("strSignValidTime", strSignValidTime);
    out.add("strPayLimit", strPayLimit);
    out.add("strBankMobileNo", strBankMobileNo);
    out.add("strSIGNEXPDT", strSIGNEXPDT);
    out.add("strSIGNCVV", strSIGNCVV);
    out.add("strValidTimeEncrypted", strValidTimeEncrypted);
    out.add("strCVV2Encrypted", strCVV2Encrypted);
    out.add("strBankIconUrl", strBankIconUrl);
    out.add("bIsDefautBankCard", bIsDefautBankCard);
    out.add("bIsBankCardBound", bIsBankCardBound);
    out.add("bIsClientBankCard", bIsClientBankCard);
    out.add("bLargeMoneyRoute", bLargeMoneyRoute);
    out.add("bLargeMoneyNeedUpgrade", bLargeMoneyNeedUpgrade);
    out.add("bLargeMoneyNeedProvince", bLargeMoneyNeedProvince);
    out.add("bLargeMoneyNeedCity", bLargeMoneyNeedCity);
    // Added as a whole number of fen, not as yuan text: a limit of 12.34 yuan goes out as 1234.
    out.add("nLargeMoneyAmountLimit", nLargeMoneyAmountLimit);
}
