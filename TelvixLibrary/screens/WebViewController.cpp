/*
 * Shows one web page and holds it to HTTPS on the configured hosts. viewDidLoad builds the web
 * view and the progress indicator, sets the delegate and then loads urlPath_, so the path must be
 * set before the view loads. An address is checked before the first load and again when the web
 * view asks whether to start a request, both times by isAllowedPage. The load callbacks show and
 * hide the indicator.
 */
#include "TelvixLibrary/screens/WebViewController.h"

#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;

namespace {

// The host must equal a listed one in full, so a subdomain needs an entry of its own. A setting
// that is not an array allows no page, and entries that are not strings are skipped. The list is
// read at each call, so a change counts from the next request.
bool isAllowedPage(const std::string& address) {
    auto parsed = WebAddress::parse(address);
    if (!parsed || parsed->scheme() != "https") return false;
    const Value hosts = Settings::shared().value("telvix.web_hosts");
    if (!hosts.is_array()) return false;
    for (const auto& host : hosts)
        if (host.is_string() && host.get<std::string>() == parsed->host()) return true;
    return false;
}

}  // namespace

std::optional<std::string> WebViewController::allowedAddress(const std::string& text) {
    // "%" stays: an address its sender escaped already is not escaped twice.
    std::string allowed = std::string(platform::PercentEscaping::kUrlAllowed) + "%";
    auto escaped = platform::PercentEscaping::escape(text, allowed);
    // The check runs on the escaped text, the same string that is then loaded, so the two cannot
    // differ.
    if (!escaped || !isAllowedPage(*escaped)) return std::nullopt;
    return escaped;
}

void WebViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    updateNavigationBackButton();
    Rect frame = view()->frame();
    double bar = 0;
    if (auto nav = navigationController()) bar = nav->navigationBar()->frame().height();
    double status = Application::sharedApplication().statusBarFrame().height();
    // Without a navigation controller the bar counts as 0. With a view 568 high, a bar of 44 and a
    // status bar of 20, the page gets 504.
    contentWebview_ = std::make_shared<WebView>(Rect{frame.x(), frame.y(), frame.width(), frame.height() - bar - status});
    view()->addSubview(contentWebview_);
    progressView_ = std::make_shared<ProgressHUD>(view());
    view()->addSubview(progressView_);
    // Set after the progress view exists, since the load callbacks use it unchecked, and before
    // the load, so that the first request is put to the delegate too.
    contentWebview_->setDelegate(std::weak_ptr<WebViewDelegate>(sharedAs<WebViewController>()));
    loadWebviewWithURL(urlPath_);
}

void WebViewController::updateNavigationBackButton() {
    auto close = std::make_shared<Button>(Rect{0, 0, 22, 22});
    close->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    close->setTitleColorForState(Color::black());
    close->titleLabel()->setFont(Font::systemFontOfSize(17));
    // Weak, because the screen's navigation item holds the button and the button holds this
    // handler; a strong capture would keep the screen alive.
    std::weak_ptr<WebViewController> weak = sharedAs<WebViewController>();
    close->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->backButtonTapped();
        },
        ControlEventTouchUpInside);
    close->setImageForState(Image::named("close.png"));
    close->setTitleColorForState(Color::white());
    close->setContentEdgeInsets({0, 10, 0, -10});
    close->setAccessibilityLabel("close");
    navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(close)});
}

void WebViewController::backButtonClick(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WebViewController::loadWebviewWithURL(const std::string& text) {
    auto address = allowedAddress(text);
    // A refused address leaves the screen open with nothing loaded; the log is the only sign.
    if (!address) {
        Log::system().warn("web page refused: not an HTTPS page of an allowed host");
        return;
    }
    contentWebview_->loadRequest(URLRequest::requestWithURL(*address));
}

bool WebViewController::webViewShouldStartLoadWithRequestNavigationType(WebView&, const URLRequest& request,
                                                                        WebViewNavigationType) {
    // Returning false cancels the request, which keeps a link on an allowed page from leading off
    // the listed hosts.
    return isAllowedPage(request.URL);
}

void WebViewController::webViewDidStartLoad(WebView&) { progressView_->show(true); }

void WebViewController::webViewDidFinishLoad(WebView&) { progressView_->hide(true); }

void WebViewController::webViewDidFailLoadWithError(WebView&, const Error&, const std::string&) {
    // A failed load gets no finish callback, so the indicator has to be hidden here as well.
    progressView_->hide(true);
}

namespace {
const RegisterViewController<WebViewController> registeredWebViewController(WebViewController::kClassName);
}
