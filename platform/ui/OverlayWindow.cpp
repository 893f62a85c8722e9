/*
 * Each overlay is owned by a static list from showContent until close, so a caller may drop the
 * returned pointer. The list's size also sets how high the next overlay sits.
 */
#include "platform/ui/OverlayWindow.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Application.h"

namespace platform {
namespace {
std::vector<std::shared_ptr<OverlayWindow>>& shown() {
    static std::vector<std::shared_ptr<OverlayWindow>> s;
    return s;
}
}  // namespace

OverlayWindow::OverlayWindow() {
    setWindowLevel(WindowLevelAlert);
    dim_ = std::make_shared<View>(bounds());
    dim_->setBackgroundColor(Color::black().withAlpha(0.4));
    dim_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(dim_);
}

std::shared_ptr<OverlayWindow> OverlayWindow::showContent(const std::shared_ptr<View>& content) {
    auto w = std::make_shared<OverlayWindow>();
    // Read before makeKeyAndVisible, which hands the key to the overlay itself.
    w->previousKey_ = Application::sharedApplication().keyWindow();
    w->content_ = content;
    w->addSubview(content);
    // Each new overlay sits above the ones already shown.
    w->setWindowLevel(WindowLevelAlert + static_cast<double>(shown().size()));
    // Joins the list after its level is set: the first overlay gets WindowLevelAlert + 0, the
    // third + 2.
    shown().push_back(w);
    w->makeKeyAndVisible();
    return w;
}

void OverlayWindow::close() {
    // Keeps the window alive until close returns, since the list may hold its last reference.
    auto self = std::static_pointer_cast<OverlayWindow>(shared_from_this());
    setHidden(true);
    if (content_) content_->removeFromSuperview();
    content_.reset();
    if (auto prev = previousKey_.lock(); prev && !prev->isHidden()) prev->makeKeyWindow();
    std::erase(shown(), self);
}

}  // namespace platform
