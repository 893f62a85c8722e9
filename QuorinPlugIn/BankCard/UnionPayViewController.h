#pragma once
// The bank-card payment agreement, a page of the payment product's web host,
// linked from the card forms.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class WebView;
}

class UnionPayViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "UnionPayViewController";
    static constexpr const char* kTitle = "银行卡支付协议";
    static constexpr const char* kAgreementPath = "/info/wap/xy/bankPayAgree.html";
    UnionPayViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    std::shared_ptr<platform::WebView> webView() const { return webView_.lock(); }

private:
    std::weak_ptr<platform::WebView> webView_;
};
