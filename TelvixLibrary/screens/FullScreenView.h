#pragma once
// The full-screen container's black view; it resizes what it holds.
#include "platform/ui/View.h"

class FullScreenView : public platform::View {
public:
    static constexpr const char* kClassName = "FullScreenView";
    FullScreenView();
    const char* className() const override { return kClassName; }
};
