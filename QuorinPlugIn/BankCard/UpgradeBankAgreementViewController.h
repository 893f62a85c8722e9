#pragma once
// The quick-pay upgrade agreement of the large-amount road; its text stands
// in the screen's interface file.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class UpgradeBankAgreementViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "UpgradeBankAgreementViewController";
    static constexpr const char* kTitle = "升级快捷支付服务协议";
    UpgradeBankAgreementViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
