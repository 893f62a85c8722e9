#include "platform/ui/web/WebView.h"

#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"

namespace platform {

namespace {
const RegisterView<WebView> registeredWebView("WebView");
}

// Hands the engine's reports to the view's delegate, with the view.
class WebView::Forwarder : public WebEngineDelegate {
public:
    explicit Forwarder(WebView& view) : view_(view) {}
    bool webViewShouldStartLoadWithRequestNavigationType(WebEngine&, const URLRequest& r, WebViewNavigationType t) override {
        auto d = view_.delegate_.lock();
        return !d || d->webViewShouldStartLoadWithRequestNavigationType(view_, r, t);
    }
    void webViewDidStartLoad(WebEngine&) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidStartLoad(view_);
    }
    void webViewDidFinishLoad(WebEngine&) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidFinishLoad(view_);
    }
    void webViewDidFailLoadWithError(WebEngine&, const Error& e, const std::string& url) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidFailLoadWithError(view_, e, url);
    }

private:
    WebView& view_;  // owns this forwarder
};

WebView::WebView() { setUp(); }

WebView::WebView(const Rect& frame) : View(frame) { setUp(); }

WebView::~WebView() = default;

void WebView::setUp() {
    forwarder_ = std::make_shared<Forwarder>(*this);
    engine_->setDelegate(forwarder_);
    setURLOpener(nullptr);
    setBackgroundColor(Color::white());
}

void WebView::setURLOpener(WebEngine::URLOpener opener) {
    if (!opener) opener = [](const std::string& url) { return Application::sharedApplication().openURL(url); };
    engine_->setURLOpener(std::move(opener));
}

const std::shared_ptr<ScrollView>& WebView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<ScrollView>(bounds());
        addSubview(scrollView_);
    }
    return scrollView_;
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    if (scrollView_) {
        scrollView_->setFrame(bounds());
        scrollView_->setContentSize(bounds().size);
    }
}

}  // namespace platform
