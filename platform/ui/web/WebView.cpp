#include "platform/ui/web/WebView.h"

#include <algorithm>
#include <cmath>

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
        view_.clearText();
        if (auto d = view_.delegate_.lock()) d->webViewDidStartLoad(view_);
    }
    void webViewDidFinishLoad(WebEngine&) override {
        view_.showDocument();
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
    if (scrollView_) scrollView_->setFrame(bounds());
    placeText();
}

void WebView::clearText() {
    for (auto& label : textLabels_) label->removeFromSuperview();
    textLabels_.clear();
    placeText();
}

void WebView::showDocument() {
    clearText();
    for (const auto& block : engine_->document().blocks) {
        auto label = std::make_shared<Label>();
        label->setText(block.text);
        label->setNumberOfLines(0);
        label->setTextColor(Color::black());
        const double size = block.heading == 1 ? 20 : block.heading == 2 ? 18 : block.heading ? 16 : 14;
        label->setFont(block.heading ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size));
        scrollView()->addSubview(label);
        textLabels_.push_back(std::move(label));
    }
    placeText();
}

// The blocks one under the other across the view's width, as a page flows.
void WebView::placeText() {
    if (!scrollView_) return;
    const double margin = 8, width = std::max(0.0, bounds().width() - 2 * margin);
    double y = margin;
    for (auto& label : textLabels_) {
        const double height = std::ceil(label->sizeThatFits({width, 1e6}).height);
        label->setFrame({margin, y, width, height});
        y += height + margin;
    }
    scrollView_->setContentSize({bounds().width(), std::max(bounds().height(), y)});
}

}  // namespace platform
