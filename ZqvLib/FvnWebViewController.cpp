#include "ZqvLib/FvnWebViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/web/WebAddress.h"
#include "platform/ui/web/WebEngine.h"

using namespace platform;

namespace {
const RegisterViewController<FvnWebViewController> registeredFvnWebViewController("FvnWebViewController");
constexpr double kHeader = 64;
constexpr const char* kLoadFailed = "页面加载失败，请检查网络后重试";
}  // namespace

bool FvnWebViewController::isWalletAddress(const std::string& url) {
    auto address = WebAddress::parse(url);
    if (!address || address->scheme() != "https") return false;
    Value hosts = Settings::shared().value("wallet.web_hosts");
    if (!hosts.is_array()) return false;
    for (const auto& host : hosts)
        if (host.is_string() && host.get<std::string>() == address->host()) return true;
    return false;
}

void FvnWebViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    view()->setFrame(Screen::mainScreen().bounds());
    view()->setBackgroundColor(Color::white());
    double width = view()->bounds().width();
    auto self = sharedAs<FvnWebViewController>();

    back_ = addHeader("");
    back_->addTargetActionForControlEvents(std::weak_ptr(self), &FvnWebViewController::goback, ControlEventTouchUpInside);
    lbTitle_ = std::make_shared<Label>(Rect{90, 20, width - 180, 44});
    lbTitle_->setTextColor(Color::white());
    lbTitle_->setFont(Font::boldSystemFontOfSize(18));
    lbTitle_->setTextAlignment(TextAlignment::Center);
    lbTitle_->setText(title_.value_or(""));
    back_->superview()->addSubview(lbTitle_);

    webview_ = std::make_shared<WebView>(Rect{0, kHeader, width, view()->bounds().height() - kHeader});
    webview_->setDelegate(std::weak_ptr<WebViewDelegate>(self));
    webview_->setScalesPageToFit(true);
    view()->addSubview(webview_);
    juhua_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    juhua_->setHidesWhenStopped(true);
    juhua_->setCenter(Point{width / 2, view()->bounds().height() / 2});
    view()->addSubview(juhua_);
    failureLabel_ = std::make_shared<Label>(Rect{20, view()->bounds().height() / 2 - 40, width - 40, 80});
    failureLabel_->setTextAlignment(TextAlignment::Center);
    failureLabel_->setNumberOfLines(0);
    failureLabel_->setTextColor(Color::gray());
    failureLabel_->setText(kLoadFailed);
    failureLabel_->setHidden(true);
    LayoutCheck::allow(failureLabel_, LayoutCheck::MayCover, "the failure's words lie over the page that stayed");
    view()->addSubview(failureLabel_);

    close_ = std::make_shared<Button>(Rect{60, 30, 22, 22});
    close_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    close_->titleLabel()->setFont(Font::systemFontOfSize(17));
    close_->setTitleColorForState(Color::white());
    close_->setImageForState(Image::named("webClosed.png"));
    close_->setAccessibilityLabel("关闭");
    close_->addTargetActionForControlEvents(std::weak_ptr(self), &FvnWebViewController::closeButtonTouch,
                                            ControlEventTouchUpInside);
    view()->addSubview(close_);

    if (isWalletAddress(targetUrl_))
        webview_->loadRequest(URLRequest::requestWithURL(targetUrl_));
    else
        Log::system().warn("wallet page refused: not an HTTPS address of a wallet host");
}

bool FvnWebViewController::webViewShouldStartLoadWithRequestNavigationType(WebView& view, const URLRequest& request,
                                                                           WebViewNavigationType) {
    if (view.canGoBack()) close_->setHidden(false);
    if (!isWalletAddress(request.URL)) return false;
    if (request.URL.find(".zip") != std::string::npos) {
        Application::sharedApplication().openURL(request.URL);
        return false;
    }
    return true;
}

void FvnWebViewController::webViewDidStartLoad(WebView&) {
    failureLabel_->setHidden(true);
    juhua_->startAnimating();
}
void FvnWebViewController::webViewDidFinishLoad(WebView&) { juhua_->stopAnimating(); }
// The page stays as it was, but a stopped spinner over it alone would leave the
// user guessing: say the load failed. One that another load replaced, or that
// the page itself stopped, is no failure.
void FvnWebViewController::webViewDidFailLoadWithError(WebView&, const Error& error, const std::string&) {
    juhua_->stopAnimating();
    if (error.domain == NSURLErrorDomain && error.code == NSURLErrorCancelled) return;
    if (error.domain == kWebEngineErrorDomain && error.code == kWebEngineErrorFrameLoadInterrupted) return;
    failureLabel_->setHidden(false);
}

void FvnWebViewController::goback(Control&) {
    if (webview_->canGoBack()) {
        webview_->goBack();
        close_->setHidden(false);
    } else {
        returnTo(sourceVC());
    }
}
