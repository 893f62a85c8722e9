#include "QuorinPlugIn/base/DropPickerView.h"

#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/UIViewEx.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<DropPickerView> DropPickerView::Instance() {
    static const std::shared_ptr<DropPickerView> picker = loadBundleNib<DropPickerView>("DropPickerView");
    return picker;
}

void DropPickerView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewDownContain", viewDownContain_);
    c.outlet("menuPickerView", menuPickerView_);
    c.outlet("containerUIView", containerUIView_);
    c.outlet("okUIButton", okUIButton_);
    c.outlet("widthConstraint", widthConstraint_);
    c.outlet("heightConstraint", heightConstraint_);
    c.action<&DropPickerView::okAction>(this);
    c.action<&DropPickerView::cancelAction>(this);
    c.action<&DropPickerView::TapAction>(this);
}

void DropPickerView::awakeFromNib() { setHidden(true); }

void DropPickerView::showDelegateFirstTextsSecondTextsBInit(const std::shared_ptr<platform::View>& anchor,
                                                           std::weak_ptr<DropPickerViewDelegate> delegate,
                                                           std::vector<std::string> first,
                                                           std::vector<std::string> second, bool bInit) {
    auto screen = anchor ? UIViewEx::ViewController(*anchor) : nullptr;
    auto panel = viewDownContain();
    auto wheel = menuPickerView();
    if (!screen || !panel || !wheel) return;
    setHidden(false);
    auto host = screen->view();
    host->addSubview(sharedView());
    pickerDelegate_ = std::move(delegate);
    setFrame({0, 0, host->bounds().width(), host->bounds().height()});
    setBackgroundColor(platform::Color::clear());
    maFirstTexts_ = std::move(first);
    maSecondTexts_ = std::move(second);
    viewToShow_ = anchor;
    auto self = std::static_pointer_cast<DropPickerView>(sharedView());
    wheel->setDataSource(std::weak_ptr<platform::PickerViewDataSource>(self));
    wheel->setDelegate(std::weak_ptr<platform::PickerViewDelegate>(self));
    if (bInit) wheel->selectRowInComponentAnimated(0, 0, false);
    auto frame = panel->frame();
    frame.origin = {0, host->bounds().height()};
    panel->setFrame(frame);
    const double target = host->bounds().height() - frame.height();
    std::weak_ptr<platform::View> weakPanel = panel;
    animateWithDurationAnimations(kSlide, [weakPanel, target] {
        if (auto p = weakPanel.lock()) {
            auto f = p->frame();
            f.origin.y = target;
            p->setFrame(f);
        }
    });
}

void DropPickerView::Hide(std::function<void()> completion) {
    std::weak_ptr<DropPickerView> weak = std::static_pointer_cast<DropPickerView>(sharedView());
    std::weak_ptr<platform::View> weakPanel = viewDownContain();
    const double target = bounds().height();
    animateWithDurationAnimationsCompletion(
        kSlide,
        [weakPanel, target] {
            if (auto p = weakPanel.lock()) {
                auto f = p->frame();
                f.origin.y = target;
                p->setFrame(f);
            }
        },
        [weak, completion](bool) {
            if (auto picker = weak.lock()) {
                picker->removeFromSuperview();
                picker->setHidden(true);
            }
            if (completion) completion();
        });
}

const std::vector<std::string>* DropPickerView::column(long component) const {
    if (component == 0) return &maFirstTexts_;
    if (component == 1) return &maSecondTexts_;
    return nullptr;
}

long DropPickerView::pickerViewNumberOfRowsInComponent(platform::PickerView&, long component) {
    const auto* texts = column(component);
    return texts ? long(texts->size()) : 0;
}

std::string DropPickerView::pickerViewTitleForRowForComponent(platform::PickerView&, long row, long component) {
    const auto* texts = column(component);
    if (!texts || row < 0 || std::size_t(row) >= texts->size()) return {};
    return (*texts)[std::size_t(row)];
}

void DropPickerView::pickerViewDidSelectRowInComponent(platform::PickerView& wheel, long row, long component) {
    if (component != 0) return;
    auto delegate = pickerDelegate_.lock();
    if (!delegate) return;
    auto texts = delegate->dropPickerViewDidTap(row);
    if (Session::Instance()->nReloadPickerViewComponent != 0) maSecondTexts_ = std::move(texts);
    else maFirstTexts_ = std::move(texts);
    wheel.reloadComponent(1);
}

void DropPickerView::okAction(platform::Control&) {
    auto wheel = menuPickerView();
    const long first = wheel ? wheel->selectedRowInComponent(0) : -1;
    const long second = wheel ? wheel->selectedRowInComponent(1) : -1;
    std::weak_ptr<DropPickerView> weak = std::static_pointer_cast<DropPickerView>(sharedView());
    Hide([weak, first, second] {
        auto picker = weak.lock();
        if (!picker) return;
        auto delegate = picker->pickerDelegate_.lock();
        if (!delegate) return;
        // A column without rows has no text to report: it reports the empty text.
        auto text = [](const std::vector<std::string>& texts, long row) {
            return row >= 0 && std::size_t(row) < texts.size() ? texts[std::size_t(row)] : std::string();
        };
        delegate->DropPickerViewDidTapAtProvinceAtCity(*picker, text(picker->maFirstTexts_, first),
                                                       text(picker->maSecondTexts_, second));
        delegate->DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(
            *picker, picker->viewToShow_, std::uint64_t(std::max(first, 0L)), std::uint64_t(std::max(second, 0L)));
    });
}

void DropPickerView::cancelAction(platform::Control&) { Hide([] {}); }

void DropPickerView::TapAction(platform::GestureRecognizer& tap) {
    // Taps on the panel are the panel's.
    if (auto panel = viewDownContain(); panel && panel->bounds().contains(tap.locationInView(panel.get()))) return;
    Hide(nullptr);
}

namespace {
const platform::RegisterView<DropPickerView> registeredDropPickerView("DropPickerView");
}
