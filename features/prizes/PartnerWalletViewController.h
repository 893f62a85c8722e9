#pragma once
// The change account's functions as a partner messenger offers them: one
// button per function of the payment plug-in's wallet mode. A tap hands the
// plug-in the signed-in number's envelope and opens that function; the
// mode's end screens come back here. The screen offers the entry and nothing
// more.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "shell/PelixBaseViewController.h"

namespace platform {
class Button;
class Control;
}  // namespace platform
struct RuvexEnvelopeModel;

class PartnerWalletViewController : public PelixBaseViewController, public QuorinInterfaceDelegate {
public:
    static constexpr const char* kClassName = "PartnerWalletViewController";
    const char* className() const override { return kClassName; }

    // The wallet mode's functions, in the order the buttons show them.
    enum class Function { Open, ChangePassword, ResetPassword, Cards, TopUp, Withdraw, BindCard };
    struct Entry {
        Function function;
        const char* title;
    };
    static const std::vector<Entry>& entries();

    void viewDidLoad() override;
    // The button of a function, or nothing before the view loads.
    std::shared_ptr<platform::Button> button(Function function) const;
    // The envelope a function hands over for the signed-in number: the
    // partner's merchant number, the user's token, the request time and their
    // signature under the merchant key.
    static std::shared_ptr<RuvexEnvelopeModel> envelopeFor(Function function);
    void open(Function function);

    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;

private:
    void tapped(platform::Control& control);

    std::vector<std::shared_ptr<platform::Button>> buttons_;
};
