#include "QuorinPlugIn/Account/Wallet/RuvexCashResultViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void RuvexCashResultViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTextResult", lblTextResult_);
    c.outlet("lblCashAmount", lblCashAmount_);
    c.outlet("lblTextBank", lblTextBank_);
    c.outlet("lblCashBankName", lblCashBankName_);
    c.outlet("lblTextCardNo", lblTextCardNo_);
    c.outlet("lblCashCardNo", lblCashCardNo_);
    c.outlet("lblTextTime", lblTextTime_);
    c.outlet("lblFinishTime", lblFinishTime_);
    c.outlet("btnOK", btnOK_);
    c.action<&RuvexCashResultViewController::actionBtnOK>(this);
}

void RuvexCashResultViewController::viewDidLoad() {
    RuvexVesquinViewController::viewDidLoad();
    const bool topUp = intoPerfect_ == 1;
    if (auto line = lblTextResult()) {
        line->setText(topUp ? "充值成功!" : "提现成功!");
        line->setTextColor(platform::Color::rgb(19, 37, 46));
    }
    if (auto line = lblCashAmount()) line->setText(std::string(topUp ? "充值金额:" : "提现金额:") + amount_ + "元");
    if (auto line = lblCashBankName()) line->setText(bankCard_ ? bankCard_->strBankName : std::string());
    if (auto line = lblCashCardNo()) line->setText((bankCard_ ? bankCard_->strBankCardLast4 : std::string()) + "(后4位)");
    CreatePayNavWithTitle(topUp ? "零钱充值" : "零钱提现");
    for (const auto& caption : {lblTextBank_, lblTextCardNo_, lblTextTime_})
        if (auto label = caption.lock()) label->setTextColor(platform::Color::rgb(136, 136, 136));
    for (const auto& value : {lblCashBankName_, lblCashCardNo_, lblFinishTime_})
        if (auto label = value.lock()) label->setTextColor(platform::Color::rgb(51, 51, 51));
    if (auto ok = btnOK()) {
        ok->layer()->setCornerRadius(3);
        ok->setBackgroundColor(VesquinLook::kBlue);
    }
}

namespace {
const platform::RegisterViewController<RuvexCashResultViewController> registeredRuvexCashResultViewController(
    RuvexCashResultViewController::kClassName);
}
