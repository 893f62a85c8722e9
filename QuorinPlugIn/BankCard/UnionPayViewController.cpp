#include "QuorinPlugIn/BankCard/UnionPayViewController.h"

#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/web/WebView.h"

void UnionPayViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("webView", webView_);
}

void UnionPayViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    if (auto web = webView()) {
        web->setScalesPageToFit(true);
        web->loadRequest(
            platform::URLRequest::requestWithURL(RuvexWebAgreementViewController::payWebURL(kAgreementPath)));
    }
}

namespace {
const platform::RegisterViewController<UnionPayViewController> registeredUnionPayViewController(
    UnionPayViewController::kClassName);
}
