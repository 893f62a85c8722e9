#pragma once
// The new pay password of a change in the wallet mode, after the old one was
// proved: sent as a reset of type 0, and on success the wallet mode ends.
// Built in code.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/Account/Wallet/RuvexVesquinViewController.h"
#include "QuorinPlugIn/Account/Wallet/VesquinPasswordPanel.h"
#include "QuorinPlugIn/base/RuvexTextFieldView.h"

namespace platform {
class TextView;
}

class RuvexResetpasswordController : public RuvexVesquinViewController, public RuvexTextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexResetpasswordController";
    static constexpr const char* kDone = "重置密码成功";
    static constexpr std::int32_t kRequestReset = 20;
    const char* className() const override { return kClassName; }

    std::int32_t aResetPWType() const { return aResetPWType_; }
    void setAResetPWType(std::int32_t type) { aResetPWType_ = type; }
    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }
    const VesquinPasswordPanel& panel() const { return panel_; }
    const std::shared_ptr<platform::TextView>& ruleText() const { return ruleText_; }
    const std::shared_ptr<platform::View>& VWsuccessful() const { return VWsuccessful_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void inits();
    void successful();
    void step(platform::Control&);
    void determine(platform::Control&) {}
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::int32_t aResetPWType_ = 0;
    bool isFromInit_ = false;
    VesquinPasswordPanel panel_;
    std::shared_ptr<platform::TextView> ruleText_;
    std::shared_ptr<platform::View> VWsuccessful_;
};
