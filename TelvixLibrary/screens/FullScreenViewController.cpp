/*
 * Provides a full-screen container that cross-dissolves in and is held to landscape unless
 * portrait is allowed. Both orientation methods read the same flag, so a change to one needs the
 * matching change in the other.
 */
#include "TelvixLibrary/screens/FullScreenViewController.h"

#include "TelvixLibrary/screens/FullScreenView.h"
#include "platform/ui/ClassRegistry.h"

using platform::InterfaceOrientation;

FullScreenViewController::FullScreenViewController() {
    setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
}

void FullScreenViewController::loadView() {
    // Kept in a field under its own type as well as being set as the screen's view.
    fullScreenView_ = std::make_shared<FullScreenView>();
    setView(fullScreenView_);
}

unsigned FullScreenViewController::supportedInterfaceOrientations() const {
    return allowPortraitFullscreen_ ? platform::InterfaceOrientationMaskAll : platform::InterfaceOrientationMaskLandscape;
}

bool FullScreenViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return allowPortraitFullscreen_ || orientation == InterfaceOrientation::LandscapeLeft ||
           orientation == InterfaceOrientation::LandscapeRight;
}

namespace {
const platform::RegisterViewController<FullScreenViewController> registeredFullScreenViewController(
    FullScreenViewController::kClassName);
}
