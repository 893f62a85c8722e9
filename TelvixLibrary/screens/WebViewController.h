#pragma once
// The module's plain web page: one address in a web view under the bar, a
// close button, a progress indicator while a page loads. It opens and
// navigates only to HTTPS pages on the hosts of "telvix.web_hosts".
#include <memory>
#include <string>

#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/web/WebView.h"

namespace platform {
class Control;
class ProgressHUD;
}  // namespace platform

class WebViewController : public platform::ViewController,
                          public platform::WebViewDelegate,
                          public UIViewControllerTelvix {
public:
    static constexpr const char* kClassName = "WebViewController";

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // Read once, when the view loads.
    const std::string& urlPath() const { return urlPath_; }
    void setUrlPath(std::string path) { urlPath_ = std::move(path); }
    const std::shared_ptr<platform::WebView>& contentWebview() const { return contentWebview_; }
    const std::shared_ptr<platform::ProgressHUD>& progressView() const { return progressView_; }

    void updateNavigationBackButton();
    void backButtonClick(platform::Control&);
    // Escapes what a URL cannot carry (a "%" escape stays as it is) and loads
    // it when it is an HTTPS page of an allowed host.
    void loadWebviewWithURL(const std::string& text);
    // The escaped address, or nothing when the page may not be shown.
    static std::optional<std::string> allowedAddress(const std::string& text);

    bool webViewShouldStartLoadWithRequestNavigationType(platform::WebView&, const platform::URLRequest& request,
                                                         platform::WebViewNavigationType) override;
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::Error&, const std::string&) override;

private:
    std::shared_ptr<platform::ProgressHUD> progressView_;
    std::shared_ptr<platform::WebView> contentWebview_;
    std::string urlPath_;
};
