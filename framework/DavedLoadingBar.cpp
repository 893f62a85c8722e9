#include "framework/DavedLoadingBar.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {
const RegisterView<DavedLoadingBar> registeredDavedLoadingBar("DavedLoadingBar");
}

DavedLoadingBar::DavedLoadingBar()
    : indicator_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge)) {}

void DavedLoadingBar::show(const std::shared_ptr<View>& view) { showWithBgColorWithAlpha(view, Color::black(), 0.6); }

void DavedLoadingBar::showWithBgColorWithAlpha(const std::shared_ptr<View>& view, const Color& color, double alpha) {
    if (count_++ > 0 || !view) {
        if (!view) --count_;
        return;
    }
    indicator_->startAnimating();
    setFrame({{0, 0}, view->bounds().size});
    setBackgroundColor(color);
    setAlpha(alpha);
    auto size = frame().size;
    indicator_->setCenter({size.width / 2, size.height / 2});
    addSubview(indicator_);
    view->addSubview(sharedView());
    parentView_ = view;
    parentTouches_ = view->isUserInteractionEnabled();
    view->setUserInteractionEnabled(false);
}

void DavedLoadingBar::hide() {
    if (count_ == 0) return;
    if (--count_ > 0) return;
    indicator_->stopAnimating();
    indicator_->removeFromSuperview();
    removeFromSuperview();
    if (auto parent = parentView_.lock()) parent->setUserInteractionEnabled(parentTouches_);
}

void DavedLoadingBar::setDisplayStyle(const std::string& style) {
    indicator_->setActivityIndicatorViewStyle(style == "gray" ? ActivityIndicatorViewStyle::Gray
                                                              : ActivityIndicatorViewStyle::White);
}
