/*
 * Shows one address in a web view and accepts that address before or after the view exists. An
 * early address is only stored, and viewDidLoad loads it once the web view is built; a later one
 * loads at once.
 */
#include "app/shell/MyWebViewController.h"

#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {
const RegisterViewController<MyWebViewController> registeredMyWebViewController(MyWebViewController::kClassName);
}

void MyWebViewController::setWebTitle(const std::string& title) {
    webTitle_ = title;
    setTitleString(title);
}

void MyWebViewController::setWebUrl(const std::string& url) {
    webUrl_ = url;
    if (webView_) load();
}

void MyWebViewController::setExchangeJsonString(const std::string& json) {
    PelixBaseViewController::setExchangeJsonString(json);
    auto values = dictionaryWithJsonString(json);
    if (!values || !values->is_object()) return;
    // Gives a value only when the key is present and holds a string, so a number or null leaves
    // the current field as it is.
    auto text = [&](const char* key) {
        auto it = values->find(key);
        return it != values->end() && it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
    };
    if (auto t = text("webTitle")) setWebTitle(*t);
    if (auto n = text("nameStr")) nameStr_ = *n;
    if (auto u = text("webUrl")) setWebUrl(*u);
}

void MyWebViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    webView_ = std::make_shared<WebView>(view()->bounds());
    webView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    // The controller owns the web view, so the way back is weak; a strong reference would keep
    // both alive.
    webView_->setDelegate(std::weak_ptr<WebViewDelegate>(sharedAs<MyWebViewController>()));
    view()->addSubview(webView_);
    load();
}

void MyWebViewController::load() {
    if (!webUrl_.empty()) webView_->loadRequest(URLRequest::requestWithURL(webUrl_));
}
