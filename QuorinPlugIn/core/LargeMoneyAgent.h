#pragma once
// Leads into the large-amount upgrade of a bank card: reads the reply of the
// payment SMS request and opens the ordinary SMS check or the upstream-SMS
// check, or the province and city choice before it. A base screen that is
// never shown.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class LargeMoneyAgent : public RuvexBaseViewController {
public:
    const char* className() const override { return "LargeMoneyAgent"; }

    bool bNewBankNo() const { return bNewBankNo_; }
    void setBNewBankNo(bool v) { bNewBankNo_ = v; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool v) { isFromDialog_ = v; }
    const std::string& strSMSAnswerURL() const { return strSMSAnswerURL_; }
    void setStrSMSAnswerURL(std::string v) { strSMSAnswerURL_ = std::move(v); }
    const std::string& strSMSPort() const { return strSMSPort_; }
    void setStrSMSPort(std::string v) { strSMSPort_ = std::move(v); }
    const std::string& strSMSJRNNO() const { return strSMSJRNNO_; }
    void setStrSMSJRNNO(std::string v) { strSMSJRNNO_ = std::move(v); }

    // Keeps the screen; sends nothing.
    void ShowVC(const std::shared_ptr<platform::ViewController>& vc) { vcBase_ = vc; }
    // Sends the payment SMS request with the agent as its delegate (the
    // sender keeps the agent until the reply).
    void requestUpgradeSMS();
    void ProcessSucXML(const QuorinReply& reply) override;

    void enterLargeMoneyProvinceChoose();
    void EnterSMSCheck();
    void EnterUpgoingSMSCheck();

private:
    void show(const std::shared_ptr<platform::ViewController>& screen);

    std::shared_ptr<platform::ViewController> vcBase_;
    bool bNewBankNo_ = false;
    bool isFromDialog_ = false;
    std::string strSMSAnswerURL_, strSMSPort_, strSMSJRNNO_;
};
