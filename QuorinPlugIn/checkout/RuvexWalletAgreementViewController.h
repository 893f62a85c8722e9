#pragma once
// The wealth-fund service agreement, a web page. Nothing in the system opens it.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class WebView;
}

class RuvexWalletAgreementViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexWalletAgreementViewController";
    static constexpr const char* kPath = "/info/wap/client/fvnxy/fvnfwxy.html";
    RuvexWalletAgreementViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    std::shared_ptr<platform::WebView> webView() const { return webView_.lock(); }

private:
    std::weak_ptr<platform::WebView> webView_;
};
