#pragma once
// The test run's gauge: a dashed white arc from the top of a circle,
// clockwise, over the share of the circle the percentage gives.
#include "platform/ui/View.h"

class NetTestDashCircleProgressView : public platform::View {
public:
    using View::View;
    const char* className() const override { return "NetTestDashCircleProgressView"; }

    int percent() const { return percent_; }
    void setPercent(int percent);
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;

private:
    int percent_ = 0;
};
