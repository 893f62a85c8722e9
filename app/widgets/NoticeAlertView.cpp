/*
 * Collects the dialog's settings and turns them into views in show(), through a DialogPanel.
 * Title, texts, alignment and the input and warning flags are read at that moment, so they must be
 * set before it. Button taps come back to tapped(), which decides between the delegate and
 * dismiss().
 */
#include "app/widgets/NoticeAlertView.h"

#include "app/widgets/DialogPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;

NoticeAlertView::NoticeAlertView(std::string title, std::string content)
    : title_(std::move(title)), content_(std::move(content)) {}

NoticeAlertView::~NoticeAlertView() = default;

void NoticeAlertView::setCancelButtonConfirmButton(const std::string& cancel, const std::string& confirm) {
    cancel_ = cancel;
    confirm_ = confirm;
}

void NoticeAlertView::show() {
    DialogPanel panel(*this, title_);
    contentLabel_ = panel.addText(content_, contentAlignment_);
    if (showInput_) {
        input_ = std::make_shared<TextField>(Rect{15, 0, panel.width() - 30, 34});
        input_->setBorderStyle(TextBorderStyle::RoundedRect);
        panel.add(input_, 10);
    }
    // Weak, so that the button callback does not keep the dialog alive.
    std::weak_ptr<NoticeAlertView> weak = sharedAs<NoticeAlertView>();
    panel.addButtons(cancel_, confirm_, [weak](long index) {
        if (auto self = weak.lock()) self->tapped(index);
    }, warning_ ? "fb6f5e" : "0091ea");
    panel.present(showInput_);
}

void NoticeAlertView::tapped(long index) {
    // Holds the dialog through the callbacks, since a delegate may call dismiss() and drop the
    // last other reference. A delegate that keeps the dialog open gets both calls, the plain click
    // first.
    auto keep = sharedAs<NoticeAlertView>();
    auto delegate = delegate_.lock();
    if (delegate) delegate->onNoticeAlertViewClickAtButtonIndex(*this, index);
    if (delegate && delegate->respondsToOnNotDismiss()) {
        delegate->onNotDismissNoticeAlertViewClickAtButtonIndex(*this, index);
        return;
    }
    dismiss();
}

void NoticeAlertView::dismiss() {
    if (input_ && input_->isFirstResponder()) input_->resignFirstResponder();
    removeFromSuperview();
}
