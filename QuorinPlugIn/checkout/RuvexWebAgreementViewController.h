#pragma once
// The service agreement, or the pay help (from the login page's help button
// or, presented, from the checkout's), shown as web pages.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class WebView;
}

class RuvexWebAgreementViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexWebAgreementViewController";
    static constexpr const char* kAgreementPath = "/touchpad/common/touchpad_zfxy.html";
    static constexpr const char* kPayHelpPath = "/info/wap/client/menhu/payhelp_faq.html";
    RuvexWebAgreementViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool isLoginHelp() const { return isLoginHelp_; }
    void setIsLoginHelp(bool value) { isLoginHelp_ = value; }
    bool isPayHelp() const { return isPayHelp_; }
    void setIsPayHelp(bool value) { isPayHelp_ = value; }
    std::shared_ptr<platform::WebView> webViewAgreement() const { return webViewAgreement_.lock(); }

    void showRegisterAgreement();
    void showLoginhelp();
    // Closes the page where it was presented.
    void actionNavBack();

    // The pages' addresses: HTTPS on the operator portal's host and on the
    // payment product's web host (settings).
    static std::string portalURL(const std::string& path);
    static std::string payWebURL(const std::string& path);

private:
    std::weak_ptr<platform::WebView> webViewAgreement_;
    bool isLoginHelp_ = false;
    bool isPayHelp_ = false;
};
