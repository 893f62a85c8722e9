#pragma once
// The web container: a base screen around a web view that loads one page,
// given directly or through exchangeJsonString {"webTitle", "webUrl", "nameStr"}.
#include <memory>
#include <string>

#include "app/shell/PelixBaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/web/WebView.h"

class MyWebViewController : public PelixBaseViewController, public platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "MyWebViewController";
    const char* className() const override { return kClassName; }

    void setWebTitle(const std::string& title);
    void setWebUrl(const std::string& url);
    void setExchangeJsonString(const std::string& json) override;
    const std::string& webTitle() const { return webTitle_; }
    const std::string& webUrl() const { return webUrl_; }
    const std::string& nameStr() const { return nameStr_; }
    // The caller's tag ("scan" from the scan screen).
    void setFromWhat(const std::string& from) { fromWhat_ = from; }
    const std::string& fromWhat() const { return fromWhat_; }

    void viewDidLoad() override;
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::Error&, const std::string&) override;
    // Shown over the page while the page could not be loaded.
    const std::shared_ptr<platform::Label>& failureLabel() const { return failureLabel_; }

private:
    void load();
    std::string webTitle_, webUrl_, nameStr_, fromWhat_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Label> failureLabel_;
};
