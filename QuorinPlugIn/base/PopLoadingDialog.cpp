/*
 * Keeps one full-screen window, built on first use, and shows or hides it for all callers. show()
 * counts a request and raises the window; requestEnded() lowers the count without touching the
 * window, and dismiss() hides it only at a count of zero. So a request's requestEnded() has to
 * come before its dismiss().
 */
#include "QuorinPlugIn/base/PopLoadingDialog.h"

#include "QuorinPlugIn/base/RuvexProgress.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Screen.h"

PopLoadingDialog::PopLoadingDialog() : platform::Window(platform::Screen::mainScreen().bounds()) {
    setWindowLevel(platform::WindowLevelStatusBar);
    setBackgroundColor(platform::Color(0, 0, 0, 0));
    View::setHidden(true);
}

std::shared_ptr<PopLoadingDialog> PopLoadingDialog::sharedClient() {
    // The static is initialised once, even if two threads arrive together. The views are added
    // only when a shared_ptr already owns the window, which the constructor could not offer.
    static const std::shared_ptr<PopLoadingDialog> dialog = [] {
        auto made = std::make_shared<PopLoadingDialog>();
        made->build();
        return made;
    }();
    return dialog;
}

void PopLoadingDialog::build() {
    const auto screen = platform::Screen::mainScreen().bounds();
    const double w = screen.width(), h = screen.height();
    ruvexProgress_ = RuvexProgress::load();
    ruvexProgress_->layer()->setCornerRadius(4);
    ruvexProgress_->setCenter({w / 2, h / 2});
    contentView_ = std::make_shared<platform::View>(platform::Rect{0, 0, w, h});
    auto clear = std::make_shared<platform::View>(platform::Rect{0, 0, w, h});
    clear->setBackgroundColor(platform::Color::clear());
    contentView_->addSubview(clear);
    contentView_->addSubview(ruvexProgress_);
    superView_ = std::make_shared<platform::View>(bounds());
    superView_->setAlpha(0);
    addSubview(superView_);
    // Six points larger than the screen on each side. contentView_ sits at (6, 6) inside it, so
    // its corner lands back on the screen's origin: -6 + 6 = 0.
    backgroundView_ = std::make_shared<platform::View>(platform::Rect{-6, -6, w + 12, h + 12});
    // Its frame picture's border lies just past the screen's edges.
    platform::LayoutCheck::allow(backgroundView_, platform::LayoutCheck::MayLeaveScreen, "its frame picture's border lies just past the screen's edges");
    auto frameImage = platform::Image::named("alert_window_bg");
    backgroundImage_ = std::make_shared<platform::ImageView>(
        frameImage ? frameImage->stretchableImageWithLeftCapWidthTopCapHeight(13, 9) : nullptr);
    backgroundImage_->setFrame(backgroundView_->bounds());
    backgroundView_->insertSubviewAtIndex(backgroundImage_, 0);
    backgroundView_->setCenter(superView_->center());
    superView_->addSubview(backgroundView_);
    contentView_->setFrame({6, 6, w, h});
    backgroundView_->addSubview(contentView_);
}

void PopLoadingDialog::show() {
    ++sharedClient()->pending_;
    showWhileWaiting();
}

void PopLoadingDialog::showWhileWaiting() {
    auto dialog = sharedClient();
    ++dialog->shown_;
    dialog->makeKeyAndVisible();
    dialog->superView_->setAlpha(1);
    dialog->ruvexProgress_->Show();
}

void PopLoadingDialog::requestEnded() {
    auto dialog = sharedClient();
    // Stops at zero: one call too many would wrap the unsigned count to a huge number, and
    // dismiss() would not hide the window again.
    if (dialog->pending_ > 0) --dialog->pending_;
}

void PopLoadingDialog::dismiss() {
    auto dialog = sharedClient();
    // Two show() calls make 2. The first reply's requestEnded() leaves 1 and its dismiss() returns
    // here; the second reaches 0 and hides the window.
    if (dialog->pending_ > 0) return;
    dialog->ruvexProgress_->Hide();
    dialog->setHidden(true);
}

bool PopLoadingDialog::isVisible() {
    auto dialog = sharedClient();
    return !dialog->isHidden();
}

unsigned long PopLoadingDialog::showCount() { return sharedClient()->shown_; }

unsigned long PopLoadingDialog::pending() { return sharedClient()->pending_; }
