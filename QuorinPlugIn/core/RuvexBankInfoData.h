#pragma once
// One bank card of the user, or one bank the account may bind. The session,
// the checkout and the request builders share one instance, not copies.
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

class QuorinReply;

struct RuvexBankInfoData : ObjectConvertible {
    std::string strBankNO;
    std::string strBankName;
    std::string strBankCardNumber;
    std::string strBankCardLast4;
    std::string strBankAgreementType;  // "0" quick-pay agreement, "1" no magnetic stripe with password
    std::string strBankAgreementCode;
    std::string strBankCardType;       // "0" debit, "1" credit
    std::string strBankCardTypeName;
    std::string strBindType;           // "0" card link, "5" quick pay
    std::string strBankMobileNo;
    std::string strValidTime;          // "MM/YY"; sent without "/"
    std::string strCVV2;
    bool bIsBankCardBound = false;
    bool bIsDefautBankCard = false;
    bool bIsClientBankCard = false;
    std::string strOwnerName;
    std::string strOwnerIDNO;
    std::string operationMark;         // "2" bound, "3" entered new
    bool isShowProvince = false;
    bool isShowCity = false;
    bool isShowBankInfo = false;
    bool isShowOwnerName = false;
    bool isShowOwnerIDNO = false;
    bool isModifyUserInfo = false;
    bool isShowBankMobileNo = false;
    bool isShowEXPDT = false;
    bool isShowCVV2 = false;
    bool isShowFolvaneAgreement = false;
    bool isSupportWCYM = false;
    bool isCompleteInformation = false;
    bool isDisable = false;
    std::string strBankCardNoEncrypted;
    std::string strBankCardorder;

    // One card record of a login reply: a quick-pay record "QPREC" (bound
    // when its BINDFLAG reads 0; only a bound card carries its last digits,
    // agreement, bank mobile and default flag) or a no-account record
    // "NCUREC" (agreement type "1"). Children by name, the first of a name.
    using Record = std::map<std::string, std::string>;
    static std::shared_ptr<RuvexBankInfoData> fromQuickPayRecord(const Record& record);
    static std::shared_ptr<RuvexBankInfoData> fromNoAccountRecord(const Record& record);
    // The cards of a login reply, in reply order: the bound quick-pay cards
    // (debit only for order types 3 and 5) then the no-account cards, and the
    // banks still to bind; `chosen` becomes the last bound default card, if any.
    struct LoginCards {
        std::vector<std::shared_ptr<RuvexBankInfoData>> bound, supported;
    };
    static LoginCards loginCards(const QuorinReply& reply, std::int32_t orderType,
                                 std::shared_ptr<RuvexBankInfoData>& chosen);

    // The fields a card-parameter reply (801570) fills; the card type's name
    // follows a known type.
    void readBankParameter(const QuorinReply& reply);

    // A multi-line debugging text of every field.
    std::string description() const;
    void declaredProperties(ObjectProperties& out) const override;
};
