/*
 * Filters the four touch phases by the drag state and, when a touch begins, ends text editing from
 * the base view down.
 */
#include "ZqvLib/UIScrollViewWithTouchEvent.h"

#include "ZqvLib/ZendalTools.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

// The scroll view's own touch handling hands touches on to the next
// responder; during a drag they stop here.

namespace {
const RegisterView<UIScrollViewWithTouchEvent> registeredUIScrollViewWithTouchEvent("UIScrollViewWithTouchEvent");
}

void UIScrollViewWithTouchEvent::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    if (!isDragging()) ScrollView::touchesBeganWithEvent(touches, event);
    // Runs whether or not a drag is going on, so a touch held back from the base class still
    // closes the keyboard.
    ZendalTools::resignAllTextField(ZendalTools::getBaseView(sharedView()));
}

void UIScrollViewWithTouchEvent::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    // Tested anew in this phase, so a touch forwarded at its start can be held back once dragging
    // sets in.
    if (!isDragging()) ScrollView::touchesMovedWithEvent(touches, event);
}

void UIScrollViewWithTouchEvent::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    if (!isDragging()) ScrollView::touchesEndedWithEvent(touches, event);
}

void UIScrollViewWithTouchEvent::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    if (!isDragging()) ScrollView::touchesCancelledWithEvent(touches, event);
}
