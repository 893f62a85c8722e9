/*
 * Shows an engine's laid-out page inside a scroll view and carries touches, typing and choices
 * back to the engine. A script's change asks for layout; layoutSubviews then runs refreshPage,
 * which compares layout counts and, when the count has moved, sizes the content, places the
 * drawing window and rebuilds the item views in showItems. Touches arrive at pageTouch, or at
 * pagePanned once a drag has begun, and may end in a click, a choice sheet or a focused field.
 * editing_ holds the number of the field that has a native control, 0 for none. Node numbers
 * repeat between pages, so fieldsPage_ and scrolledPage_ remember which document the controls and
 * the scroll offset belong to.
 */
#include "platform/ui/web/WebView.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/web/detail/AsciiLowercase.h"
#include "platform/ui/web/layout/PageLayout.h"

namespace platform {

namespace {
const RegisterView<WebView> registeredWebView("WebView");

// Decides which nodes get a native control while edited. A missing type counts as "text" and an
// empty one is accepted too; case does not matter, so type="EMAIL" passes, while "checkbox" or a
// type not listed here does not.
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
    static constexpr const char* kUnresponsiveTitle = "网页无响应";
    static constexpr const char* kUnresponsiveMessage = "此网页的脚本运行时间过长，已被停止。";
public:
    explicit Forwarder(WebView& view) : view_(view) {}
    bool webViewShouldStartLoadWithRequestNavigationType(WebEngine&, const URLRequest& r, WebViewNavigationType t) override {
        auto d = view_.delegate_.lock();
        // With no delegate, or one already gone, the load goes ahead.
        return !d || d->webViewShouldStartLoadWithRequestNavigationType(view_, r, t);
    }
    void webViewDidStartLoad(WebEngine&) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidStartLoad(view_);
    }
    void webViewDidFinishLoad(WebEngine&) override {
        // The page is laid out and its items placed before the delegate hears of the end, so a
        // delegate that looks at the scroll view or the items finds the new page's, provided the
        // view has a size.
        view_.refreshPage();
        if (auto d = view_.delegate_.lock()) d->webViewDidFinishLoad(view_);
    }
    void webViewDidFailLoadWithError(WebEngine&, const Error& e, const std::string& url) override {
        if (auto d = view_.delegate_.lock()) d->webViewDidFailLoadWithError(view_, e, url);
    }
    // The page froze the phone for seconds: the user is told why it stopped moving.
    void webViewDidStopUnresponsiveScript(WebEngine&) override {
        // The alert has no delegate of its own: nothing here waits for its answer, and the view's
        // delegate is told right after it is shown.
        std::make_shared<AlertView>(kUnresponsiveTitle, kUnresponsiveMessage, std::weak_ptr<AlertViewDelegate>(),
                                    std::string("好"))
            ->show();
        if (auto d = view_.delegate_.lock()) d->webViewDidStopUnresponsiveScript(view_);
    }

private:
    WebView& view_;  // owns this forwarder
};

// A view of the page that hands the finger on it to the page.
class WebView::PageTouches : public View {
public:
    explicit PageTouches(WebView* owner) : owner_(owner) {}
    void touchesBeganWithEvent(const TouchSet& t, const Event&) override { touch(WebEngine::TouchPhase::Began, t); }
    void touchesMovedWithEvent(const TouchSet& t, const Event&) override { touch(WebEngine::TouchPhase::Moved, t); }
    void touchesEndedWithEvent(const TouchSet& t, const Event&) override { touch(WebEngine::TouchPhase::Ended, t); }
    void touchesCancelledWithEvent(const TouchSet& t, const Event&) override { touch(WebEngine::TouchPhase::Cancelled, t); }
    // Not owning. The view's destructor sets it to null, because a subview may be held elsewhere
    // and outlive the web view; each use checks it first.
    WebView* owner_;

private:
    // Takes the first touch of the set and ignores the rest. Its place is read in the scroll
    // view's coordinates, which are the page's own: item frames are set there without conversion.
    void touch(WebEngine::TouchPhase phase, const TouchSet& touches) {
        if (owner_ && !touches.empty()) owner_->pageTouch(phase, touches.front()->locationInView(owner_->scrollView_.get()));
    }
};

// The visible window onto the page: it moves with the scroll and draws what lies under it.
class WebView::PageView : public PageTouches {
public:
    explicit PageView(WebView* owner) : PageTouches(owner) {}
    const char* className() const override { return "WebPage"; }
    // The layout draws in page coordinates, so the origin is moved back by this view's place on
    // the page. With the frame at y 300, page point 350 lands at 50. The frame also serves as the
    // part of the page to draw; the passed rectangle is not used.
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        if (!owner_) return;
        cairo_t* cr = ctx.cairo();
        cairo_save(cr);
        cairo_translate(cr, -frame().x(), -frame().y());
        owner_->engine_->layout().draw(cr, frame());
        cairo_restore(cr);
    }
};

// What a person finds on the page: it draws nothing (the page shows it), reads as its text, and takes the finger.
class WebView::ItemView : public PageTouches {
public:
    // The item's frame is used as it is, so the view must be added to the scroll view, where page
    // coordinates hold. A picture's text becomes its accessibility label, and outlineText then
    // leaves it out.
    ItemView(WebView* owner, const PageItem& item) : PageTouches(owner), node_(item.node), text_(item.text), kind_(item.kind) {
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
    long node() const { return node_; }

private:
    long node_;
    std::string text_;
    PageItem::Kind kind_;
};

class WebView::PageScrollView : public ScrollView {
public:
    PageScrollView(WebView* owner, const Rect& frame) : ScrollView(frame), owner_(owner) {}
    // The base class handles the scroll first, so pageScrolled reads the offset after it.
    void didScroll() override {
        ScrollView::didScroll();
        if (owner_) owner_->pageScrolled();
    }
    WebView* owner_;
};

// What is typed into a field's native control becomes the field's value.
class WebView::FieldTarget : public TextViewDelegate {
public:
    explicit FieldTarget(WebView* owner) : owner_(owner) {}
    // Only into the page the control was made for: a control going with its
    // page (ending its editing as it goes) must not write into the next one,
    // whose nodes have the same numbers.
    void edited(const std::weak_ptr<WebDom>& page, long node, const std::string& text, bool finished) {
        auto dom = page.lock();
        if (owner_ && dom && dom == owner_->engine_->dom()) owner_->engine_->fieldEdited(node, text, finished);
    }
    void textViewDidBeginEditing(TextView&) override {
        if (owner_ && owner_->scrollView_) owner_->revealFieldBeingEdited();
    }
    void textViewDidChange(TextView& area) override { areaEdited(area, false); }
    // The final text is handed over before the editing is closed, so the field's value is in the
    // page by the time the control is let go. An area no longer in the map has no node, and both
    // steps pass it by.
    void textViewDidEndEditing(TextView& area) override {
        areaEdited(area, true);
        if (auto it = areas.find(&area); it != areas.end() && owner_) owner_->editingEnded(it->second);
    }
    // Shows or hides the placeholder, which is the Label among the area's subviews, and passes the
    // text on. The page given is the one the present controls were made for, and edited drops the
    // text if the engine has moved to another.
    void areaEdited(TextView& area, bool finished) {
        for (auto& sub : area.subviews())
            if (auto* placeholder = dynamic_cast<Label*>(sub.get())) placeholder->setHidden(!area.text().empty());
        if (auto it = areas.find(&area); it != areas.end()) edited(owner_ ? owner_->fieldsPage_ : std::weak_ptr<WebDom>(), it->second, area.text(), finished);
    }
    WebView* owner_;
    // Keyed by plain address without owning the area, so the entry has to be erased whenever its
    // control is dropped; showItems does this in both places where it removes controls.
    std::map<const TextView*, long> areas;  // the text areas' nodes
};

// A <select>'s options as a sheet; the one a person picks becomes the field's value.
class WebView::ChoiceSheet : public ActionSheetDelegate {
public:
    explicit ChoiceSheet(WebView* owner) : owner_(owner) {}
    // Turns a button index into an option index. With the first option button at 1, a click on
    // button 3 chooses option 2. Cancel and any index below the first option change nothing.
    void actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) override {
        if (!owner_ || index == sheet.cancelButtonIndex() || index < sheet.firstOtherButtonIndex()) return;
        owner_->engine_->fieldChosen(node_, index - sheet.firstOtherButtonIndex());
    }
    WebView* owner_;
    // The select the sheet was opened for. offerChoices sets it before showing a sheet, since the
    // sheet itself reports just an index.
    long node_ = 0;
};

WebView::WebView() { setUp(); }

WebView::WebView(const Rect& frame) : View(frame) { setUp(); }

// Cuts the ways back into this view. The subviews, the text target and the sheet delegate are
// shared objects that may live on, so their owner_ is cleared; the engine's observers and the
// notification blocks capture this and have to be removed before the members go.
WebView::~WebView() {
    if (pageView_) pageView_->owner_ = nullptr;
    for (auto& v : itemViews_)
        if (auto* item = dynamic_cast<ItemView*>(v.get())) item->owner_ = nullptr;
    if (auto* s = dynamic_cast<PageScrollView*>(scrollView_.get())) s->owner_ = nullptr;
    if (fieldTarget_) fieldTarget_->owner_ = nullptr;
    if (choiceSheet_) choiceSheet_->owner_ = nullptr;
    engine_->setDocumentObserver(nullptr);
    engine_->setFieldFocusObserver(nullptr);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

// Run by both constructors; engine_ must already exist. The scroll view is not made here but on
// first need, so the callbacks installed below have to cope with its absence.
void WebView::setUp() {
    forwarder_ = std::make_shared<Forwarder>(*this);
    fieldTarget_ = std::make_shared<FieldTarget>(this);
    choiceSheet_ = std::make_shared<ChoiceSheet>(this);
    engine_->setDelegate(forwarder_);
    // A null opener installs the default one, which goes through the application.
    setURLOpener(nullptr);
    setBackgroundColor(Color::white());
    // What a script changes shows at the next frame.
    engine_->setDocumentObserver([this] { setNeedsLayout(); });
    engine_->setFieldFocusObserver([this](long node) { focusField(node); });
    // The keyboard covers the page's foot: the page scrolls on past it, and
    // the field being typed into shows above it.
    auto& center = NotificationCenter::defaultCenter();
    // Both notifications carry an end frame and are handled alike. The last argument, this, is the
    // owner by which the destructor removes these observers.
    for (const char* name : {KeyboardWillShowNotification, KeyboardWillChangeFrameNotification})
        center.addObserver(
            name,
            [this](const Notification& n) {
                if (auto end = keyboardFrameEnd(n)) keyboardMoved(*end);
            },
            this);
    center.addObserver(KeyboardWillHideNotification, [this](const Notification&) { keyboardMoved(std::nullopt); }, this);
}

// Sets the bottom inset to the height of the page the keyboard covers; no value means the keyboard
// is going.
void WebView::keyboardMoved(const std::optional<Rect>& keyboard) {
    if (!scrollView_) return;
    double covered = 0;
    if (keyboard && windowPointer()) {
        const Rect shown = convertRectToView(bounds(), nullptr);
        // For a view from y 64 to 568 and a keyboard whose top is at 352, 216 points are covered.
        // A keyboard wholly below the view gives 0, and the result is never more than the view's
        // own height.
        covered = std::clamp(shown.maxY() - keyboard->y(), 0.0, shown.height());
    }
    EdgeInsets inset = scrollView_->contentInset();
    // A repeated notification with the same cover must not scroll the page again under the
    // person's hand.
    if (inset.bottom == covered) return;
    inset.bottom = covered;
    scrollView_->setContentInset(inset);
    // The inset had let the page scroll past its foot, so an offset beyond the ordinary end is
    // pulled back. With content 800 high in a view of 504, an offset of 400 becomes 296; smaller
    // offsets stay where they are.
    if (covered == 0) {
        const Point offset = scrollView_->contentOffset();
        const double last = std::max(0.0, scrollView_->contentSize().height - bounds().height());
        if (offset.y > last) scrollView_->setContentOffset({offset.x, last});
        return;
    }
    revealFieldBeingEdited();
}

// Scrolls by the least amount that shows the focused control above the keyboard. The scroll view
// must exist; callers see to that. It does nothing when no control has the focus or when no room
// is left.
void WebView::revealFieldBeingEdited() {
    const double room = bounds().height() - scrollView_->contentInset().bottom;
    for (auto& [node, field] : fields_) {
        if (!field->isFirstResponder() || room <= 0) continue;
        // The control lies 1 point inside the page's box: the box shows whole, its border too.
        const Rect box = field->frame().insetBy(-1, -1);
        Point offset = scrollView_->contentOffset();
        // With room 288, offset 100 and a box from 500 to 540, the foot is below 388 and the
        // offset becomes 252. The top is checked second, so a box taller than the room shows its
        // beginning, not its end.
        if (box.maxY() > offset.y + room) offset.y = box.maxY() - room;
        if (box.minY() < offset.y) offset.y = box.minY();
        // The inset counts towards the end of the scroll range, otherwise a field at the foot of
        // the page could not rise above the keyboard.
        const double last = std::max(0.0, scrollView_->contentSize().height + scrollView_->contentInset().bottom - bounds().height());
        scrollView_->setContentOffset({offset.x, std::clamp(offset.y, 0.0, last)});
    }
}

void WebView::setURLOpener(WebEngine::URLOpener opener) {
    if (!opener) opener = [](const std::string& url) { return Application::sharedApplication().openURL(url); };
    engine_->setURLOpener(std::move(opener));
}

// Makes the scroll view on first call. The page view goes in first, so the item views and controls
// added later lie above it and receive the touches.
const std::shared_ptr<ScrollView>& WebView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<PageScrollView>(this, bounds());
        addSubview(scrollView_);
        pageView_ = std::make_shared<PageView>(this);
        pageView_->setBackgroundColor(std::nullopt);
        scrollView_->addSubview(pageView_);
        // The recognizer belongs to the scroll view, so its action holds the scroll view weakly; a
        // strong pointer would keep both alive for good. The owner is checked as well, since the
        // scroll view may outlive the web view.
        std::weak_ptr<ScrollView> weak = scrollView_;
        scrollView_->panGestureRecognizer()->addAction([weak](GestureRecognizer& g) {
            auto scroll = std::dynamic_pointer_cast<PageScrollView>(weak.lock());
            if (scroll && scroll->owner_) scroll->owner_->pagePanned(g);
        });
    }
    return scrollView_;
}

// Also the way a script's changes reach the screen: the document observer asks for layout, and
// refreshPage decides whether there is anything new to show.
void WebView::layoutSubviews() {
    View::layoutSubviews();
    if (scrollView_) scrollView_->setFrame(bounds());
    refreshPage();
}

std::string WebView::outlineState() const {
    // Counts the states of the page shown once all of it had come (while
    // more is coming, the last one stands): a new one is a new picture.
    if (engine_->isSettled() && engine_->layoutCount() == shownLayout_ && shownLayout_ != settledLayout_) {
        // These counters change in a const method: asking for the state is what counts it. Asking
        // twice about the same layout gives the same number, and a state that came and went
        // between two calls is not counted. Before the first settled page the result is empty.
        settledLayout_ = shownLayout_;
        ++settledPages_;
    }
    return settledPages_ ? "page " + std::to_string(settledPages_) : std::string();
}

// Brings the views in line with the engine's layout. Cheap to call often: without a new layout it
// stops at the count, and a view with no area does not lay the page out at all.
void WebView::refreshPage() {
    scrollView();
    const double width = bounds().width(), height = bounds().height();
    if (width <= 0 || height <= 0) return;
    // Asked for before the count is compared, because this call may itself lay the page out and
    // raise the count.
    PageLayout& layout = engine_->layout(width, height);
    if (engine_->layoutCount() == shownLayout_) return;
    shownLayout_ = engine_->layoutCount();
    const Size content = layout.contentSize();
    // The content is as wide as the view, so the page has no sideways range, and at least as high.
    // A page 480.3 high in a view of 416 gets 481, so its last partial row can be reached.
    scrollView_->setContentSize({width, std::max(height, std::ceil(content.height))});
    // A page opened anew shows its top; one of the history, where it was left.
    if (scrolledPage_.lock() != engine_->dom()) {
        scrolledPage_ = engine_->dom();
        // The kept offset is read before the scroll view is moved, since moving it can lead
        // through pageScrolled, which writes the offset back to the history. It is then held
        // within the present range, as the page may now be shorter than when it was left.
        const Point at = engine_->historyScroll().value_or(Point{0, 0});
        const double last = std::max(0.0, scrollView_->contentSize().height + scrollView_->contentInset().bottom - height);
        scrollView_->setContentOffset({0, std::clamp(at.y, 0.0, last)});
    }
    placePageView();
    pageView_->setNeedsDisplay();
    showItems();
}

// Keeps the drawing window over the visible part, so the view needs no more than its own size
// however long the page is. At offset 300 it lies at y 300; pulled down past the top, at -40, it
// stays at 0 and the page moves down with the finger.
void WebView::placePageView() {
    const Point offset = scrollView_->contentOffset();
    pageView_->setFrame({0, std::max(0.0, offset.y), bounds().width(), bounds().height()});
}

void WebView::pageScrolled() {
    // The scroll view can report a scroll while it is still being set up, before the page view is
    // made.
    if (!pageView_) return;
    // Until refreshPage has placed a new document, the offset still belongs to the one before and
    // must not be saved as the new one's.
    if (scrolledPage_.lock() == engine_->dom()) engine_->setHistoryScroll(scrollView_->contentOffset());
    placePageView();
    pageView_->setNeedsDisplay();
}

// Replaces the item views with new ones from the layout, but carries over the control being
// edited, so its text, cursor and focus survive a new layout. Needs the scroll view and a laid-out
// page.
void WebView::showItems() {
    for (auto& v : itemViews_) v->removeFromSuperview();
    itemViews_.clear();
    // A new page (or one of the history) brings controls of its own, filled
    // from its fields: what was typed on the page before goes with it.
    if (fieldsPage_.lock() != engine_->dom()) {
        for (auto& [id, field] : fields_) {
            // The area leaves the map before it is removed, so an end of editing reported during
            // the removal finds no node to write to.
            if (auto area = std::dynamic_pointer_cast<TextView>(field)) fieldTarget_->areas.erase(area.get());
            field->removeFromSuperview();
        }
        fields_.clear();
        fieldsPage_ = engine_->dom();
        // The old number could name an unrelated node of the new page.
        editing_ = 0;
    }
    // Fields at rest are the page's own drawing; only the one being edited has a native control.
    engine_->layout().setFieldBeingEdited(editing_);
    auto& dom = *engine_->dom();
    // The controls this pass still uses. Those left in fields_ but missing here are removed at the
    // end.
    std::map<long, std::shared_ptr<View>> kept;
    for (const PageItem& item : engine_->layout().items()) {
        auto node = dom.node(item.node);
        if (item.kind == PageItem::Kind::Field && node && isTextEntry(*node) && item.node == editing_) {
            auto it = fields_.find(item.node);
            std::shared_ptr<View> field = it != fields_.end() ? it->second : nullptr;
            if (!field) {
                // A new control starts from the node's value; one found in fields_ keeps what it
                // holds.
                field = node->tag() == "textarea" ? makeTextArea(*node, item.frame) : makeTextField(*node, item.frame);
                scrollView_->addSubview(field);
            }
            // The control wears the page's letters over the page's own box.
            if (auto style = engine_->layout().textStyleOf(item.node)) {
                const Font font = style->family.empty() ? Font::systemFontOfSize(style->size) : Font::fontWithFamilySize(style->family, style->size);
                if (auto text = std::dynamic_pointer_cast<TextField>(field)) {
                    text->setFont(font);
                    text->setTextColor(style->color);
                    // What is typed starts where the page drew the field's words (the control lies 1 point in).
                    auto lead = text->leftView() ? text->leftView() : std::make_shared<View>();
                    lead->setBackgroundColor(std::nullopt);
                    // The same spacer view is resized at each layout and installed once. An inset
                    // of 9 gives a spacer 8 wide, which with the control's own 1 point comes to 9.
                    lead->setFrame({0, 0, std::max(0.0, style->inset - 1), 1});
                    if (!text->leftView()) {
                        text->setLeftView(lead);
                        text->setLeftViewMode(TextFieldViewMode::Always);
                    }
                } else if (auto area = std::dynamic_pointer_cast<TextView>(field)) {
                    area->setFont(font);
                    area->setTextColor(style->color);
                    // Its lines start where the page drew them.
                    const double in = std::max(0.0, style->inset - 1);
                    area->setTextContainerInset({in, in, 8, 5});
                    for (auto& sub : area->subviews())
                        if (auto* placeholder = dynamic_cast<Label*>(sub.get())) {
                            placeholder->setFont(font);
                            // The placeholder gets the text container's side margins, so the first
                            // typed letter appears where the placeholder began.
                            placeholder->setFrame({in, in, std::max(0.0, area->frame().width() - in - 5), placeholder->frame().height()});
                        }
                }
            }
            // A field keeps its control (and what is typed) from one layout to the next.
            Rect box = item.frame;
            // Leaves the border drawn by the page visible around the control: a box of 100 by 30
            // at (10, 20) gives 98 by 28 at (11, 21). Boxes under 2 points shrink to nothing
            // instead of going negative. revealFieldBeingEdited adds the point back, so the two
            // must change together.
            box = Rect(box.x() + 1, box.y() + 1, std::max(0.0, box.width() - 2), std::max(0.0, box.height() - 2));
            field->setFrame(box);
            kept[item.node] = field;
            continue;
        }
        // A field at rest reads as a text field does: its value (dots for a
        // password), labelled by its placeholder.
        std::shared_ptr<ItemView> view;
        if (item.kind == PageItem::Kind::Field && node && isTextEntry(*node)) {
            PageItem field = item;
            field.text = WebDom::shownValueOf(*node);
            if (detail::asciiLowercase(node->attributeOr("type")) == "password") {
                std::string dots;
                // Counts characters, not bytes, so a two-character password whose first letter
                // takes two bytes shows two dots, not three.
                for (std::size_t i = 0, n = g_utf8_strlen(field.text.c_str(), -1); i < n; ++i) dots += "\xE2\x80\xA2";
                field.text = dots;
            }
            view = std::make_shared<ItemView>(this, field);
            view->setAccessibilityLabel(item.text);
        } else {
            view = std::make_shared<ItemView>(this, item);
        }
        scrollView_->addSubview(view);
        itemViews_.push_back(std::move(view));
    }
    // Removes controls whose node is no longer edited or has no item in the layout. The map is
    // replaced after the loop, so each control stays alive while it is being taken out.
    for (auto& [id, field] : fields_)
        if (!kept.count(id)) {
            if (auto area = std::dynamic_pointer_cast<TextView>(field)) fieldTarget_->areas.erase(area.get());
            field->removeFromSuperview();
        }
    fields_ = std::move(kept);
}

// Builds the control, while showItems adds it to the page and sets its final frame and font. The
// value is set before the actions are added, so filling the field is not taken for typing.
std::shared_ptr<View> WebView::makeTextField(const WebNode& node, const Rect& frame) {
    auto field = std::make_shared<TextField>(frame);
    field->setPlaceholder(node.attributeOr("placeholder"));
    const std::string type = detail::asciiLowercase(node.attributeOr("type", "text"));
    field->setSecureTextEntry(type == "password");
    if (type == "number") field->setKeyboardType(KeyboardType::NumberPad);
    if (type == "tel") field->setKeyboardType(KeyboardType::PhonePad);
    if (type == "email") field->setKeyboardType(KeyboardType::EmailAddress);
    field->setText(WebDom::valueOf(node));
    field->setBackgroundColor(std::nullopt);  // the page draws the field's box
    // The actions outlive this call, so they hold the target and the document weakly and copy the
    // node's number instead of keeping the node reference.
    std::weak_ptr<FieldTarget> target = fieldTarget_;
    std::weak_ptr<WebDom> page = engine_->dom();
    const long id = node.id();
    field->addTargetActionForControlEvents(
        [target, page, id](Control& sender) {
            if (auto t = target.lock()) t->edited(page, id, static_cast<TextField&>(sender).text(), false);
        },
        ControlEventEditingChanged);
    field->addTargetActionForControlEvents(
        [target, page, id](Control& sender) {
            // Runs after the final text has been passed on above.
            if (auto t = target.lock()) t->edited(page, id, static_cast<TextField&>(sender).text(), true);
            // Only the control of the page shown: a page before it had nodes of the same numbers.
            if (auto t = target.lock(); t && t->owner_ && page.lock() == t->owner_->fieldsPage_.lock()) t->owner_->editingEnded(id);
        },
        ControlEventEditingDidEnd);
    field->addTargetActionForControlEvents(
        [target](Control&) {
            if (auto t = target.lock(); t && t->owner_ && t->owner_->scrollView_) t->owner_->revealFieldBeingEdited();
        },
        ControlEventEditingDidBegin);
    return field;
}

// A text area takes lines: a text view, with the placeholder over it while it is empty.
std::shared_ptr<View> WebView::makeTextArea(const WebNode& node, const Rect& frame) {
    auto area = std::make_shared<TextView>(frame);
    // This font and the label's place below are starting values; showItems replaces them when the
    // layout has a text style for the node.
    area->setFont(Font::systemFontOfSize(15));
    area->setBackgroundColor(std::nullopt);  // the page draws the field's box
    area->setText(WebDom::valueOf(node));
    const std::string placeholder = node.attributeOr("placeholder");
    if (!placeholder.empty()) {
        auto label = std::make_shared<Label>(Rect{5, 8, std::max(0.0, frame.width() - 10), 18});
        label->setText(placeholder);
        label->setFont(Font::systemFontOfSize(15));
        label->setTextColor(Color::lightGray());
        label->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
        label->setHidden(!area->text().empty());
        area->addSubview(label);
        area->setAccessibilityLabel(placeholder);
    }
    // Entered before the delegate is set, so the first report already finds its node; the text was
    // set earlier still and is not reported as typing.
    fieldTarget_->areas[area.get()] = node.id();
    area->setDelegate(std::weak_ptr<TextViewDelegate>(fieldTarget_));
    return area;
}

// Null for a field at rest, which has no control, and for a text area, which textAreaForNode
// finds.
std::shared_ptr<TextField> WebView::fieldForNode(long node) const {
    auto it = fields_.find(node);
    return it == fields_.end() ? nullptr : std::dynamic_pointer_cast<TextField>(it->second);
}

std::shared_ptr<TextView> WebView::textAreaForNode(long node) const {
    auto it = fields_.find(node);
    return it == fields_.end() ? nullptr : std::dynamic_pointer_cast<TextView>(it->second);
}

// Adds the scroll offset to turn a view point into a page point: y 20 with the page scrolled to
// 300 looks at 320. Lays the page out if needed.
std::optional<long> WebView::nodeAtPoint(Point viewPoint) {
    scrollView();
    const Point offset = scrollView_->contentOffset();
    return engine_->layout(bounds().width(), bounds().height()).nodeAt({viewPoint.x + offset.x, viewPoint.y + offset.y});
}

// Null unless the point hits an img with a src. The address is filled in as soon as such a node is
// found, whatever picture lookup then returns; otherwise url is left untouched.
std::shared_ptr<Image> WebView::pictureAtPoint(Point viewPoint, std::string* url) {
    auto node = nodeAtPoint(viewPoint);
    auto n = node ? engine_->dom()->node(*node) : nullptr;
    if (!n || n->tag() != "img" || !n->hasAttribute("src")) return nullptr;
    const std::string address = engine_->absoluteURL(n->attributeOr("src"));
    if (url) *url = address;
    return engine_->pictureForURL(address);
}

// The recognizer is made once, for the first real handler. Later calls just swap the handler, and
// a null one leaves the recognizer in place with nothing to do.
void WebView::setPictureLongPressHandler(PictureHandler handler) {
    pictureHandler_ = std::move(handler);
    if (pictureLongPress_ || !pictureHandler_) return;
    pictureLongPress_ = std::make_shared<LongPressGestureRecognizer>();
    WebView* self = this;  // the recognizer lives in this view
    pictureLongPress_->addAction([self](GestureRecognizer& g) {
        // A long press goes through several states; acting on Began alone gives one report for
        // each press.
        if (g.state() != GestureRecognizerState::Began || !self->pictureHandler_) return;
        std::string url;
        if (auto picture = self->pictureAtPoint(g.locationInView(self), &url)) self->pictureHandler_(picture, url);
    });
    addGestureRecognizer(pictureLongPress_);
}

// Takes the same road as a finger, so script, focus, choice sheets and clicks behave as they do
// for a real tap.
void WebView::tapPagePoint(Point pagePoint) {
    pageTouch(WebEngine::TouchPhase::Began, pagePoint);
    pageTouch(WebEngine::TouchPhase::Ended, pagePoint);
}

void WebView::pageTouch(WebEngine::TouchPhase phase, Point pagePoint) {
    // Once the page scrolls under it, the finger is the scroll view's drag:
    // the page hears of it from there (pagePanned), not as cancelled.
    if (phase == WebEngine::TouchPhase::Cancelled && scrollView_) {
        const auto state = scrollView_->panGestureRecognizer()->state();
        if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) return;
    }
    // Editing ends as the finger comes down, before the engine hears of the touch, so the page's
    // handlers find the typed value already in the field.
    if (phase == WebEngine::TouchPhase::Began) endEditing(false);
    // A false result ends the matter here; true lets the touch go on to a choice sheet or a click.
    if (!engine_->touchPage(phase, pagePoint, scrollView()->contentOffset())) return;
    auto node = engine_->layout().nodeAt(pagePoint);
    // A select that takes the tap gets no click as well.
    if (node && offerChoices(*node)) return;
    engine_->clickAtPoint(pagePoint);
}

// Carries the drag on for the page after the subview's touch was cancelled in pageTouch. The
// results of touchPage are ignored, so a drag does not turn into a click. A pan that is cancelled
// or fails reaches the page as a cancelled touch.
void WebView::pagePanned(GestureRecognizer& pan) {
    const Point point = pan.locationInView(scrollView_.get());
    switch (pan.state()) {
        case GestureRecognizerState::Began:
        case GestureRecognizerState::Changed: engine_->touchPage(WebEngine::TouchPhase::Moved, point, scrollView_->contentOffset()); break;
        case GestureRecognizerState::Ended: engine_->touchPage(WebEngine::TouchPhase::Ended, point, scrollView_->contentOffset()); break;
        case GestureRecognizerState::Cancelled:
        case GestureRecognizerState::Failed:
            engine_->touchPage(WebEngine::TouchPhase::Cancelled, point, scrollView_->contentOffset());
            break;
        default: break;
    }
}

void WebView::focusField(long node) {
    if (offerChoices(node)) return;
    auto n = engine_->dom()->node(node);
    if (!n || !isTextEntry(*n) || n->hasAttribute("disabled") || n->hasAttribute("readonly")) return;
    // Comes before editing_ is looked at, because showing a new page resets it to 0.
    refreshPage();
    // The field's native control is made over it now, for as long as it is edited.
    if (editing_ != node) {
        // Set before showItems, which makes the control for this number. If the previous field's
        // control reports its end while being removed, editingEnded sees another number and leaves
        // the new field alone.
        editing_ = node;
        showItems();
        if (pageView_) pageView_->setNeedsDisplay();
    }
    // The node has no control if the layout gives it no field item; then nothing takes the focus.
    if (auto it = fields_.find(node); it != fields_.end()) {
        it->second->becomeFirstResponder();
        revealFieldBeingEdited();
    }
}

// Ignores a field that is not the current one, so a late report cannot close the field edited now.
void WebView::editingEnded(long node) {
    if (editing_ != node) return;
    editing_ = 0;
    // The control goes once its own report of the end is over; the page then draws the value.
    std::weak_ptr<View> weak = sharedView();
    // Removing the control at once would change fields_ and the view tree from inside the
    // control's own callback, perhaps during a loop over fields_. By the time this runs the view
    // may be gone, or the same field may have been taken up again, in which case its control has
    // to stay.
    Dispatch::main().async([weak, node] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->editing_ == node || !self->scrollView_) return;
        self->showItems();
        self->pageView_->setNeedsDisplay();
    });
}

// Returns whether the node was dealt with here. A select without options still returns true, so a
// tap on it goes no further; a disabled one returns false and is treated like any other node.
bool WebView::offerChoices(long node) {
    auto n = engine_->dom()->node(node);
    if (!n || n->tag() != "select" || n->hasAttribute("disabled")) return false;
    std::vector<std::string> titles;
    for (auto& option : engine_->dom()->querySelectorAll("option", n.get())) {
        std::string text = option->textContent();
        const auto start = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
        // Trims white space around the words: for "\n  Two  " start is 3 and end is 5, which gives
        // "Two". A blank option keeps its place as an empty title, because the button's position
        // is what later identifies the option.
        titles.push_back(start == std::string::npos ? std::string() : text.substr(start, end - start + 1));
    }
    if (titles.empty()) return true;
    choiceSheet_->node_ = node;
    auto sheet = std::make_shared<ActionSheet>("", choiceSheet_, std::string("取消"), std::nullopt, titles);
    sheet->showInView(sharedView());
    return true;
}

}  // namespace platform
