#include "QuorinPlugIn/base/PayDoneBoxView.h"

#include <chrono>

#include "QuorinPlugIn/base/BundleNib.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace std::chrono_literals;

std::shared_ptr<PayDoneBoxView> PayDoneBoxView::Instance() {
    static const std::shared_ptr<PayDoneBoxView> box = loadBundleNib<PayDoneBoxView>("PayDoneBoxView");
    return box;
}

void PayDoneBoxView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("containerUIView", containerUIView_);
    c.outlet("tipUILabel", tipUILabel_);
}

void PayDoneBoxView::awakeFromNib() {
    setAlpha(0);
    if (auto panel = containerUIView_.lock()) panel->layer()->setCornerRadius(3);
}

std::string PayDoneBoxView::text() const {
    auto label = tipUILabel_.lock();
    return label ? label->text() : std::string();
}

void PayDoneBoxView::ShowCompletion(const std::string& text, std::function<void()> completion) {
    setFrame(platform::Screen::mainScreen().bounds());
    if (auto label = tipUILabel_.lock()) label->setText(text);
    std::weak_ptr<PayDoneBoxView> weak = std::static_pointer_cast<PayDoneBoxView>(sharedView());
    animateWithDurationAnimationsCompletion(
        0.5,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(1);
        },
        [weak, completion](bool) {
            platform::Dispatch::main().after(2000ms, [weak, completion] {
                if (auto self = weak.lock()) self->Hide(completion);
            });
        });
}

void PayDoneBoxView::Hide(std::function<void()> completion) {
    std::weak_ptr<PayDoneBoxView> weak = std::static_pointer_cast<PayDoneBoxView>(sharedView());
    animateWithDurationAnimationsCompletion(
        0.5,
        [weak] {
            if (auto self = weak.lock()) {
                self->setAlpha(0);
                self->removeFromSuperview();
            }
        },
        [completion](bool) {
            if (completion) completion();
        });
}

namespace {
const platform::RegisterView<PayDoneBoxView> registeredPayDoneBoxView("PayDoneBoxView");
}
