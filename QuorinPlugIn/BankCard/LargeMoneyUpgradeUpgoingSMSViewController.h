#pragma once
// The upstream-SMS check of the large-amount upgrade. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

struct RuvexBankInfoData;

class LargeMoneyUpgradeUpgoingSMSViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "LargeMoneyUpgradeUpgoingSMSViewController";
    LargeMoneyUpgradeUpgoingSMSViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    const std::string& strSMSJRNNO() const { return strSMSJRNNO_; }
    void setStrSMSJRNNO(std::string value) { strSMSJRNNO_ = std::move(value); }
    const std::string& strSMSPort() const { return strSMSPort_; }
    void setStrSMSPort(std::string value) { strSMSPort_ = std::move(value); }
    const std::string& strSMSAnswerURL() const { return strSMSAnswerURL_; }
    void setStrSMSAnswerURL(std::string value) { strSMSAnswerURL_ = std::move(value); }
    const std::string& strBankMobileNo() const { return strBankMobileNo_; }
    void setStrBankMobileNo(std::string value) { strBankMobileNo_ = std::move(value); }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }

private:
    std::string strSMSJRNNO_{};
    std::string strSMSPort_{};
    std::string strSMSAnswerURL_{};
    std::string strBankMobileNo_{};
    bool isFromDialog_ = false;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
};
