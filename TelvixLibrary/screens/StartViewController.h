#pragma once
// The module's first screen: a full-screen start image while the device
// registers, the boot switches arrive and the user signs in with the IPTV
// platform; 3 seconds after the switches it hands over to the video home.
// It alone reads the module's stored identity back.
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ImageView;
}

class StartViewController : public platform::ViewController,
                            public UIViewControllerTelvix,
                            public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "StartViewController";
    static constexpr const char* kGetJidPath = "/Kwandel-ms-facade/getJid";
    static constexpr const char* kFallbackImage = "beijing.jpg";
    static constexpr double kHandOverDelay = 3.0;

    ~StartViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // Shown again after the hand-over, it is only the start image: it returns to the host.
    void viewDidAppear(bool animated) override;

    const std::optional<std::string>& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::optional<std::string> number) { phoneNumber_ = std::move(number); }
    const std::shared_ptr<platform::ImageView>& backGroudImageView() const { return backGroudImageView_; }

    void loadLoginData();
    void anonymousUserLogin();
    void getJidInfo();
    void loadMainVC();

    void bootComplete();
    void bootErrorComplete();
    void loginErrorComplete();

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    void showImageAt(std::vector<std::string> addresses);
    void showFallbackImage();

    std::optional<std::string> phoneNumber_;
    std::shared_ptr<platform::ImageView> backGroudImageView_;
    bool handedOver_ = false;
};
