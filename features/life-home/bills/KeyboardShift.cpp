/*
 * Slides a view up and back as the keyboard shows and hides, with offset_ turning the keyboard
 * height into the view's target y. start() registers both observers under owner_, and stop() or
 * the destructor removes them, so the blocks, which capture this, do not outlive the object.
 */
#include "features/life-home/bills/KeyboardShift.h"

#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

KeyboardShift::~KeyboardShift() { stop(); }

void KeyboardShift::start(const std::shared_ptr<View>& view) {
    // Drops earlier observers first, so a second start() does not register the pair twice.
    stop();
    view_ = view;
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        KeyboardWillShowNotification,
        [this](const Notification& n) {
            auto v = view_.lock();
            auto end = keyboardFrameEnd(n);
            if (!v || !end) return;
            const double k = std::floor(end->height());
            if (k <= 0) return;
            // A show notification can come again while the view is already up. The resting y is
            // therefore taken only before the first move; otherwise hiding would return to the
            // raised position.
            if (!moved_) restingY_ = v->frame().y();
            const double y = offset_(k);
            if (y > 0) return;
            moved_ = true;
            ViewAnimation::animate(0.2, 0, AnimationOptionNone, [v, y] {
                v->setFrame(Rect{0, y, v->frame().width(), v->frame().height()});
            }, nullptr);
        },
        owner_);
    center.addObserver(
        KeyboardWillHideNotification,
        [this](const Notification&) {
            auto v = view_.lock();
            if (!v || !moved_) return;
            moved_ = false;
            const double y = restingY_;
            ViewAnimation::animate(0.2, 0, AnimationOptionNone, [v, y] {
                v->setFrame(Rect{0, y, v->frame().width(), v->frame().height()});
            }, nullptr);
        },
        owner_);
}

void KeyboardShift::stop() {
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(owner_, KeyboardWillShowNotification);
    center.removeObserversOwnedBy(owner_, KeyboardWillHideNotification);
}
