/*
 * Opens a picture over the key window and animates it from its place on the screen to the window's
 * full bounds. present() builds the viewer, hooks up the tap, adds it to the window, shrinks the
 * presenting view and then starts the animation. close() undoes this through scaledBack_, the weak
 * link to the shrunken view.
 */
#include "app/widgets/FullScreenImageViewer.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace platform;

FullScreenImageViewer::FullScreenImageViewer(const Rect& frame) : View(frame) {}

std::shared_ptr<FullScreenImageViewer> FullScreenImageViewer::present(const std::shared_ptr<Image>& image,
                                                                      const Rect& referenceRect,
                                                                      const std::shared_ptr<View>& referenceView,
                                                                      ContentMode referenceMode,
                                                                      const std::shared_ptr<ViewController>& from) {
    auto window = Application::sharedApplication().keyWindow();
    // Without a key window or a picture nothing is shown or scaled, and the caller gets null.
    if (!window || !image) return nullptr;
    const Rect bounds = window->bounds();
    auto viewer = std::make_shared<FullScreenImageViewer>(bounds);
    viewer->setBackgroundColor(Color{0, 0, 0, 1});
    // It opens where the picture stood and grows to the whole screen.
    const Rect start = referenceView ? referenceView->convertRectToView(referenceRect, window.get()) : bounds;
    viewer->imageView_ = std::make_shared<ImageView>(start);
    viewer->imageView_->setContentMode(referenceMode);
    viewer->imageView_->setImage(image);
    viewer->addSubview(viewer->imageView_);
    // The viewer owns its recognizer, so a strong capture here would be a cycle that keeps the
    // viewer alive after it is closed.
    std::weak_ptr<FullScreenImageViewer> weak = viewer;
    viewer->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto v = weak.lock()) v->close();
    }));
    window->addSubview(viewer);
    if (from && from->isViewLoaded()) {
        // Remembered for close(); if no view was loaded, scaledBack_ stays empty and close() just
        // removes the viewer.
        viewer->scaledBack_ = from->view();
        from->view()->setTransform(AffineTransform::scale(kBackgroundScale, kBackgroundScale));
    }
    auto imageView = viewer->imageView_;
    // Both the content mode and the frame change here, so the picture leaves the crop or fit of
    // its reference view and ends wholly visible within the window.
    View::animateWithDurationAnimations(0.3, [imageView, bounds] {
        imageView->setContentMode(ContentMode::ScaleAspectFit);
        imageView->setFrame(bounds);
    });
    return viewer;
}

void FullScreenImageViewer::close() {
    if (auto back = scaledBack_.lock()) back->setTransform(AffineTransform::identity());
    removeFromSuperview();
}
