#include "QuorinPlugIn/base/MessageBoxView.h"
#include "platform/ui/Notices.h"

#include <chrono>
#include <cmath>

#include "QuorinPlugIn/base/BundleNib.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

using namespace std::chrono_literals;

std::shared_ptr<MessageBoxView> MessageBoxView::Instance() {
    static const std::shared_ptr<MessageBoxView> box = loadBundleNib<MessageBoxView>("MessageBoxView");
    return box;
}

void MessageBoxView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblText", lblText_);
    c.outlet("widthConstraint", widthConstraint_);
    c.outlet("heightConstraint", heightConstraint_);
}

void MessageBoxView::awakeFromNib() {
    setAlpha(0);
    setUserInteractionEnabled(false);
    if (auto label = lblText_.lock()) {
        label->layer()->setCornerRadius(3);
        label->setClipsToBounds(true);
    }
}

std::string MessageBoxView::text() const {
    auto label = lblText_.lock();
    return label ? label->text() : std::string();
}

double MessageBoxView::widthConstant() const {
    auto c = widthConstraint_.lock();
    return c ? c->constant() : 0;
}

double MessageBoxView::heightConstant() const {
    auto c = heightConstraint_.lock();
    return c ? c->constant() : 0;
}

void MessageBoxView::ShowCompletion(const std::string& text, std::function<void()> completion) {
    platform::Notices::told(text);
    auto label = lblText_.lock();
    if (label) label->setText(text);
    setFrame(platform::Screen::mainScreen().bounds());
    const double w = std::floor(platform::Screen::mainScreen().bounds().width() - 120);
    // One line of the text, however long: the toast is one line high.
    const double h = label ? platform::TextLayout::sizeWithFont(text.empty() ? " " : text, label->font()).height : 0;
    if (auto c = widthConstraint_.lock()) c->setConstant(w + 36);
    if (auto c = heightConstraint_.lock()) c->setConstant(h + 20 + 16);
    setNeedsLayout();
    if (auto parent = superview()) parent->bringSubviewToFront(sharedView());
    showing_ = true;
    const unsigned long mine = ++shown_;
    std::weak_ptr<MessageBoxView> weak = std::static_pointer_cast<MessageBoxView>(sharedView());
    animateWithDurationAnimations(0.5, [weak] {
        if (auto self = weak.lock()) self->setAlpha(1);
    });
    platform::Dispatch::main().after(2500ms, [weak, mine, completion] {
        auto self = weak.lock();
        if (!self) return;
        // A later toast took over: it hides itself; this one's caller still hears.
        if (self->shown_ != mine) {
            if (completion) completion();
            return;
        }
        self->Hide(completion);
    });
}

void MessageBoxView::Hide(std::function<void()> completion) {
    std::weak_ptr<MessageBoxView> weak = std::static_pointer_cast<MessageBoxView>(sharedView());
    const unsigned long mine = shown_;
    animateWithDurationAnimationsCompletion(
        0.5,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(0);
        },
        [weak, mine, completion](bool) {
            if (auto self = weak.lock(); self && self->shown_ == mine) self->showing_ = false;
            if (completion) completion();
        });
}

namespace {
const platform::RegisterView<MessageBoxView> registeredMessageBoxView("MessageBoxView");
}
