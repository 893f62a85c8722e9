#include "QuorinPlugIn/checkout/RuvexWalletAgreementViewController.h"

#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/web/WebView.h"

void RuvexWalletAgreementViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("webView", webView_);
}

void RuvexWalletAgreementViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle("Folvane服务协议");
    if (auto web = webView())
        web->loadRequest(platform::URLRequest::requestWithURL(RuvexWebAgreementViewController::portalURL(kPath)));
}

namespace {
const platform::RegisterViewController<RuvexWalletAgreementViewController> registeredRuvexWalletAgreementViewController(
    RuvexWalletAgreementViewController::kClassName);
}
