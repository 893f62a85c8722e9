#pragma once
// The web view: a view that shows a page of its WebEngine. The engine loads
// and runs the page; the view adds what a screen uses (the delegate that
// receives the view, scale-to-fit, the scroll view) and hands addresses a page
// cannot show to the application's open-URL. It draws no page content, only
// its background: pages are not rendered.
#include <memory>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/web/WebEngine.h"

namespace platform {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequestNavigationType(WebView&, const URLRequest&, WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, const Error&, const std::string& /*failingURL*/) {}
};

enum DataDetectorTypes : unsigned {
    DataDetectorTypeNone = 0,
    DataDetectorTypePhoneNumber = 1,
    DataDetectorTypeLink = 2,
    DataDetectorTypeAll = ~0u,
};

class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;
    const char* className() const override { return "WebView"; }

    std::weak_ptr<WebViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const URLRequest& request) { engine_->loadRequest(request); }
    void loadHTMLStringBaseURL(const std::string& html, const std::string& baseURL) {
        engine_->loadHTMLStringBaseURL(html, baseURL);
    }
    void loadDataMIMETypeTextEncodingNameBaseURL(const Bytes& data, const std::string& mimeType,
                                                 const std::string& encoding, const std::string& baseURL) {
        engine_->loadDataMIMETypeTextEncodingNameBaseURL(data, mimeType, encoding, baseURL);
    }
    void reload() { engine_->reload(); }
    void stopLoading() { engine_->stopLoading(); }
    void goBack() { engine_->goBack(); }
    void goForward() { engine_->goForward(); }
    bool canGoBack() const { return engine_->canGoBack(); }
    bool canGoForward() const { return engine_->canGoForward(); }
    bool isLoading() const { return engine_->isLoading(); }
    const URLRequest& request() const { return engine_->request(); }
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) {
        return engine_->stringByEvaluatingJavaScriptFromString(script);
    }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool v) { scalesPageToFit_ = v; }
    unsigned dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(unsigned t) { dataDetectorTypes_ = t; }
    bool allowsInlineMediaPlayback() const { return allowsInlineMediaPlayback_; }
    void setAllowsInlineMediaPlayback(bool v) { allowsInlineMediaPlayback_ = v; }
    bool mediaPlaybackRequiresUserAction() const { return mediaPlaybackRequiresUserAction_; }
    void setMediaPlaybackRequiresUserAction(bool v) { mediaPlaybackRequiresUserAction_ = v; }
    // The page's scroll view; it fills the web view (no page layout gives it a content size of its own).
    const std::shared_ptr<ScrollView>& scrollView();

    // The engine behind the view: its script context, its page, its history.
    const std::shared_ptr<WebEngine>& engine() const { return engine_; }
    // Where "tel:" and other addresses a page cannot show go: the application's open-URL unless set.
    void setURLOpener(WebEngine::URLOpener opener);

    void layoutSubviews() override;

    // The page's text as it shows: one label per heading and paragraph, in
    // the scroll view (no styles, pictures or columns are drawn).
    const std::vector<std::shared_ptr<Label>>& textLabels() const { return textLabels_; }

private:
    class Forwarder;
    void setUp();
    void showDocument();
    void clearText();
    void placeText();

    std::shared_ptr<WebEngine> engine_ = WebEngine::create();
    std::shared_ptr<Forwarder> forwarder_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::vector<std::shared_ptr<Label>> textLabels_;
    bool scalesPageToFit_ = false;
    unsigned dataDetectorTypes_ = DataDetectorTypePhoneNumber;
    bool allowsInlineMediaPlayback_ = false;
    bool mediaPlaybackRequiresUserAction_ = true;
};

}  // namespace platform
