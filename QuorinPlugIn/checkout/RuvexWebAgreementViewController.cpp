#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"

#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/web/WebView.h"

std::string RuvexWebAgreementViewController::portalURL(const std::string& path) {
    return "https://" + platform::Settings::shared().string("quorin.portal_host") + path;
}

std::string RuvexWebAgreementViewController::payWebURL(const std::string& path) {
    return "https://" + platform::Settings::shared().string("quorin.pay_web_host") + path;
}

void RuvexWebAgreementViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("webViewAgreement", webViewAgreement_);
}

void RuvexWebAgreementViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    if (isLoginHelp_) {
        CreatePayNavWithTitle("DovraZendal");
        showLoginhelp();
    } else if (isPayHelp_) {
        CreatePayNavWithTitle("帮助");
        ReplaceLeftTarget(&RuvexWebAgreementViewController::actionNavBack);
        showLoginhelp();
    } else {
        CreatePayNavWithTitle("Zendal业务用户服务协议");
        showRegisterAgreement();
    }
}

void RuvexWebAgreementViewController::showRegisterAgreement() {
    if (auto web = webViewAgreement()) web->loadRequest(platform::URLRequest::requestWithURL(portalURL(kAgreementPath)));
}

void RuvexWebAgreementViewController::showLoginhelp() {
    if (auto web = webViewAgreement()) web->loadRequest(platform::URLRequest::requestWithURL(payWebURL(kPayHelpPath)));
}

void RuvexWebAgreementViewController::actionNavBack() { dismissViewControllerAnimatedCompletion(true); }

namespace {
const platform::RegisterViewController<RuvexWebAgreementViewController> registeredRuvexWebAgreementViewController(
    RuvexWebAgreementViewController::kClassName);
}
