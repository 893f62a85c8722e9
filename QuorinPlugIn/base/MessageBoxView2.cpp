/*
 * Loads one shared box from its interface file, fills it on each show and takes it down when OK is
 * pressed. ShowTextCompletion stores the caller's block, and CloseAction runs it once the closing
 * animation has ended. Showing adds the view to no superview, while closing takes it out of one,
 * so the box has to be added again for a later show.
 */
#include "QuorinPlugIn/base/MessageBoxView2.h"

#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MessageBoxView2> MessageBoxView2::Instance() {
    // Loaded on the first call and then held for the rest of the process, so text, block and alpha
    // carry over between shows.
    static const std::shared_ptr<MessageBoxView2> box = loadBundleNib<MessageBoxView2>("MessageBoxView2");
    return box;
}

void MessageBoxView2::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTitle", lblTitle_);
    c.outlet("lblText", lblText_);
    c.outlet("viewContainer", viewContainer_);
    c.outlet("okButton", okButton_);
    c.action<&MessageBoxView2::CloseAction>(this);
}

void MessageBoxView2::awakeFromNib() {
    // Invisible until the first show sets the alpha to 1.
    setAlpha(0);
    if (auto container = viewContainer_.lock()) container->layer()->setCornerRadius(3);
    setBackgroundColor(platform::Color(0, 0, 0, 0.5));
    if (auto ok = okButton_.lock()) {
        ok->setClipsToBounds(true);
        ok->layer()->setCornerRadius(5);
        ok->setBackgroundImageForState(ImageTools::createImageWithColor(platform::Color::lightGray()),
                                       platform::ControlStateHighlighted);
    }
}

void MessageBoxView2::ShowTextCompletion(const std::string& title, const std::string& text,
                                         std::function<void()> completion) {
    setAlpha(1);
    // A show while the box is up replaces the stored block, so the earlier one is not run.
    MessageBoxView2Callback_ = std::move(completion);
    if (auto label = lblTitle_.lock()) label->setText(title);
    if (auto label = lblText_.lock()) label->setText(text);
    // The frame comes first, because the centre on the next line is taken from the new bounds.
    setFrame(platform::Screen::mainScreen().bounds());
    if (auto container = viewContainer_.lock()) container->setCenter(bounds().center());
}

void MessageBoxView2::CloseAction(platform::Control&) {
    // The animation blocks hold the box weakly, so they do not extend its life.
    std::weak_ptr<MessageBoxView2> weak = std::static_pointer_cast<MessageBoxView2>(sharedView());
    animateWithDurationAnimationsCompletion(
        0.5,
        [weak] {
            if (auto self = weak.lock()) {
                self->setAlpha(0);
                self->removeFromSuperview();
            }
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            auto callback = self->MessageBoxView2Callback_;  // the block may show the box again
            if (callback) callback();
        });
}

namespace {
const platform::RegisterView<MessageBoxView2> registeredMessageBoxView2("MessageBoxView2");
}
