#pragma once
// A web page of the wallet service inside the wallet's navigation: a back
// button that walks the page history, a close button that leaves, a spinner
// while a page loads, and words over the page when it could not be loaded.
// Only HTTPS pages of the hosts in "wallet.web_hosts" load; ".zip" addresses
// from them go to the system instead.
#include <memory>
#include <optional>
#include <string>

#include "ZqvLib/ZendalBaseViewController.h"
#include "platform/ui/web/WebView.h"

namespace platform {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace platform

class FvnWebViewController : public ZendalBaseViewController, public platform::WebViewDelegate {
public:
    const char* className() const override { return "FvnWebViewController"; }

    const std::string& targetUrl() const { return targetUrl_; }
    void setTargetUrl(std::string url) { targetUrl_ = std::move(url); }
    using platform::ViewController::setTitle;
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    std::shared_ptr<platform::ViewController> sourceVC() const { return sourceController(); }
    void setSourceVC(const std::shared_ptr<platform::ViewController>& source) { setSourceController(source); }

    const std::shared_ptr<platform::WebView>& webview() const { return webview_; }
    const std::shared_ptr<platform::Label>& lbTitle() const { return lbTitle_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& juhua() const { return juhua_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return close_; }
    const std::shared_ptr<platform::Button>& backButton() const { return back_; }
    // Shown over the unchanged page while the last load failed.
    const std::shared_ptr<platform::Label>& failureLabel() const { return failureLabel_; }
    // An HTTPS address on one of the wallet's web hosts.
    static bool isWalletAddress(const std::string& url);

    void viewDidLoad() override;
    bool webViewShouldStartLoadWithRequestNavigationType(platform::WebView& view, const platform::URLRequest& request,
                                                         platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::Error&, const std::string&) override;

    void goback(platform::Control&);
    void closeButtonTouch(platform::Control&) { returnTo(sourceVC()); }
    void clickedCloseItem(platform::Control&) { returnTo(sourceVC()); }

private:
    std::string targetUrl_;
    std::optional<std::string> title_;
    std::shared_ptr<platform::WebView> webview_;
    std::shared_ptr<platform::Label> lbTitle_, failureLabel_;
    std::shared_ptr<platform::ActivityIndicatorView> juhua_;
    std::shared_ptr<platform::Button> close_, back_;
};
