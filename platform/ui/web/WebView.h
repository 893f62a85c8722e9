#pragma once
// The web view: a view that shows a page of its WebEngine. The engine loads
// and runs the page; the view draws the part of the page that shows, scrolls
// it, and puts over it what a person (and the driver) finds and acts on: a
// view for each text, link, button, field and picture, and a native control
// over the text field being edited. A tap goes to the element under the finger. It adds what a
// screen uses (the delegate that receives the view, scale-to-fit) and hands
// addresses a page cannot show to the application's open-URL.
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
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
    // A page's script ran too long and was stopped; the view has told the user.
    virtual void webViewDidStopUnresponsiveScript(WebView&) {}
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
    // The page's scroll view; it fills the web view, its content is the page.
    const std::shared_ptr<ScrollView>& scrollView();

    // The engine behind the view: its script context, its page, its history.
    const std::shared_ptr<WebEngine>& engine() const { return engine_; }
    // Where "tel:" and other addresses a page cannot show go: the application's open-URL unless set.
    void setURLOpener(WebEngine::URLOpener opener);

    void layoutSubviews() override;
    // "page N": the Nth state of the page shown once all of it had come.
    std::string outlineState() const override;

    // What shows of the page: a view for each text, link, button, field and
    // picture, at its place in the scroll view (class "WebText", "WebLink",
    // "WebButton", "WebField", "WebImage"; the outline text is what it reads).
    const std::vector<std::shared_ptr<View>>& pageItemViews() const { return itemViews_; }
    // The element under a point of the view, by its number in the page's document.
    std::optional<long> nodeAtPoint(Point viewPoint);
    // A finger put down and lifted at a point of the page.
    void tapPagePoint(Point pagePoint);
    // A finger on the page (page coordinates): the page hears its touches,
    // and a tap clicks the element under it (a list offers its options).
    void pageTouch(WebEngine::TouchPhase phase, Point pagePoint);
    // The native control over the text field, or the text area (its lines),
    // being edited; a field at rest has none (the page draws its value). A tap
    // on a field, a label of it or a script's focus() starts its editing.
    std::shared_ptr<TextField> fieldForNode(long node) const;
    std::shared_ptr<TextView> textAreaForNode(long node) const;

    // A long press on a picture of the page hands over the picture as it
    // arrived and its address (null: long presses do nothing).
    using PictureHandler = std::function<void(const std::shared_ptr<Image>& picture, const std::string& url)>;
    void setPictureLongPressHandler(PictureHandler handler);
    // The picture an element under a point of the view shows, if it is one that arrived.
    std::shared_ptr<Image> pictureAtPoint(Point viewPoint, std::string* url = nullptr);

private:
    class Forwarder;
    class PageTouches;
    class PageView;
    class ItemView;
    class PageScrollView;
    class FieldTarget;
    class ChoiceSheet;
    void setUp();
    void refreshPage();
    void showItems();
    void placePageView();
    void pageScrolled();
    void pagePanned(GestureRecognizer& pan);
    void keyboardMoved(const std::optional<Rect>& keyboard);
    void revealFieldBeingEdited();
    bool offerChoices(long node);
    void focusField(long node);
    void editingEnded(long node);
    std::shared_ptr<View> makeTextField(const WebNode& node, const Rect& frame);
    std::shared_ptr<View> makeTextArea(const WebNode& node, const Rect& frame);

    std::shared_ptr<WebEngine> engine_ = WebEngine::create();
    std::shared_ptr<Forwarder> forwarder_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageView> pageView_;
    std::vector<std::shared_ptr<View>> itemViews_;
    std::map<long, std::shared_ptr<View>> fields_;
    std::weak_ptr<WebDom> fieldsPage_;  // the document fields_ were made for
    std::weak_ptr<WebDom> scrolledPage_;  // the document the scroll offset belongs to
    std::shared_ptr<FieldTarget> fieldTarget_;
    std::shared_ptr<ChoiceSheet> choiceSheet_;
    long editing_ = 0;  // the text field whose native control is over it
    std::uint64_t shownLayout_ = 0;
    mutable std::uint64_t settledLayout_ = 0, settledPages_ = 0;
    PictureHandler pictureHandler_;
    std::shared_ptr<GestureRecognizer> pictureLongPress_;
    bool scalesPageToFit_ = false;
    unsigned dataDetectorTypes_ = DataDetectorTypePhoneNumber;
    bool allowsInlineMediaPlayback_ = false;
    bool mediaPlaybackRequiresUserAction_ = true;
};

}  // namespace platform
