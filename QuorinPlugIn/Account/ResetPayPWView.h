#pragma once
// The new pay password typed twice, with a switch that shows both entries in
// clear. It tells its host after every edit whether both entries are
// complete (six characters), and passes the fields' begin and end of editing
// on to it.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Switch;
}

// The host of a ResetPayPWView: it hears the fields and whether both are complete.
class EnableDelegate : public platform::TextFieldDelegate {
public:
    virtual void isPayPWViewEnabled(bool /*enabled*/) {}
};

class ResetPayPWView : public platform::View, public platform::InterfaceBindable, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPWView";
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    std::shared_ptr<platform::TextField> tfPayPW0() const { return tfPayPW0_.lock(); }
    std::shared_ptr<platform::TextField> tfPayPW1() const { return tfPayPW1_.lock(); }
    std::shared_ptr<platform::Switch> swShowPayPW() const { return swShowPayPW_.lock(); }
    void setEnableDelegate(std::weak_ptr<EnableDelegate> host) { enableDelegate_ = std::move(host); }
    bool isLoginPswValid() const { return isLoginPswValid_; }
    bool isPayPswValid() const { return isPayPswValid_; }
    // Both fields report to this view.
    void adoptFields();

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

private:
    std::weak_ptr<platform::TextField> tfPayPW0_, tfPayPW1_;
    std::weak_ptr<platform::Switch> swShowPayPW_;
    std::weak_ptr<EnableDelegate> enableDelegate_;
    bool isLoginPswValid_ = false;
    bool isPayPswValid_ = false;
};
