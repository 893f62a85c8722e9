#include "QuorinPlugIn/base/LoadingBox.h"

#include "QuorinPlugIn/base/BundleNib.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<LoadingBox> LoadingBox::Instance() {
    static const std::shared_ptr<LoadingBox> box = loadBundleNib<LoadingBox>("LoadingBox");
    return box;
}

void LoadingBox::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("containerUIView", containerUIView_);
    c.outlet("tipUILabel", tipUILabel_);
    c.outlet("progressView", progressView_);
}

void LoadingBox::awakeFromNib() {
    setAlpha(0);
    if (auto panel = containerUIView_.lock()) panel->layer()->setCornerRadius(3);
}

std::string LoadingBox::text() const {
    auto label = tipUILabel_.lock();
    return label ? label->text() : std::string();
}

void LoadingBox::ShowCompletion(const std::string& text, std::function<void()>) {
    setFrame(platform::Screen::mainScreen().bounds());
    if (auto label = tipUILabel_.lock()) label->setText(text);
    if (auto spinner = progressView_.lock()) spinner->startAnimating();
    auto self = sharedView();
    animateWithDurationAnimations(0.5, [self] { self->setAlpha(1); });
}

void LoadingBox::Hide(std::function<void()> completion) {
    auto self = sharedView();
    animateWithDurationAnimationsCompletion(
        0.5,
        [self] {
            self->setAlpha(0);
            self->removeFromSuperview();
        },
        [completion](bool) {
            if (completion) completion();
        });
}

namespace {
const platform::RegisterView<LoadingBox> registeredLoadingBox("LoadingBox");
}
