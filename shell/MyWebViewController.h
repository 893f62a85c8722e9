#pragma once
// The web container: a base screen around a web view that loads one page,
// given directly or through exchangeJsonString {"webTitle", "webUrl", "nameStr"}.
#include <chrono>
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "shell/ScannerDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/web/URLRequest.h"
#include "platform/ui/web/WebView.h"

class MyWebViewController : public PelixBaseViewController, public platform::WebViewDelegate, public ScannerDelegate {
public:
    static constexpr const char* kClassName = "MyWebViewController";
    // The scan screen the container opens, and how long its payment page may take.
    static constexpr const char* kScanScreenClassName = "ScanViewController";
    static constexpr std::chrono::milliseconds kPaymentPageTimeout{20'000};
    const char* className() const override { return kClassName; }

    void setWebTitle(const std::string& title);
    void setWebUrl(const std::string& url);
    void setExchangeJsonString(const std::string& json) override;
    const std::string& webTitle() const { return webTitle_; }
    const std::string& webUrl() const { return webUrl_; }
    const std::string& nameStr() const { return nameStr_; }
    // The page tag; "xlzttzpyfl" turns on the page's touch bridge: a long press on a picture saves it.
    void setNameStr(const std::string& name) { nameStr_ = name; }
    static constexpr const char* kTouchBridgeTag = "xlzttzpyfl";
    // What the person hears after such a long press.
    static constexpr const char* kPictureSaved = "图片已保存到相册";
    static constexpr const char* kPictureNotSaved = "图片保存失败，请稍后重试";
    static constexpr const char* kPictureNotSavedNoAccess = "图片保存失败：没有访问相册的权限，请在设置中允许";
    // The caller's tag ("scan" from the scan screen).
    void setFromWhat(const std::string& from) { fromWhat_ = from; }
    const std::string& fromWhat() const { return fromWhat_; }

    void viewDidLoad() override;
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }

    // Pushes the scan screen with this container as its scanner delegate.
    void gotoScanView();
    // A payment code ("...?MERC_ID=<order session>&USR_OPR_NO=...") loads the
    // payment page of its order session; any other text loads nothing.
    void scannerResultWithString(const std::optional<std::string>& text) override;

    // Back goes back in the page's history while it can, else leaves; close leaves.
    void leftButtonTouch(platform::Control& sender) override;
    void closeButtonTouch(platform::Control& sender) override;

    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::Error&, const std::string&) override;
    // Shown over the page while the page could not be loaded.
    const std::shared_ptr<platform::Label>& failureLabel() const { return failureLabel_; }

private:
    void load();
    std::string webTitle_, webUrl_, nameStr_, fromWhat_;
    std::chrono::milliseconds timeout_ = platform::URLRequest().timeoutInterval;  // of the page's load
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Label> failureLabel_;
};
