#include "platform/ui/web/WebView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/web/detail/AsciiLowercase.h"
#include "platform/ui/web/layout/PageLayout.h"

namespace platform {

namespace {
const RegisterView<WebView> registeredWebView("WebView");

bool isTextEntry(const WebNode& n) {
    if (n.tag() == "textarea") return true;
    if (n.tag() != "input") return false;
    const std::string type = detail::asciiLowercase(n.attributeOr("type", "text"));
    return type == "text" || type == "password" || type == "number" || type == "tel" || type == "email" ||
           type == "search" || type == "url" || type.empty();
}
}  // namespace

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
        view_.refreshPage();
        if (auto d = view_.delegate_.lock()) d->webViewDidFinishLoad(view_);
    }
    void webViewDidFailLoadWithError(WebEngine&, const Error& e, const std::string& url) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidFailLoadWithError(view_, e, url);
    }

private:
    WebView& view_;  // owns this forwarder
};

// The visible window onto the page: it moves with the scroll and draws what lies under it.
class WebView::PageView : public View {
public:
    explicit PageView(WebView* owner) : owner_(owner) {}
    const char* className() const override { return "WebPage"; }
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        if (!owner_) return;
        cairo_t* cr = ctx.cairo();
        cairo_save(cr);
        cairo_translate(cr, -frame().x(), -frame().y());
        owner_->engine_->layout().draw(cr, frame());
        cairo_restore(cr);
    }
    void touchesEndedWithEvent(const TouchSet& touches, const Event&) override {
        if (owner_ && !touches.empty()) owner_->tapPagePoint(touches.front()->locationInView(owner_->scrollView_.get()));
    }
    WebView* owner_;
};

// What a person finds on the page: it draws nothing (the page shows it), reads as its text, and takes the finger.
class WebView::ItemView : public View {
public:
    ItemView(WebView* owner, const PageItem& item) : owner_(owner), node_(item.node), text_(item.text), kind_(item.kind) {
        setFrame(item.frame);
        setBackgroundColor(std::nullopt);
        if (kind_ == PageItem::Kind::Picture) setAccessibilityLabel(item.text);
    }
    const char* className() const override {
        switch (kind_) {
            case PageItem::Kind::Link: return "WebLink";
            case PageItem::Kind::Button: return "WebButton";
            case PageItem::Kind::Field: return "WebField";
            case PageItem::Kind::Picture: return "WebImage";
            case PageItem::Kind::Text: break;
        }
        return "WebText";
    }
    std::string outlineText() const override { return kind_ == PageItem::Kind::Picture ? std::string() : text_; }
    void touchesEndedWithEvent(const TouchSet& touches, const Event&) override {
        if (owner_ && !touches.empty()) owner_->tapPagePoint(touches.front()->locationInView(owner_->scrollView_.get()));
    }
    long node() const { return node_; }
    WebView* owner_;

private:
    long node_;
    std::string text_;
    PageItem::Kind kind_;
};

class WebView::PageScrollView : public ScrollView {
public:
    PageScrollView(WebView* owner, const Rect& frame) : ScrollView(frame), owner_(owner) {}
    void didScroll() override {
        ScrollView::didScroll();
        if (owner_) owner_->pageScrolled();
    }
    WebView* owner_;
};

// What is typed into a field's native control becomes the field's value.
class WebView::FieldTarget {
public:
    explicit FieldTarget(WebView* owner) : owner_(owner) {}
    void edited(long node, const std::string& text, bool finished) {
        if (owner_) owner_->engine_->fieldEdited(node, text, finished);
    }
    WebView* owner_;
};

// A <select>'s options as a sheet; the one a person picks becomes the field's value.
class WebView::ChoiceSheet : public ActionSheetDelegate {
public:
    explicit ChoiceSheet(WebView* owner) : owner_(owner) {}
    void actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) override {
        if (!owner_ || index == sheet.cancelButtonIndex() || index < sheet.firstOtherButtonIndex()) return;
        owner_->engine_->fieldChosen(node_, index - sheet.firstOtherButtonIndex());
    }
    WebView* owner_;
    long node_ = 0;
};

WebView::WebView() { setUp(); }

WebView::WebView(const Rect& frame) : View(frame) { setUp(); }

WebView::~WebView() {
    if (pageView_) pageView_->owner_ = nullptr;
    for (auto& v : itemViews_)
        if (auto* item = dynamic_cast<ItemView*>(v.get())) item->owner_ = nullptr;
    if (auto* s = dynamic_cast<PageScrollView*>(scrollView_.get())) s->owner_ = nullptr;
    if (fieldTarget_) fieldTarget_->owner_ = nullptr;
    if (choiceSheet_) choiceSheet_->owner_ = nullptr;
    engine_->setDocumentObserver(nullptr);
}

void WebView::setUp() {
    forwarder_ = std::make_shared<Forwarder>(*this);
    fieldTarget_ = std::make_shared<FieldTarget>(this);
    choiceSheet_ = std::make_shared<ChoiceSheet>(this);
    engine_->setDelegate(forwarder_);
    setURLOpener(nullptr);
    setBackgroundColor(Color::white());
    // What a script changes shows at the next frame.
    engine_->setDocumentObserver([this] { setNeedsLayout(); });
}

void WebView::setURLOpener(WebEngine::URLOpener opener) {
    if (!opener) opener = [](const std::string& url) { return Application::sharedApplication().openURL(url); };
    engine_->setURLOpener(std::move(opener));
}

const std::shared_ptr<ScrollView>& WebView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<PageScrollView>(this, bounds());
        addSubview(scrollView_);
        pageView_ = std::make_shared<PageView>(this);
        pageView_->setBackgroundColor(std::nullopt);
        scrollView_->addSubview(pageView_);
    }
    return scrollView_;
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    if (scrollView_) scrollView_->setFrame(bounds());
    refreshPage();
}

void WebView::refreshPage() {
    scrollView();
    const double width = bounds().width(), height = bounds().height();
    if (width <= 0 || height <= 0) return;
    PageLayout& layout = engine_->layout(width, height);
    if (engine_->layoutCount() == shownLayout_) return;
    shownLayout_ = engine_->layoutCount();
    const Size content = layout.contentSize();
    scrollView_->setContentSize({width, std::max(height, std::ceil(content.height))});
    placePageView();
    pageView_->setNeedsDisplay();
    showItems();
}

void WebView::placePageView() {
    const Point offset = scrollView_->contentOffset();
    pageView_->setFrame({0, std::max(0.0, offset.y), bounds().width(), bounds().height()});
}

void WebView::pageScrolled() {
    if (!pageView_) return;
    placePageView();
    pageView_->setNeedsDisplay();
}

void WebView::showItems() {
    for (auto& v : itemViews_) v->removeFromSuperview();
    itemViews_.clear();
    auto& dom = *engine_->dom();
    std::map<long, std::shared_ptr<TextField>> kept;
    for (const PageItem& item : engine_->layout().items()) {
        auto node = dom.node(item.node);
        if (item.kind == PageItem::Kind::Field && node && isTextEntry(*node)) {
            auto it = fields_.find(item.node);
            std::shared_ptr<TextField> field = it != fields_.end() ? it->second : nullptr;
            if (!field) {
                field = std::make_shared<TextField>(item.frame);
                field->setPlaceholder(node->attributeOr("placeholder"));
                const std::string type = detail::asciiLowercase(node->attributeOr("type", "text"));
                field->setSecureTextEntry(type == "password");
                if (type == "number") field->setKeyboardType(KeyboardType::NumberPad);
                if (type == "tel") field->setKeyboardType(KeyboardType::PhonePad);
                if (type == "email") field->setKeyboardType(KeyboardType::EmailAddress);
                field->setText(WebDom::valueOf(*node));
                field->setBackgroundColor(Color::white());
                std::weak_ptr<FieldTarget> target = fieldTarget_;
                const long id = item.node;
                field->addTargetActionForControlEvents(
                    [target, id](Control& sender) {
                        if (auto t = target.lock()) t->edited(id, static_cast<TextField&>(sender).text(), false);
                    },
                    ControlEventEditingChanged);
                field->addTargetActionForControlEvents(
                    [target, id](Control& sender) {
                        if (auto t = target.lock()) t->edited(id, static_cast<TextField&>(sender).text(), true);
                    },
                    ControlEventEditingDidEnd);
                scrollView_->addSubview(field);
            }
            // A field keeps its control (and what is typed) from one layout to the next.
            Rect box = item.frame;
            box = Rect(box.x() + 1, box.y() + 1, std::max(0.0, box.width() - 2), std::max(0.0, box.height() - 2));
            field->setFrame(box);
            kept[item.node] = field;
            continue;
        }
        auto view = std::make_shared<ItemView>(this, item);
        scrollView_->addSubview(view);
        itemViews_.push_back(std::move(view));
    }
    for (auto& [id, field] : fields_)
        if (!kept.count(id)) field->removeFromSuperview();
    fields_ = std::move(kept);
}

std::shared_ptr<TextField> WebView::fieldForNode(long node) const {
    auto it = fields_.find(node);
    return it == fields_.end() ? nullptr : it->second;
}

std::optional<long> WebView::nodeAtPoint(Point viewPoint) {
    scrollView();
    const Point offset = scrollView_->contentOffset();
    return engine_->layout(bounds().width(), bounds().height()).nodeAt({viewPoint.x + offset.x, viewPoint.y + offset.y});
}

std::shared_ptr<Image> WebView::pictureAtPoint(Point viewPoint, std::string* url) {
    auto node = nodeAtPoint(viewPoint);
    auto n = node ? engine_->dom()->node(*node) : nullptr;
    if (!n || n->tag() != "img" || !n->hasAttribute("src")) return nullptr;
    const std::string address = engine_->absoluteURL(n->attributeOr("src"));
    if (url) *url = address;
    return engine_->pictureForURL(address);
}

void WebView::setPictureLongPressHandler(PictureHandler handler) {
    pictureHandler_ = std::move(handler);
    if (pictureLongPress_ || !pictureHandler_) return;
    pictureLongPress_ = std::make_shared<LongPressGestureRecognizer>();
    WebView* self = this;  // the recognizer lives in this view
    pictureLongPress_->addAction([self](GestureRecognizer& g) {
        if (g.state() != GestureRecognizerState::Began || !self->pictureHandler_) return;
        std::string url;
        if (auto picture = self->pictureAtPoint(g.locationInView(self), &url)) self->pictureHandler_(picture, url);
    });
    addGestureRecognizer(pictureLongPress_);
}

void WebView::tapPagePoint(Point pagePoint) {
    endEditing(false);
    auto node = engine_->layout().nodeAt(pagePoint);
    if (node && offerChoices(*node)) return;
    engine_->tapAtPoint(pagePoint);
}

bool WebView::offerChoices(long node) {
    auto n = engine_->dom()->node(node);
    if (!n || n->tag() != "select" || n->hasAttribute("disabled")) return false;
    std::vector<std::string> titles;
    for (auto& option : engine_->dom()->querySelectorAll("option", n.get())) {
        std::string text = option->textContent();
        const auto start = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
        titles.push_back(start == std::string::npos ? std::string() : text.substr(start, end - start + 1));
    }
    if (titles.empty()) return true;
    choiceSheet_->node_ = node;
    auto sheet = std::make_shared<ActionSheet>("", choiceSheet_, std::string("取消"), std::nullopt, titles);
    sheet->showInView(sharedView());
    return true;
}

}  // namespace platform
