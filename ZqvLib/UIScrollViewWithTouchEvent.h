#pragma once
// A scroll view for wallet layouts: touches that are not a drag reach the
// screen behind it, and a touch ends text editing in the whole window.
#include "platform/ui/ScrollView.h"

class UIScrollViewWithTouchEvent : public platform::ScrollView {
public:
    using platform::ScrollView::ScrollView;
    const char* className() const override { return "UIScrollViewWithTouchEvent"; }

    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMovedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelledWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
};
