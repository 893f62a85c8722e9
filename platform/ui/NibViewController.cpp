/*
 * Picks the source of a screen's view when it loads: a storyboard scene wins over a nib name, and
 * with neither the base class makes a plain view. The setters only store the source, so they must
 * run before loadView.
 */
#include "platform/ui/NibViewController.h"

#include "platform/ui/Storyboard.h"

namespace platform {

NibViewController::NibViewController(std::string nibName, std::shared_ptr<Bundle> bundle)
    : nibName_(std::move(nibName)), bundle_(std::move(bundle)) {}

void NibViewController::initWithNibNameBundle(std::string nibName, std::shared_ptr<Bundle> bundle) {
    nibName_ = std::move(nibName);
    bundle_ = std::move(bundle);
}

void NibViewController::setStoryboardScene(std::shared_ptr<const Storyboard> storyboard, std::string identifier) {
    storyboard_ = std::move(storyboard);
    sceneIdentifier_ = std::move(identifier);
}

void NibViewController::loadView() {
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the screen.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (storyboard_) storyboard_->loadSceneViewIntoController(sceneIdentifier_, self);
    else if (!nibName_.empty()) InterfaceFile::loadViewOfController(self, nibName_, bundle_);
    else ViewController::loadView();
}

}  // namespace platform
