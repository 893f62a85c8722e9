#pragma once
// The wallet mode's navigator for a host application: one operation per
// function, each opening that function's first screen on the host's
// navigation (pushed, or presented in a navigation of its own). A function
// opens only once the server has accepted the visit's envelope. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}
class RuvexVesquinCheckAgent;

class RuvexVesquinManagement {
public:
    static std::shared_ptr<RuvexVesquinManagement> getInstane();

    void enterRegisterZendalAccount();
    void enterModifyPayPassword();
    void enterResetPayPassword();
    void enterBankCardManagement();
    void enterVesquinPayRedEnvelope() {}
    void enterVesquinRecharge();
    void enterVesquinCash();
    void enterVesquinTiedcard();
    void pushViewController(const std::shared_ptr<platform::ViewController>& screen);
    // The card-binding form as the wallet's add-card openers show it: from a
    // dialog, for the add-card page, in mark type 1.
    static std::shared_ptr<platform::ViewController> cardBindingForm();

private:
    struct Key {};

public:
    explicit RuvexVesquinManagement(Key) {}

private:
    // Shows the made screen once the envelope is accepted.
    void open(std::function<std::shared_ptr<platform::ViewController>()> make);
    void openPasswordCheck(std::int64_t mode);

    std::shared_ptr<RuvexVesquinCheckAgent> agent_;
};
