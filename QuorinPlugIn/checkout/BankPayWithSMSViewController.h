#pragma once
// A small page of the bank-card road: the SMS code with a 90-second
// count-down before another may be asked for. It sends no request itself.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Timer;
}  // namespace platform

class BankPayWithSMSViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "BankPayWithSMSViewController";
    BankPayWithSMSViewController() : RuvexBaseViewController(kClassName) {}
    ~BankPayWithSMSViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::shared_ptr<platform::TextField> tfSMS() const { return tfSMS_.lock(); }
    std::shared_ptr<platform::Button> btnRequireSMS() const { return btnRequireSMS_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }
    std::uint64_t nCountDown() const { return nCountDown_; }

    void StartCountDown();
    void CountDownAction();
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;

private:
    std::weak_ptr<platform::TextField> tfSMS_;
    std::weak_ptr<platform::Button> btnRequireSMS_, btnNext_;
    std::uint64_t nCountDown_ = 0;
    std::shared_ptr<platform::Timer> timerCountDown_;
};
