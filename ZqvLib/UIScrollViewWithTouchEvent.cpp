#include "ZqvLib/UIScrollViewWithTouchEvent.h"

#include "ZqvLib/ZendalTools.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {
const RegisterView<UIScrollViewWithTouchEvent> registered("UIScrollViewWithTouchEvent");
}

void UIScrollViewWithTouchEvent::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesBeganWithEvent(touches, event);
    if (!isDragging())
        if (auto next = nextResponder()) next->touchesBeganWithEvent(touches, event);
    ZendalTools::resignAllTextField(ZendalTools::getBaseView(sharedView()));
}

void UIScrollViewWithTouchEvent::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesMovedWithEvent(touches, event);
    if (!isDragging())
        if (auto next = nextResponder()) next->touchesMovedWithEvent(touches, event);
}

void UIScrollViewWithTouchEvent::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesEndedWithEvent(touches, event);
    if (!isDragging())
        if (auto next = nextResponder()) next->touchesEndedWithEvent(touches, event);
}

void UIScrollViewWithTouchEvent::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesCancelledWithEvent(touches, event);
    if (!isDragging())
        if (auto next = nextResponder()) next->touchesCancelledWithEvent(touches, event);
}
