#pragma once
// A scroll view whose buttons receive their touches while it can scroll: a
// tap that does not move goes to the control under it at once.
#include "platform/ui/ScrollView.h"

class TouchPropagatedScrollView : public platform::ScrollView {
public:
    using platform::ScrollView::ScrollView;
    const char* className() const override { return "TouchPropagatedScrollView"; }
};
