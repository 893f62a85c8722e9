#pragma once
// The module's video home. Its back action leaves the module: it pops the
// host's stack straight back to the screen the module was started from.
#include <string>

#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/ViewController.h"

class MainViewController : public platform::ViewController, public UIViewControllerTelvix {
public:
    static constexpr const char* kClassName = "MainViewController";
    // The navigation bar's subview that the home may add; leaving removes it.
    static constexpr long kBarDecorationTag = 10000;

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }

    void backButtonTapped() override;

private:
    std::string phoneNumber_;
};
