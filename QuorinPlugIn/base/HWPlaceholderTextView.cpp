#include "QuorinPlugIn/base/HWPlaceholderTextView.h"

#include "QuorinPlugIn/base/NSStringExtension.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

HWPlaceholderTextView::HWPlaceholderTextView() { setUp(); }

HWPlaceholderTextView::HWPlaceholderTextView(const platform::Rect& frame) : platform::TextView(frame) { setUp(); }

HWPlaceholderTextView::~HWPlaceholderTextView() {
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void HWPlaceholderTextView::setUp() {
    label_ = std::make_shared<platform::Label>();
    label_->setTextColor(platform::Color(174 / 255.0, 175 / 255.0, 175 / 255.0, 1));
    label_->setNumberOfLines(0);
    label_->setFont(font());
    addSubview(label_);
    setAlwaysBounceVertical(true);
    // Removed in the destructor, so the raw pointer never outlives the view.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextViewTextDidChangeNotification, [this](const platform::Notification&) { textChanged(); }, this,
        static_cast<const platform::TextView*>(this));
}

std::shared_ptr<HWPlaceholderTextView> HWPlaceholderTextView::placeholderTextView() {
    return std::make_shared<HWPlaceholderTextView>();
}

std::shared_ptr<HWPlaceholderTextView> HWPlaceholderTextView::placeholderTextViewWithTextViewPalceHolder(
    const std::string& text) {
    auto view = placeholderTextView();
    view->setTextViewPalceHolder(text);
    return view;
}

void HWPlaceholderTextView::setTextViewPalceHolder(const std::string& text) {
    placeholder_ = text;
    label_->setText(text);
    setNeedsLayout();
}

void HWPlaceholderTextView::setTextViewPalceHolderColor(const platform::Color& color) { label_->setTextColor(color); }

void HWPlaceholderTextView::setHiddentextViewPalceHolder(bool hidden) {
    hidden_ = hidden;
    label_->setHidden(hidden);
}

void HWPlaceholderTextView::setFont(const platform::Font& f) {
    platform::TextView::setFont(f);
    label_->setFont(f);
    setNeedsLayout();
}

void HWPlaceholderTextView::setText(const std::string& t) {
    platform::TextView::setText(t);
    textChanged();
}

void HWPlaceholderTextView::setAttributedText(std::optional<platform::AttributedString> t) {
    platform::TextView::setAttributedText(std::move(t));
    textChanged();
}

void HWPlaceholderTextView::textChanged() { setHiddentextViewPalceHolder(!text().empty()); }

void HWPlaceholderTextView::layoutSubviews() {
    platform::TextView::layoutSubviews();
    const auto size = NSStringExtension::sizeWithFontMaxW(placeholder_, label_->font(), bounds().width());
    label_->setFrame({5, 5, size.width, size.height});
}

namespace {
const platform::RegisterView<HWPlaceholderTextView> registeredHWPlaceholderTextView("HWPlaceholderTextView");
}
