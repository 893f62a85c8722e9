/*
 * Fills the alert through a DialogPanel built on this view and translates the panel's button
 * indexes into cancel or sure.
 */
#include "app/widgets/PelixAlertView.h"

#include "app/widgets/DialogPanel.h"

using namespace platform;

PelixAlertView::PelixAlertView(const Rect& frame) { setFrame(frame); }

void PelixAlertView::initFrameWithTitleMessageCancelBtnSureBtn(const std::string& title, const std::string& message,
                                                              const std::string& cancel, const std::string& sure) {
    message_ = message;
    const Rect area = frame();
    DialogPanel panel(*this, title);
    panel.addText(message);
    // The handler holds the alert weakly, so that its own button does not keep it alive.
    std::weak_ptr<PelixAlertView> weak = sharedAs<PelixAlertView>();
    const bool hasCancel = !cancel.empty();
    // The panel puts a lone button at index 0; here that is the sure button.
    panel.addButtons(hasCancel ? cancel : sure, hasCancel ? sure : "", [weak, hasCancel](long index) {
        auto self = weak.lock();
        if (!self) return;
        // With a cancel button, 0 is cancel and other indexes mean sure; without one, every index
        // does.
        if (hasCancel && index == 0) return self->removeFromSuperview();
        if (auto d = self->delegate_.lock()) d->clickAtSureBtn(*self);
    });
    panel.fitTo(area);
}
