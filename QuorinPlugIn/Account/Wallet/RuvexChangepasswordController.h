#pragma once
// The wallet mode's pay-password step, built in code, in four modes: 1 sets
// the first pay password of a new account (on to the SMS check), 2 proves
// the old one before a change, 3 and 4 confirm it before a top-up and a
// withdrawal. Modes 2 to 4 check the password with the server under the
// partner's number.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/Account/Wallet/VesquinPasswordPanel.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/base/RuvexTextFieldView.h"

class RuvexChangepasswordController : public RuvexBaseViewController, public RuvexTextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexChangepasswordController";
    static constexpr const char* kNotSix = "请输入6位密码！";
    static constexpr const char* kNoCardToWithdrawTo = "使用提现功能需要添加一张支持提现的储蓄卡";
    static constexpr std::int32_t kRequestCheck = 1;
    const char* className() const override { return kClassName; }

    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t mode) { intoPerfect_ = mode; }
    const VesquinPasswordPanel& panel() const { return panel_; }
    const std::shared_ptr<platform::AlertView>& noCardAlert() const { return noCardAlert_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void step(platform::Control&);
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::int64_t intoPerfect_ = 0;
    VesquinPasswordPanel panel_;
    std::shared_ptr<platform::AlertView> noCardAlert_;
};
