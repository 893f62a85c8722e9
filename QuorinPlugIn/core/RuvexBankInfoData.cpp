#include "QuorinPlugIn/core/RuvexBankInfoData.h"

#include <cstdio>

#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"

namespace {

const char* const kLegend = "\t0不需要 1需要";

std::string entry(const std::string& label, const std::string& value) { return "<" + label + ":" + value + "\n>"; }
std::string flag(const std::string& label, bool value, const char* legend = kLegend) {
    return entry(label + legend, value ? "1" : "0");
}

using QuorinText::field;

}  // namespace

std::shared_ptr<RuvexBankInfoData> RuvexBankInfoData::fromQuickPayRecord(const Record& record) {
    auto card = std::make_shared<RuvexBankInfoData>();
    const bool isBound = QuorinText::unsignedValue(field(record, "BINDFLAG")) == 0;
    card->strBankNO = field(record, "BNKNO");
    card->strBankName = field(record, "BANKNAME");
    if (isBound) {
        card->strBankCardLast4 = field(record, "BNKNOLAST");
        card->strBankAgreementCode = field(record, "BNKAGRCD");
        card->strBankMobileNo = field(record, "BNKMBLNO");
        card->bIsDefautBankCard = QuorinText::flag(field(record, "DFTCRD"));
        card->strBankAgreementType = "0";
    }
    card->isShowEXPDT = QuorinText::flag(field(record, "SIGNEXPDT"));
    card->isShowCVV2 = QuorinText::flag(field(record, "SIGNCVV"));
    card->bIsClientBankCard = QuorinText::flag(field(record, "MCAKTFLAG"));
    card->strBindType = field(record, "BINDTYPE");
    card->strBankCardType = field(record, "CRDTYPE");
    card->bIsBankCardBound = isBound;
    card->strBankCardTypeName = card->strBankCardType == "0" ? "储蓄卡" : "信用卡";
    return card;
}

RuvexBankInfoData::LoginCards RuvexBankInfoData::loginCards(const QuorinReply& reply, std::int32_t orderType,
                                                           std::shared_ptr<RuvexBankInfoData>& chosen) {
    LoginCards out;
    for (const auto& record : reply.records("//ROOT/BODY/QPREC")) {
        auto card = fromQuickPayRecord(record);
        (card->bIsBankCardBound ? out.bound : out.supported).push_back(card);
    }
    if (orderType == 5 || orderType == 3)
        std::erase_if(out.bound, [](const auto& card) { return card->strBankCardType != "0"; });
    for (const auto& record : reply.records("//ROOT/BODY/NCUREC")) out.bound.push_back(fromNoAccountRecord(record));
    for (auto it = out.bound.rbegin(); it != out.bound.rend(); ++it)
        if ((*it)->bIsDefautBankCard) {
            chosen = *it;
            break;
        }
    return out;
}

std::shared_ptr<RuvexBankInfoData> RuvexBankInfoData::fromNoAccountRecord(const Record& record) {
    auto card = std::make_shared<RuvexBankInfoData>();
    card->strBankName = field(record, "CAPCORGNM");
    card->strBankMobileNo = field(record, "BNKMBLNO");
    card->strOwnerIDNO = field(record, "BNKIDNO");
    card->strOwnerName = field(record, "USRNCKNM");
    card->strBankNO = field(record, "CAPCORG");
    card->strBankCardType = field(record, "CRDTYPE");
    card->strBankCardNumber = field(record, "CAPCRDNO");
    const auto& number = card->strBankCardNumber;
    card->strBankCardLast4 = number.size() > 4 ? number.substr(number.size() - 4) : number;
    const auto& type = card->strBankCardType;
    card->strBankCardTypeName = type == "0" ? "储蓄卡" : type == "1" ? "信用卡" : "";
    card->strBankAgreementType = "1";
    return card;
}

std::string RuvexBankInfoData::description() const {
    char head[64];
    std::snprintf(head, sizeof head, "<RuvexBankInfoData,%p\n>,{", static_cast<const void*>(this));
    std::string out = head;
    out += entry("银行编号", strBankNO);
    out += entry("卡末4位", strBankCardLast4);
    out += entry("银行卡号", strBankCardNumber);
    out += entry("银行中文名", strBankName);
    out += entry("快捷签约协议号", strBankAgreementCode);
    out += entry("已绑定的卡类型  0:借记卡; 1:信用卡", strBankCardType);
    out += entry("卡类型中文描述", strBankCardTypeName);
    out += entry("绑定类型    0 卡通 5 快捷", strBindType) + "，";
    out += entry("银行预留手机号", strBankMobileNo) + "，";
    out += entry("信用卡时间", strValidTime) + "，";
    out += entry("信用卡CVV2", strCVV2) + "，";
    out += flag("是否默认绑定卡", bIsDefautBankCard) + ",";
    out += entry("后台返回的默认用户名", strOwnerName) + ",";
    out += entry("后台返回的默认持卡人身份证号", strOwnerIDNO) + ",";
    out += flag("开户省是否需要展示", isShowProvince, "\t0不需要 1需要 ") + ",";
    out += flag("开户市是否需要展示", isShowCity) + ",";
    out += flag("是否需要展示银行信息", isShowBankInfo) + ",,";
    out += flag("是否需要展示用户名", isShowOwnerName) + ",";
    out += flag("是否需要展示身份证", isShowOwnerIDNO) + ",";
    out += flag("是否可修改用户信息", isModifyUserInfo, "\t0:不可修改 1：可修改 ") + ",";
    out += flag("是否需要展示预留手机号", isShowBankMobileNo) + ",";
    out += flag("是否需要展示有效期", isShowEXPDT) + ",";
    out += flag("是否需要展示CVV2", isShowCVV2) + ",";
    out += flag("是否需要Folvane协议展示", isShowFolvaneAgreement) + ",";
    out += flag("是否需要走无磁有密", isSupportWCYM) + ",";
    out += flag("是否需要补全信息", isCompleteInformation) + ",";
    out += entry("银行协议类型（0：账户快捷协议，1：有账户无磁有密协议）: ", strBankAgreementType) + ",";
    out += entry("持卡人: ", strOwnerName) + ",";
    out += entry("持卡人的身份证号: ", strOwnerIDNO) + ",";
    out += std::string("<是否禁用:") + (isDisable ? "1" : "0") + ">";
    out += "}";
    return out;
}

void RuvexBankInfoData::declaredProperties(ObjectProperties& out) const {
    out.add("strBankNO", strBankNO);
    out.add("strBankName", strBankName);
    out.add("strBankCardNumber", strBankCardNumber);
    out.add("strBankCardLast4", strBankCardLast4);
    out.add("strBankAgreementType", strBankAgreementType);
    out.add("strBankAgreementCode", strBankAgreementCode);
    out.add("strBankCardType", strBankCardType);
    out.add("strBankCardTypeName", strBankCardTypeName);
    out.add("strBindType", strBindType);
    out.add("strBankMobileNo", strBankMobileNo);
    out.add("strValidTime", strValidTime);
    out.add("strCVV2", strCVV2);
    out.add("bIsBankCardBound", bIsBankCardBound);
    out.add("bIsDefautBankCard", bIsDefautBankCard);
    out.add("bIsClientBankCard", bIsClientBankCard);
    out.add("strOwnerName", strOwnerName);
    out.add("strOwnerIDNO", strOwnerIDNO);
    out.add("operationMark", operationMark);
    out.add("isShowProvince", isShowProvince);
    out.add("isShowCity", isShowCity);
    out.add("isShowBankInfo", isShowBankInfo);
    out.add("isShowOwnerName", isShowOwnerName);
    out.add("isShowOwnerIDNO", isShowOwnerIDNO);
    out.add("isModifyUserInfo", isModifyUserInfo);
    out.add("isShowBankMobileNo", isShowBankMobileNo);
    out.add("isShowEXPDT", isShowEXPDT);
    out.add("isShowCVV2", isShowCVV2);
    out.add("isShowFolvaneAgreement", isShowFolvaneAgreement);
    out.add("isSupportWCYM", isSupportWCYM);
    out.add("isCompleteInformation", isCompleteInformation);
    out.add("isDisable", isDisable);
    out.add("strBankCardNoEncrypted", strBankCardNoEncrypted);
    out.add("strBankCardorder", strBankCardorder);
}

void RuvexBankInfoData::readBankParameter(const QuorinReply& reply) {
    auto flag = [&](const char* name) { return QuorinText::flag(reply.body(name)); };
    isSupportWCYM = flag("NCUFLG");
    strBankCardType = reply.body("CRDTYPE");
    if (strBankCardType == "0") strBankCardTypeName = "储蓄卡";
    else if (strBankCardType == "1") strBankCardTypeName = "信用卡";
    strBankName = reply.body("BNKNM");
    strBankNO = reply.body("BNKNO");
    strOwnerName = reply.body("USRNM");
    strOwnerIDNO = reply.body("USRID");
    isShowBankInfo = flag("BNKINFFLG");
    isShowOwnerName = flag("USRNMFLG");
    isShowOwnerIDNO = flag("USRIDFLG");
    isModifyUserInfo = flag("USRUPDFLG");
    isShowBankMobileNo = flag("BNKMBLTYP");
    isShowEXPDT = flag("EXPDTTYP");
    isShowCVV2 = flag("CVV2TYP");
    isShowProvince = flag("CRDPROVTYP");
    isShowCity = flag("CRDCITYTYP");
    isShowFolvaneAgreement = flag("FUNARGTYP");
    isCompleteInformation = flag("COMPLETIONFLG");
    strBankMobileNo = reply.body("BNKMBLNO");
}
